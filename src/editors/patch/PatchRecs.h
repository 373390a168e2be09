// The site's patches, each once. Their texts are made on demand, since every refresh lists them anew.
#pragma once

#include "model/Model.Ports.h"

#include <span>

// Borrows the cache's rows.
struct TPatchRec {
    const TOrmPort* From;
    const TOrmPort* To; // null when the site does not hold it
    TID ToPortID;       // 0 likewise

    std::string FromLabel() const { return From->GetPortLabel(); }
    std::string FromNode() const;
    std::string FromShelfType() const;
    std::string TrafficName() const { return From->GetTrafficName(); }
    std::string CircuitName() const { return From->TrafficRow ? From->TrafficRow->CircuitName : ""; }
    std::string ToShelfType() const;
    std::string ToNode() const;
    std::string ToLabel() const { return From->GetPatchedToLabel(); }

    std::string SearchText() const;
};

// Of all the cache's ports. A patch starts from whichever of its ends comes first, and no port is in two of them.
std::vector<TPatchRec> ListPatches(std::span<const TOrmPort> ports);
