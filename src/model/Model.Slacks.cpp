/*
 * Describes the Slacks table, which is built on the first call of Table and handed out as the same
 * object from then on.
 */
#include "model/Model.Slacks.h"

const TOrmTable& TOrmSlacks::Table()
{
    static const TOrmTable table = RecordTable("Slacks", {
                                                             Field<&TOrmSlacks::SiteID>("SiteID"),
                                                             Field<&TOrmSlacks::Rack>("Rack"),
                                                             Field<&TOrmSlacks::Shelf>("Shelf"),
                                                         });
    return table;
}
