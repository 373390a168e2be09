// A fibre site, known by its short code, the STAC.
#pragma once

#include "model/Model.Record.h"

struct TOrmSite : TOrmRecord {
    std::string SiteSTAC;
    std::string SiteName;

    static const TOrmTable& Table();

    std::string SearchText() const;
};
