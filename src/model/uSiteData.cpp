/*
 * Fills the site cache from the record server and ties its rows together by pointer. LoadAll
 * empties the lists, then reads traffic, nodes and ports in that order, because linking the ports
 * looks up the other two. The indexes and links hold addresses of vector elements, so a list must
 * not grow, shrink or be reordered once it is indexed. The finders then answer from memory, while
 * the suggestion methods ask the server each time and turn a failure into a note for the user.
 */
#include "model/uSiteData.h"

#include "model/Services.h"

#include <algorithm>
#include <limits>
#include <ranges>

namespace {

template <class T>
TStatus LoadRow(TRestClient& client, TID id, T& row)
{
    // Emptied before the query, so that neither a failure nor a missing record leaves the previous
    // ID's data behind.
    row = {};
    auto found = client.Retrieve<T>("ID=?", {id});
    if (!found)
        return found.Failure();
    std::optional<T>& stored = *found;
    if (!stored)
        return Refused(fmt::format("The table {} has no record {}.", T::Table().Name, id));
    row = std::move(*stored);
    return {};
}

// After a failure `rows` keeps what it held. LoadAll relies on its own Clear to empty the lists.
template <class T>
TStatus LoadList(TRestClient& client, std::string_view where, TID siteID, std::vector<T>& rows)
{
    auto list = client.RetrieveList<T>(where, {siteID});
    if (!list)
        return list.Failure();
    rows = std::move(*list);
    return {};
}

template <class T>
void IndexByID(const std::vector<T>& rows, TRowIndex<T>& index)
{
    index.Reset(rows.size());
    for (const T& row : rows)
        index.Add(row.ID, &row);
}

// Within one node's ports: the partner is the first equipment-side port of the same fibre.
void LinkPartners(std::span<TOrmPort> ports)
{
    TRowIndex<TOrmPort> equipmentSides;
    equipmentSides.Reset(size_t(std::ranges::count(ports, ptIFC_EQU, &TOrmPort::PortType)));
    for (const TOrmPort& port : ports) {
        if (port.PortType == ptIFC_EQU)
            equipmentSides.Add(port.PortNo, &port);
    }
    // An OSP port 7 gets the node's equipment port 7 as its partner, or null if there is none. The
    // caller must pass the ports of one node, since port numbers repeat from node to node.
    for (TOrmPort& port : ports) {
        if (port.PortType == ptIFC_OSP || port.SubShelf == 1)
            port.Partner = equipmentSides.Find(port.PortNo);
    }
}

// A site's rows name the table and the row; a list only has its order to tell which text it means.
std::string LeftOutNote(const TTextList& list, std::string_view what)
{
    // With five texts left out, the note says "5 texts", names three and ends with "and 2 more".
    // Index 0 is shown as entry 1.
    constexpr size_t namedAtMost = 3;
    const size_t count = list.LeftOut.size();
    if (count == 0)
        return {};
    TTexts named;
    for (const TForeignText& text : list.LeftOut | std::views::take(namedAtMost))
        named.push_back(fmt::format("entry {}, \"{}\"", text.Index + 1, text.Readable));
    if (count > namedAtMost)
        named.push_back(fmt::format("and {} more", count - namedAtMost));
    const std::string texts = count == 1 ? "a text that is not UTF-8, which is"
                                         : fmt::format("{} texts that are not UTF-8, which are", count);
    return fmt::format("The record server's list of {} has {} not offered: {}.", what, texts, fmt::join(named, "; "));
}

// `earlier` is what the list offers after a failure.
TSuggestions Suggestions(const TResult<TTextList>& list, std::string_view what, const TTexts& earlier = {})
{
    if (list)
        return {*list, LeftOutNote(*list, what)};
    const std::string offered = earlier.empty() ? "could not be read, so none are offered"
                                                : "could not be read again, so those offered may be out of date";
    return {earlier, fmt::format("The {} {}. {}", what, offered, list.Failure().Message)};
}

} // namespace

TStatus TSiteData::LoadUser()
{
    return LoadRow(Client, UserID, User);
}

TStatus TSiteData::LoadSite()
{
    return LoadRow(Client, SiteID, Site);
}

TStatus TSiteData::SetSiteID(TID id)
{
    // Site.ID is compared too, because a failed read leaves the row empty. Asking for the same
    // site again then tries once more instead of reporting success.
    if (id == SiteID && id == Site.ID)
        return {};
    SiteID = id;
    // The lists still hold the previous site's rows here, so they stop counting as loaded even if
    // the new row cannot be read.
    FLoaded = false;
    return LoadSite();
}

TStatus TSiteData::LoadAll()
{
    Clear();
    // With no site chosen this succeeds with empty lists, and IsLoaded stays false.
    if (SiteID < 1)
        return {};

    // The row is read again only if it is not the current site's, as after a failed SetSiteID.
    // Once a step fails, the later ones are skipped and its status is what the caller gets.
    TStatus status = Site.ID == SiteID ? TStatus() : LoadSite();
    for (const auto load : {&TSiteData::LoadTraffic, &TSiteData::LoadNodes, &TSiteData::LoadPorts}) {
        if (status)
            status = (this->*load)();
    }
    if (status)
        FLoaded = true;
    else
        Clear();
    return status;
}

void TSiteData::Clear()
{
    FLoaded = false;
    // The indexes point into the vectors below, so they have to be emptied together with them.
    TrafficByID = {};
    NodeByID = {};
    PortByID = {};
    SysPortByTrafficID = {};
    // Not clear(): the memory is wanted for the next load.
    TrafficList = std::vector<TOrmTraffic>();
    Nodes = std::vector<TOrmNode>();
    Ports = std::vector<TOrmPort>();
}

TStatus TSiteData::LoadTraffic()
{
    if (TStatus loaded = LoadList(Client, "SiteID = ?", SiteID, TrafficList); !loaded)
        return loaded;
    IndexByID(TrafficList, TrafficByID);
    return LoadPatchCounts();
}

// One grouped query counts the ports of all the site's traffic at once. Traffic without ports has
// no row in the answer and keeps the PatchCount that it was loaded with.
TStatus TSiteData::LoadPatchCounts()
{
    struct TCount : TRow {
        TID TrafficID = 0;
        std::int64_t PatchCount = 0;
    };
    const auto counts = Client.ExecuteList<TCount>(
        fmt::sprintf("SELECT TrafficID, COUNT(*) AS PatchCount FROM Port WHERE SiteID=%d AND TrafficID>0 "
                     "GROUP BY TrafficID",
                     SiteID),
        {Field<&TCount::TrafficID>("TrafficID"), Field<&TCount::PatchCount>("PatchCount")});
    if (!counts) {
        // Only the ports themselves can tell which of them holds a TrafficID that is no number.
        const TStatus ports = counts.Failure().Kind == TFailureKind::BadAnswer ? LoadPorts() : TStatus();
        // If reading the ports fails too, that failure is the one returned, otherwise the count's
        // own. Either way LoadTraffic fails, so LoadAll clears these ports, which were linked
        // before any node was read.
        return ports ? counts.Failure() : ports.Failure();
    }
    for (const TCount& count : *counts) {
        // The index gives a pointer to a const row. Its distance from the start of the list is the
        // row's position, so a pointer to the third row gives 2, and the row can be written
        // through the list.
        if (const TOrmTraffic* traffic = TrafficByID.Find(count.TrafficID))
            TrafficList[size_t(traffic - TrafficList.data())].PatchCount = count.PatchCount;
    }
    return {};
}

TStatus TSiteData::LoadNodes()
{
    if (TStatus loaded = LoadList(Client, "SiteID = ?", SiteID, Nodes); !loaded)
        return loaded;
    IndexByID(Nodes, NodeByID);
    return {};
}

TStatus TSiteData::LoadPorts()
{
    if (TStatus loaded = LoadList(Client, "SiteID = ? ORDER BY NodeID, SubShelf, PortNo", SiteID, Ports); !loaded)
        return loaded;
    // PortsOf searches by halves. The server's order is ours, except that it puts a null before negative numbers.
    if (!std::ranges::is_sorted(Ports, {}, &TOrmPort::NodeID))
        std::ranges::stable_sort(Ports, {}, &TOrmPort::NodeID);
    // The links are addresses of rows, so they are made only after the sort, which would put other
    // rows at those addresses. The sort is stable to keep the order by SubShelf and PortNo within
    // a node.
    LinkPorts();
    return {};
}

void TSiteData::LinkPorts()
{
    PortByID.Reset(Ports.size());
    SysPortByTrafficID.Reset(Ports.size());
    for (std::span rest = Ports; !rest.empty();) {
        // Takes one node's stretch at a time, which needs Ports sorted by NodeID: for the nodes 4,
        // 4, 9 the stretches have two ports and one.
        const std::span ports = rest.first(PortsOf(rest[0].NodeID).size());
        rest = rest.subspan(ports.size());
        LinkPartners(ports);
        const TOrmNode* node = NodeByID.Find(ports[0].NodeID);
        // Ports of an unknown node keep their partners but are not indexed, so a port patched to
        // one of them gets a null PatchedTo.
        if (!node)
            continue;
        for (TOrmPort& port : ports) {
            port.OwnerNode = node;
            PortByID.Add(port.ID, &port);
            if (port.PortType == ptSYS && port.TrafficID > 0)
                SysPortByTrafficID.Add(port.TrafficID, &port);
        }
    }
    // A second pass, because a port can be patched to one further down the list, or share traffic
    // with a system port there. Both indexes must be complete first.
    for (TOrmPort& port : Ports) {
        if (port.IsPatched())
            port.PatchedTo = PortByID.Find(port.PatchedToID);
        if (port.TrafficID > 0) {
            port.TrafficRow = TrafficByID.Find(port.TrafficID);
            port.TrafficSysPort = SysPortByTrafficID.Find(port.TrafficID);
        }
    }
}

TOrmNodeArray TSiteData::NodesOf(TEnumNode kind) const
{
    TOrmNodeArray nodes;
    for (const TOrmNode& node : Nodes) {
        if (node.Node == kind)
            nodes.push_back(&node);
    }
    return nodes;
}

std::span<const TOrmPort> TSiteData::PortsOf(TID nodeID) const
{
    // Two binary searches bound the stretch. A node without ports gives an empty span.
    return {std::ranges::lower_bound(Ports, nodeID, {}, &TOrmPort::NodeID),
            std::ranges::upper_bound(Ports, nodeID, {}, &TOrmPort::NodeID)};
}

std::string TSiteData::TrafficNameByID(TID trafficID) const
{
    const TOrmTraffic* traffic = TrafficByID.Find(trafficID);
    return traffic ? traffic->TrafficName : "";
}

std::string TSiteData::PortLabelByID(TID portID) const
{
    const TOrmPort* port = PortByID.Find(portID);
    return port ? port->GetPortLabel() : "";
}

std::string TSiteData::SysPortText(TID trafficID) const
{
    const TOrmPort* port = SysPortByTrafficID.Find(trafficID);
    return port ? port->GetSysPortText() : "";
}

bool TSiteData::SameTraffic(const TPortArray& ports)
{
    // Ports that carry no traffic do not count as sharing it: the IDs 5, 5 give true, while 5, 0
    // and 0, 0 and an empty list give false.
    return !ports.empty() && ports[0]->TrafficID != 0 &&
           std::ranges::all_of(ports, [&](const TOrmPort* port) { return port->TrafficID == ports[0]->TrafficID; });
}

std::int64_t TSiteData::NextIfcNodeNo() const
{
    std::int64_t largest = 0;
    for (const TOrmNode* cable : NodesOf(enIFC))
        largest = std::max(largest, cable->NodeNo);
    // Gaps are not filled: cables 3 and 7 give 8, and no cables give 1. At the type's largest
    // value adding one would overflow, so that value itself is returned.
    return largest < std::numeric_limits<std::int64_t>::max() ? largest + 1 : largest;
}

TSuggestions TSiteData::GetStacs() const
{
    return Suggestions(ISiteService(Client).ListStacs(), "STACs");
}

TSuggestions TSiteData::GetNodeTypes() const
{
    return Suggestions(INodeService(Client).ListNodeTypes(), "equipment types");
}

std::string TSiteData::LoadStacList()
{
    // StacList is passed as the earlier list, so after a failure the assignment below puts the
    // same texts back.
    TSuggestions stacs = Suggestions(ISiteService(Client).ListStacs(), "STACs", StacList);
    StacList = std::move(stacs.Texts);
    return stacs.Note;
}
