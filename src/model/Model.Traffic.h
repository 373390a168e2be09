// A named circuit of a site, which ports carry.
#pragma once

#include "model/Model.Record.h"

struct TOrmTraffic : TOrmRecord {
    TID SiteID = 0;
    std::string TrafficName;
    std::string CircuitName;

    std::int64_t PatchCount = 0; // not stored: the ports that carry it, as the site cache found them

    static const TOrmTable& Table();

    std::string SearchText() const;
};
