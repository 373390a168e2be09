/*
 * Reads the ports and nodes of a set of cables and turns them into label texts. The constructor
 * joins the cables' IDs into one list, and Query puts that list into each statement. Where a label
 * covers several fibres, ForEachRun gathers neighbouring rows, so the ORDER BY of those statements
 * decides what can be joined. The plainer labels go through TextsOf, one row to a text. A failed
 * query is passed on as it is, without partial texts.
 */
#include "outputs/labels/CableLabels.h"

#include "model/Model.Ports.h"

#include <QLocale>

#include <map>
#include <span>

namespace {

// Hands over each longest stretch of rows that belong together.
template <class T>
void ForEachRun(const std::vector<T>& rows, auto together, auto take)
{
    for (auto first = rows.begin(); first != rows.end();) {
        // Each row is compared with the first of its run, not with the one before it. Rows that
        // belong together but are not neighbours end up in separate runs. A run holds at least one
        // row, so the callers may use its front and back.
        const auto end = std::find_if(first + 1, rows.end(), [&](const T& row) { return !together(*first, row); });
        take(std::span(first, end));
        first = end;
    }
}

// Each row's text, unless that is empty.
template <class T>
TResult<TTexts> TextsOf(const TResult<std::vector<T>>& rows, auto textOf)
{
    if (!rows)
        return rows.Failure();
    TTexts texts;
    for (const T& row : *rows) {
        if (std::string text = textOf(row); !text.empty())
            texts.push_back(std::move(text));
    }
    return texts;
}

// One end of an IFC fibre, with its cable's number and the STAC of that end.
struct TFibreEnd : TOrmPort {
    std::int64_t NodeNo = 0;
    std::string Stac;

    // The tuple refers to this row's fields, so it is for comparing on the spot and must not
    // outlive the row. NodeID is part of it, which keeps the fibres of two cables apart.
    auto Drawer() const { return std::tie(NodeID, Rack, SB, CDFVR, ShelfType); }
};

// Both pointers lead into the query's rows, which must stay alive and unmoved while the fibres are
// in use.
struct TIfcFibre {
    const TFibreEnd* A;
    const TFibreEnd* B;
};

std::string EndText(std::span<const TIfcFibre> run, const TFibreEnd* TIfcFibre::*side)
{
    // The text names the port at the lowest position and then the highest position, whatever order
    // the fibres come in: positions 12, 5 and 8 give the label of the port at 5, followed by
    // "-12". The run must not be empty, since both searches are dereferenced.
    const auto position = [side](const TIfcFibre& fibre) { return (fibre.*side)->PortPos; };
    const TFibreEnd& end = *((*std::ranges::min_element(run, {}, position)).*side);
    // The fibres of a run share their shelf type on each side, so this one end can decide for all
    // of them.
    if (end.ShelfType == stSystem || end.ShelfType == stSlack)
        return "Shelf Type";
    return fmt::sprintf("%s  %s-%d", end.Stac, end.GetPortLabel(),
                        position(*std::ranges::max_element(run, {}, position)));
}

} // namespace

TCableLabelTexts::TCableLabelTexts(TRestClient& client, const TOrmNodeArray& cables) : FClient(client)
{
    // Cables 4, 9 and 12 give "4,9,12".
    for (const TOrmNode* cable : cables)
        FNodeIDList += (FNodeIDList.empty() ? "" : ",") + std::to_string(cable->ID);
}

// The first "%s" of `sql` takes the cables' IDs.
template <class T, class... TArgs>
TResult<std::vector<T>> TCableLabelTexts::Query(const TOrmFields& fields, const char* sql, const TArgs&... args) const
{
    if (FNodeIDList.empty())
        return {};
    // The IDs are the first argument, so a statement's other placeholders must come after the one
    // for the IDs. As `sql` is a format string, a literal percent sign in it would have to be
    // doubled.
    return FClient.ExecuteList<T>(fmt::sprintf(sql, FNodeIDList, args...), fields);
}

TResult<TOspCableTexts> TCableLabelTexts::BuildCableLabels() const
{
    // A row stands for one drawer of one cable, with the lowest and highest port found there. A
    // cable with ports 1 to 24 in drawer 1 and 25 to 48 in drawer 2 gives two rows, whose texts
    // end in "F1-24" and "F25-48".
    struct TDrawer : TOrmNode {
        std::int64_t MinPort = 0, MaxPort = 0, Draw = 0;
    };
    const auto drawers = Query<TDrawer>(
        {Field<&TOrm::ID>(), Field<&TOrmNode::StacA>(), Field<&TOrmNode::StacB>(), Field<&TOrmNode::NodeType>(),
         Field<&TOrmNode::NodeNo>(), Field<&TOrmNode::NumPorts>(), Field<&TDrawer::MinPort>(),
         Field<&TDrawer::MaxPort>(), Field<&TDrawer::Draw>()},
        " SELECT    N.ID AS NodeID,   N.StacA AS StacA,   N.StacB AS StacB,   N.NodeType AS NodeType,"
        "   N.NodeNo AS NodeNo,   N.NumPorts AS NumPorts,   MIN(P.PortNo) AS MinPort,   MAX(P.PortNo) AS MaxPort,"
        "   P.CDFVR AS Draw FROM   Node N LEFT JOIN   Port P ON P.NodeID = N.ID WHERE   P.CDFVR IS NOT NULL"
        "   AND N.ID IN (%s)   AND ShelfType in (%s) GROUP BY   P.NodeID,P.CDFVR",
        ShelfTypesToText({st3M, stFACT, stFOMS, stMFPS, stFMT}));
    if (!drawers)
        return drawers.Failure();

    TOspCableTexts texts;
    for (const TDrawer& row : *drawers) {
        // A row whose drawer number is zero or less still gives a cable text, so the two lists can
        // differ in length and must not be paired by position.
        if (row.Draw > 0)
            texts.Drawers.push_back(fmt::sprintf("D%d", row.Draw));
        texts.Cables.push_back(fmt::sprintf("%s-%s %s %2d/%2d F%d-%d", row.StacA, row.StacB, row.NodeType, row.NodeNo,
                                            row.NumPorts, row.MinPort, row.MaxPort));
    }
    return texts;
}

TResult<TTexts> TCableLabelTexts::BuildFibreLabels() const
{
    const auto fibres = Query<TOrmPort>(
        {Field<&TOrmPort::CDFVR>(), Field<&TOrmPort::PortNo>(), Field<&TOrmPort::RSST>(), Field<&TOrmPort::Distance>(),
         Field<&TOrmPort::NodeID>()},
        "SELECT CDFVR, PortNo, RSST, Distance, NodeID FROM Port WHERE NodeID IN (%s) AND ShelfType in (0,1,2,3) "
        "AND RSST IS NOT NULL ORDER BY NodeID, CDFVR, PortNo");
    if (!fibres)
        return fibres.Failure();

    std::map<std::string, std::string> sorted; // and each once, whatever its letter case
    // A run ends where the cable, the drawer or the RSST changes. This works because the query
    // sorts by cable, drawer and port number.
    const auto together = [](const TOrmPort& a, const TOrmPort& b) {
        return std::tie(a.NodeID, a.CDFVR, a.RSST) == std::tie(b.NodeID, b.CDFVR, b.RSST);
    };
    ForEachRun(*fibres, together, [&](std::span<const TOrmPort> run) {
        // Ports with an empty RSST still end the run before them, but get no label themselves.
        if (run.front().RSST.empty())
            return;
        const QString distance = QString::number(run.front().Distance, 'f', 3).replace('.', QLocale().decimalPoint());
        // Ports 1 to 12 with the same RSST and a distance of 3.2 give "FIB 1-12", the RSST and
        // "3.200KM". The distance is that of the run's first port.
        const std::string text = fmt::sprintf("FIB %d-%d %s %sKM", run.front().PortNo, run.back().PortNo,
                                              run.front().RSST, distance.toStdString());
        // The map keeps the first spelling it is given. It sorts by characters, not by number, so
        // "FIB 13-24" comes before "FIB 7-12".
        sorted.emplace(UpperAscii(text), text);
    });

    TTexts texts;
    for (const auto& [key, text] : sorted)
        texts.push_back(text);
    return texts;
}

TResult<std::vector<TIfcCableText>> TCableLabelTexts::BuildIFCLabels() const
{
    const auto ends = Query<TFibreEnd>(
        {Field<&TFibreEnd::Stac>(), Field<&TFibreEnd::NodeNo>(), Field<&TOrmPort::NodeID>(), Field<&TOrmPort::PortNo>(),
         EnumField<&TOrmPort::PortType>(PortTypeCaptions), Field<&TOrmPort::Rack>(), Field<&TOrmPort::SB>(),
         Field<&TOrmPort::CDFVR>(), EnumField<&TOrmPort::ShelfType>(ShelfTypeCaptions), Field<&TOrmPort::PortPos>()},
        "SELECT CASE P.PortType WHEN 1 THEN N.StacA ELSE N.StacB END AS Stac, N.NodeNo AS NodeNo, P.NodeID AS NodeID, "
        "P.PortNo AS PortNo, P.PortType AS PortType, P.Rack AS Rack, P.SB AS SB, P.CDFVR AS CDFVR, "
        "P.ShelfType AS ShelfType, P.PortPos AS PortPos FROM Port P LEFT JOIN Node N ON N.ID=P.NodeID "
        "WHERE P.NodeID IN (%s) ORDER BY N.NodeNo, P.NodeID, P.PortNo, P.PortType");
    if (!ends)
        return ends.Failure();

    // A fibre that lacks a side gets no label.
    std::vector<TIfcFibre> fibres;
    // The query sorts by port type last, which makes the two sides of a fibre neighbours. If port
    // 1 has both sides, port 2 only the OSP side and port 3 both, the fibres are 1 and 3. Fewer
    // than two rows give none.
    for (size_t i = 1; i < ends->size(); ++i) {
        const TFibreEnd &a = (*ends)[i - 1], &b = (*ends)[i];
        if (a.PortType == ptIFC_OSP && b.PortType == ptIFC_EQU && a.NodeID == b.NodeID && a.PortNo == b.PortNo)
            fibres.push_back({&a, &b});
    }

    std::vector<TIfcCableText> texts;
    const auto together = [](const TIfcFibre& x, const TIfcFibre& y) {
        return x.A->Drawer() == y.A->Drawer() && x.B->Drawer() == y.B->Drawer();
    };
    ForEachRun(fibres, together, [&](std::span<const TIfcFibre> run) {
        // The cable number is padded to four digits, so 37 becomes "TF 0037".
        texts.push_back(
            {fmt::sprintf("TF %.4d", run[0].A->NodeNo), EndText(run, &TIfcFibre::A), EndText(run, &TIfcFibre::B)});
    });
    return texts;
}

// DISTINCT covers the rack, shelf and drawer as well as the route, so a route's text is repeated
// for each place where the cables end.
TResult<TTexts> TCableLabelTexts::BuildRouteLabels() const
{
    struct TPlace : TOrmPort {
        TNodeRoute Route = nrA;
    };
    const auto places =
        Query<TPlace>({Field<&TOrmPort::Rack>(), Field<&TOrmPort::SB>(), Field<&TOrmPort::CDFVR>(),
                       EnumField<&TPlace::Route>(NodeRouteCaptions)},
                      "SELECT DISTINCT P.Rack AS Rack, P.SB AS Shelf, P.CDFVR AS CDFVR, N.Route AS Route FROM Port P "
                      "LEFT JOIN Node N ON N.ID=P.NodeID WHERE P.NodeID IN (%s) ORDER BY N.Route");
    return TextsOf(places,
                   [](const TPlace& place) { return fmt::sprintf("ROUTE %s", NodeRouteCaptions[place.Route]); });
}

// Drawer 3 on two different shelves gives "3" twice, since the rows are distinct by rack and shelf
// too. The condition CDFVR>0 also drops ports whose drawer is null.
TResult<TTexts> TCableLabelTexts::BuildFacePlateLabels() const
{
    const auto plates = Query<TOrmPort>(
        {Field<&TOrmPort::Rack>(), Field<&TOrmPort::SB>(), Field<&TOrmPort::CDFVR>()},
        "SELECT DISTINCT Rack, SB, CDFVR FROM Port WHERE NodeID IN (%s) AND CDFVR>0 ORDER BY Rack, SB, CDFVR");
    return TextsOf(plates, [](const TOrmPort& plate) { return std::to_string(plate.CDFVR); });
}

TResult<TTexts> TCableLabelTexts::BuildShelfLabels(TShelfTypes shelfTypes) const
{
    const auto shelves =
        Query<TOrmPort>({Field<&TOrmPort::SB>()},
                        "SELECT SB FROM Port WHERE NodeID IN (%s) AND ShelfType in (%s) Group By Rack, SB ORDER BY SB",
                        ShelfTypesToText(shelfTypes));
    // Grouping by rack as well gives shelf 2 of two racks a label each. A shelf number of zero or
    // less gives the empty text, which TextsOf drops.
    return TextsOf(shelves,
                   [](const TOrmPort& shelf) { return shelf.SB > 0 ? fmt::sprintf("SHELF %d", shelf.SB) : ""; });
}
