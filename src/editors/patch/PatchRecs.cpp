/*
 * Walks the cache once and makes a record at the first end it meets of each patch, marking both
 * ends so that the second one is passed over. Marks go by a port's place in the array, which is
 * cheap, and by ID where there is no link to follow.
 */
#include "editors/patch/PatchRecs.h"

#include <set>

namespace {

std::string NodeOf(const TOrmPort* port)
{
    return port && port->OwnerNode ? port->OwnerNode->NodeName : "";
}

std::string ShelfTypeOf(const TOrmPort* port)
{
    return !port ? "" : port->ShelfType == stSystem ? port->RSST : port->GetShelfTypeText();
}

} // namespace

std::string TPatchRec::FromNode() const
{
    return NodeOf(From);
}

std::string TPatchRec::FromShelfType() const
{
    return ShelfTypeOf(From);
}

std::string TPatchRec::ToShelfType() const
{
    return ShelfTypeOf(To);
}

std::string TPatchRec::ToNode() const
{
    return NodeOf(To);
}

std::string TPatchRec::SearchText() const
{
    return UpperAscii(FromLabel() + FromNode() + FromShelfType() + TrafficName() + CircuitName() + ToShelfType() +
                      ToNode() + ToLabel());
}

std::vector<TPatchRec> ListPatches(std::span<const TOrmPort> ports)
{
    // By place in the cache; by ID only for the few that no link leads to, being missing or without a node.
    std::vector<bool> seen(ports.size());
    std::set<TID> seenUnlinked;
    // Subtracting the pointers gives a place only within one array, so each PatchedTo link must
    // lead into the same ports.
    const auto placeOf = [&](const TOrmPort* port) { return size_t(port - ports.data()); };

    std::vector<TPatchRec> patches;
    for (const TOrmPort& port : ports) {
        if (seen[placeOf(&port)] || port.PatchedToID == 0)
            continue;
        const TOrmPort* to = port.PatchedTo;
        // Skips a port without a node that an earlier patch named by ID, and a port whose far end
        // is taken. The insert both tests and marks: if ports 5 and 9 both name a missing port 40,
        // 5 gets the record and 9 finds 40 already there.
        if ((!port.OwnerNode && seenUnlinked.contains(port.ID)) ||
            (to ? bool(seen[placeOf(to)]) : !seenUnlinked.insert(port.PatchedToID).second))
            continue;
        seen[placeOf(&port)] = true;
        if (to)
            seen[placeOf(to)] = true;
        if (!port.OwnerNode)
            seenUnlinked.insert(port.ID);
        patches.push_back({&port, to, to ? port.PatchedToID : 0});
    }
    return patches;
}
