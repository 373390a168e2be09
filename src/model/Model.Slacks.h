// A slack shelf. The table belongs to the server's model; the client neither reads nor writes it.
#pragma once

#include "model/Model.Record.h"

struct TOrmSlacks : TOrmRecord {
    TID SiteID = 0;
    std::string Rack;
    std::int64_t Shelf = 0;

    static const TOrmTable& Table();
};
