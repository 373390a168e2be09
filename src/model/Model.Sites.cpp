/*
 * Describes the Site table and joins a site's ID, code and name into one upper-cased search text,
 * without separators, so a match can span two of them.
 */
#include "model/Model.Sites.h"

#include "platform/base/Text.h"

const TOrmTable& TOrmSite::Table()
{
    static const TOrmTable table = RecordTable("Site", {
                                                           Field<&TOrmSite::SiteSTAC>("SiteSTAC"),
                                                           Field<&TOrmSite::SiteName>("SiteName"),
                                                       });
    return table;
}

std::string TOrmSite::SearchText() const
{
    return UpperAscii(std::to_string(ID) + SiteSTAC + SiteName);
}
