/*
 * Describes the Traffic table and joins a circuit's ID, names and notes into one upper-cased
 * search text. PatchCount has no field in the table, so it never travels with the row.
 */
#include "model/Model.Traffic.h"

#include "platform/base/Text.h"

const TOrmTable& TOrmTraffic::Table()
{
    static const TOrmTable table = RecordTable("Traffic", {
                                                              Field<&TOrmTraffic::SiteID>("SiteID"),
                                                              Field<&TOrmTraffic::TrafficName>("TrafficName"),
                                                              Field<&TOrmTraffic::CircuitName>("CircuitName"),
                                                          });
    return table;
}

std::string TOrmTraffic::SearchText() const
{
    return UpperAscii(std::to_string(ID) + TrafficName + CircuitName + Notes);
}
