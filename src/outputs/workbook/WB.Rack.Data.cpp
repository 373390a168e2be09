/*
 * Two queries run in turn: the first finds the site's racks, the second the cables on them, one
 * row for each node, rack, shelf and drawer or face plate. Each row is then put on a shelf in a
 * TRackList that lives for the one call, and the list draws itself into the workbook at the end.
 * The order of the rows matters, since the first cable that adds a rack picks its sheet, and
 * shelves stack up as they are first asked for. A failure ends the build, and until the last cable
 * is placed the workbook is untouched.
 */
#include "outputs/workbook/WB.Rack.Data.h"

#include "outputs/workbook/WB.Rack.Tools.h"

#include <unordered_map>

namespace {

// The ports of one cable on one rack, shelf and drawer or face plate.
struct TCable : TRow {
    TID SiteID = 0, NodeID = 0;
    TNodeRoute Route = nrA;
    std::string NodeName, NodeType, StacA, StacB;
    TPortType PortType = ptOSP;
    std::int64_t PortNo = 0;
    std::string Rack;
    std::int64_t SB = 0, SubShelf = 0;
    TShelfType ShelfType = st3M;
    // CDFVR is the number of the drawer or face plate on shelf SB, counted from 1. The first and
    // last port make the fibre label.
    std::int64_t CDFVR = 0, FirstPos = 0, LastPos = 0, FirstPort = 0, LastPort = 0;
    std::string EQ_RACK; // where the equipment side of these fibres is
    std::int64_t EQ_SB = 0, EQ_CDFVR = 0;
};

using TCableList = std::vector<TCable>;

// The racks with an OSP side of a cable of route A or B, as an SQL list.
TResult<std::string> LoadRackNames(TRestClient& client, TID siteID)
{
    struct TRackName : TRow {
        std::int64_t Route = 0;
        std::string Rack;
    };
    const auto racks = client.ExecuteList<TRackName>(
        fmt::format(
            "SELECT DISTINCT N.Route AS NRoute, P.Rack AS PRack FROM Port P LEFT JOIN Node N ON N.ID = P.NodeID "
            "WHERE P.SiteID = {} AND P.PortType IN ({}, {}) AND N.Route IN ({}, {}) ORDER BY N.Route, P.Rack",
            siteID, int(ptOSP), int(ptIFC_OSP), int(nrA), int(nrB)),
        {Field<&TRackName::Route>(), Field<&TRackName::Rack>()});
    if (!racks)
        return racks.Failure();
    // Stays empty when there are no racks, which LoadCables tests for. A rack with cables of both
    // routes comes twice, which does no harm in an IN list.
    std::string names;
    for (const TRackName& rack : *racks)
        names += (names.empty() ? "" : ",") + SqlText(rack.Rack);
    return names;
}

// An A-B cable's equipment side is labelled with where its other end, sub-shelf 1, is.
void LinkEquipmentEnds(TCableList& cables)
{
    // The keys are views into the rows' own NodeName, so the list must not gain or lose rows while
    // the map is in use. Of several ends with one name, the last counts.
    std::unordered_map<std::string_view, const TCable*> otherEnds;
    for (const TCable& cable : cables) {
        if (cable.SubShelf == 1)
            otherEnds[cable.NodeName] = &cable;
    }
    for (TCable& cable : cables) {
        const auto found = otherEnds.find(cable.NodeName);
        // The query matches an equipment port with itself, so the EQ fields of such a row are
        // replaced here. Without a known other end they stay as loaded.
        if (cable.Route == nrAB && cable.PortType == ptIFC_EQU && found != otherEnds.end()) {
            cable.EQ_RACK = found->second->Rack;
            cable.EQ_SB = found->second->SB;
            cable.EQ_CDFVR = found->second->CDFVR;
        }
    }
}

TResult<TCableList> LoadCables(TRestClient& client, TID siteID, const std::string& rackNames)
{
    // IN needs at least one value in standard SQL, so a site without racks ends here with an empty
    // list, which is a success.
    if (rackNames.empty())
        return TCableList();
    const TShelfTypes shelfTypes = {st3M,  stFACT,     stFOMS,    stMFPS,    stBlock,
                                    stODF, stBreakout, stOFTP_3F, stOFTP_4F, stFMT};
    // Grouping folds a node's ports in one drawer or face plate into one row, so ports 1 to 12
    // give FirstPort 1 and LastPort 12. SB runs downwards because a rack is filled from the top,
    // which puts the highest number uppermost, and FirstPos puts the labels of a drawer in order.
    // PP is joined from the left to keep ports without an equipment side.
    TResult<TCableList> cables = client.ExecuteList<TCable>(
        fmt::format("SELECT N.SiteID, P.NodeID, N.Route, N.NodeName, N.NodeType, N.StacA, N.StacB, P.PortType, "
                    "P.PortNo, P.RACK, P.SB, P.SubShelf, P.ShelfType, P.CDFVR, MIN(P.PortPos) AS FirstPos, "
                    "MAX(P.PortPos) AS LastPos, MIN(P.PortNo) AS FirstPort, MAX(P.PortNo) AS LastPort, "
                    "PP.Rack AS EQ_RACK, PP.SB AS EQ_SB, PP.CDFVR AS EQ_CDFVR "
                    "FROM Port P LEFT JOIN Node N ON N.ID = P.NodeID "
                    "LEFT JOIN Port PP ON PP.NodeID = P.NodeID AND PP.PortNo = P.PortNo AND PP.PortType = {} "
                    "WHERE P.Rack IN ({}) AND P.ShelfType IN ({}) AND N.SiteID = {} "
                    "GROUP BY P.NodeID, P.Rack, P.SB, P.CDFVR "
                    "ORDER BY P.RACK ASC, P.SB DESC, P.CDFVR ASC, FirstPos ASC",
                    int(ptIFC_EQU), rackNames, ShelfTypesToText(shelfTypes), siteID),
        {Field<&TCable::SiteID>(),
         Field<&TCable::NodeID>(),
         EnumField<&TCable::Route>(NodeRouteCaptions),
         Field<&TCable::NodeName>(),
         Field<&TCable::NodeType>(),
         Field<&TCable::StacA>(),
         Field<&TCable::StacB>(),
         EnumField<&TCable::PortType>(PortTypeCaptions),
         Field<&TCable::PortNo>(),
         Field<&TCable::Rack>(),
         Field<&TCable::SB>(),
         Field<&TCable::SubShelf>(),
         EnumField<&TCable::ShelfType>(ShelfTypeCaptions),
         Field<&TCable::CDFVR>(),
         Field<&TCable::FirstPos>(),
         Field<&TCable::LastPos>(),
         Field<&TCable::FirstPort>(),
         Field<&TCable::LastPort>(),
         Field<&TCable::EQ_RACK>(),
         Field<&TCable::EQ_SB>(),
         Field<&TCable::EQ_CDFVR>()});
    if (cables)
        LinkEquipmentEnds(*cables);
    return cables;
}

// The first cable on a rack decides which sheet shows it.
std::optional<TNodeRoute> RouteOfNewRack(const TCable& cable)
{
    if (cable.ShelfType == stFACT || cable.Route != nrAB)
        return cable.Route;
    // An A-B cable belongs to both sides, so the port type decides: the rack at its OSP side goes
    // with route A, the one at its equipment side with route B.
    if (cable.PortType == ptIFC_OSP)
        return nrA;
    if (cable.PortType == ptIFC_EQU)
        return nrB;
    // Such a cable opens no rack. It is placed only if an earlier cable has added the rack.
    return std::nullopt;
}

// Finds or makes the shelf by type and number, then writes the cable on it. Only a drawer or face
// plate number out of range is refused. On a shelf that shows one cable, a later cable replaces
// the earlier.
TStatus PlaceOnShelf(TRack& rack, const TCable& cable)
{
    const auto fill = [&](TCableShelf& shelf, const std::string& label) {
        shelf.CableName = cable.NodeName;
        shelf.CableLabel = label;
        shelf.ShelfType = cable.ShelfType;
        return TStatus();
    };
    // Cable "C1" with ports 1 to 12 reads "C1 F1-12".
    const std::string fibres = fmt::sprintf("%s F%d-%d", cable.NodeName, cable.FirstPort, cable.LastPort);
    if (cable.ShelfType == st3M)
        return rack.Get12DrawerShelf(cable.SB).AddDrawerLabel(cable.CDFVR, fibres);
    if (cable.ShelfType == stFACT)
        return fill(rack.GetFACTShelf(cable.SB), fibres);

    if (cable.StacA != cable.StacB && cable.SubShelf == 2) // that end stands in the other site
        return {};
    const bool hasEquipmentSide = !cable.EQ_RACK.empty() || cable.EQ_SB != 0; // an OSP cable has none
    // EQ_RACK "R2" and EQ_SB 5 give "R2S5", and with EQ_CDFVR 3 a face plate reads "R2S5F3".
    // Without a positive EQ_CDFVR the plate names the shelf alone.
    const std::string farShelf = hasEquipmentSide ? fmt::sprintf("%sS%d", cable.EQ_RACK, cable.EQ_SB) : "";
    const TFacePlate plate{cable.NodeName, cable.NodeType,
                           hasEquipmentSide && cable.EQ_CDFVR > 0 ? fmt::sprintf("%sF%d", farShelf, cable.EQ_CDFVR)
                                                                  : farShelf};
    switch (cable.ShelfType) {
    case stOFTP_3F:
        return rack.GetOFTP3FShelf(cable.SB).SetFacePlate(cable.CDFVR, plate);
    case stOFTP_4F:
        return rack.GetOFTP4FShelf(cable.SB).SetFacePlate(cable.CDFVR, plate);
    case stFOMS:
    case stMFPS:
    case stFMT:
        return fill(rack.GetFOMSShelf(cable.SB), cable.NodeType + (hasEquipmentSide ? "   " + farShelf : ""));
    default: // blocks, ODFs and breakouts are not drawn
        return {};
    }
}

TStatus AssignCablesToRacks(const TCableList& cables, TRackList& racks, std::string& assignmentLog)
{
    std::string log;
    for (const TCable& cable : cables) {
        log += '\n' + cable.NodeName;
        const std::optional<TNodeRoute> route = RouteOfNewRack(cable);
        // AddRack returns a rack that is already there and ignores the route, so the route counts
        // only for the cable that adds the rack. Without a route the rack may be null, and the
        // cable is then passed over as a success.
        TRack* rack = route ? &racks.AddRack(*route, cable.Rack) : racks.FindRack(cable.Rack);
        if (const TStatus placed = rack ? PlaceOnShelf(*rack, cable) : TStatus(); !placed) {
            // Handed over on failure alone. The refused cable is the last line, the one without "
            // - OK".
            assignmentLog = log;
            return Refused(fmt::format("Cable \"{}\" has no place on shelf {} of rack \"{}\": {}.", cable.NodeName,
                                       cable.SB, cable.Rack, placed.Failure().Message));
        }
        log += " - OK";
    }
    return {};
}

} // namespace

TStatus BuildRackSheets(TWorkbook& workbook, TRestClient& client, TID siteID, std::string& assignmentLog)
{
    const TResult<std::string> rackNames = LoadRackNames(client, siteID);
    if (!rackNames)
        return rackNames.Failure();
    const TResult<TCableList> cables = LoadCables(client, siteID, *rackNames);
    if (!cables)
        return cables.Failure();
    TRackList racks;
    if (TStatus assigned = AssignCablesToRacks(*cables, racks, assignmentLog); !assigned)
        return assigned;
    return racks.WriteRouteSheets(workbook);
}
