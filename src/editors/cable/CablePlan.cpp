/*
 * Works out what a cable dialog is to store, without touching a window or the server. CreatePorts
 * walks the fibres of each side: it plans a port at the current place, and Advance moves the place
 * on to the next position. A refused side voids the whole plan. ShelfLayoutOf supplies the labels
 * and the usual values for the entries that describe a side.
 */
#include "editors/cable/CablePlan.h"

#include "editors/page/PortLimit.h"

namespace {

constexpr int RowsPerBlock = 12;

// Null where the side may end on its kind of shelf.
const char* ShelfRefusal(const TCableSide& side)
{
    const bool outside = side.PortType == ptOSP;
    switch (side.Start.ShelfType) {
    case stBreakout:
        return outside ? "Cannot have a Breakout here" : nullptr;
    case stOFTP_3F:
        return outside ? "Cannot have an OFTP 3F here" : nullptr;
    case stOFTP_4F:
        return outside ? "Cannot have an OFTP 4F here" : nullptr;
    case stSystem:
        return "Cannot have a system here";
    default:
        return nullptr;
    }
}

// Only drawers and rows follow the interval and its direction: shelves and blocks count up by one.
void Advance(TCreateRec& place)
{
    // With 24 positions, an interval of 2 and a start at drawer 2, fibre 24 ends at drawer 2,
    // position 24, and fibre 25 at drawer 4, position 1. On stSlack the position just runs on.
    if (++place.PortPos > place.Positions && place.ShelfType != stSlack) {
        place.PortPos = 1;
        if (place.ShelfType == st3M || place.ShelfType == stODF)
            place.CDFVR += std::int64_t(place.Interval) * place.Step;
        else
            ++place.SB;
    }
    // Row 12 is the last of a block: an interval of 1 leads from there to 13, which becomes row 1
    // of the next block.
    if (place.ShelfType == stODF && place.CDFVR > RowsPerBlock) {
        place.PortPos = place.CDFVR = 1;
        ++place.SB;
    }
}

} // namespace

TOrmNode WithEntries(TOrmNode cable, const TCableEntries& entries)
{
    cable.SetNodeType(entries.NodeType);
    cable.SetNodeNo(entries.NodeNo);
    cable.SetNumPorts(entries.NumPorts);
    cable.SetRouteText(entries.Route);
    cable.SetStacA(entries.StacA);
    cable.SetStacB(entries.StacB);
    cable.Notes = entries.Notes;
    return cable;
}

TResult<TPortPlan> CreatePorts(const TOrmNode& cable, const std::vector<TCableSide>& sides)
{
    TPortPlan plan;
    for (const TCableSide& side : sides) {
        // Divided rather than multiplied, so a huge fibre count cannot overflow. The first pass
        // already counts all sides, before a port is planned, and without sides the loop never
        // gets here to divide by zero.
        if (cable.NumPorts > MaxNewPorts / std::ssize(sides))
            return TooManyPorts();
        if (const char* refusal = ShelfRefusal(side))
            return Refused(refusal);

        TCreateRec place = side.Start;
        TOrmPort port{.SiteID = cable.SiteID,
                      .PortType = side.PortType,
                      .TermType = place.TermType,
                      .Rack = place.Rack,
                      .ShelfType = place.ShelfType,
                      .SubShelf = -1};
        port.SetAuthor(cable.CreatedBy);
        // PortNo starts again at 1 on each side: with 24 fibres and two sides, the plan's 25th
        // port is fibre 1 of the second side.
        for (port.PortNo = 1; port.PortNo <= cable.NumPorts; ++port.PortNo) {
            port.SB = place.SB;
            port.CDFVR = place.CDFVR;
            port.PortPos = place.PortPos;
            plan.push_back(TPortWrite::Add(port));
            Advance(place);
        }
    }
    return plan;
}

TShelfLayout ShelfLayoutOf(TShelfType type)
{
    switch (type) {
    case st3M:
        return {"  Drawer Info  ", "Drawers Count", "Shelf", "Drawer", "Pos/Drawer", "24", "2", 2};
    case stBlock:
        return {"  Block Info  ", "Blocks Count", "Block", "Vertical", "Pos/Block", "144", "1", 1};
    case stODF:
        return {"  ODF Info  ", "Blocks Count", "Block", "Row", "Pos/Row", "12", "1", 1};
    case stBreakout:
        return {"  Shelf Info  ", "Shelves Count", "Shelf", nullptr, "Pos/Shelf", "24", "1", 0};
    case stOFTP_3F:
    case stOFTP_4F:
        return {"  Shelf Info  ", "Faceplates Count", "Shelf", "Faceplate", "Pos/Face", "12", "1", 1};
    default:
        return {"  Shelf Info  ", "Shelves Count", "Shelf", nullptr, "Pos/Shelf", "48", "1", 0};
    }
}
