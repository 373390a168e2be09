#include "model/Changes.h"

#include "model/Connection.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

// One is never right without the other, so whatever depends on one depends on both.
constexpr std::string_view PatchColumns = "PatchedToID,TrafficID";

TFailure Stale(const TOrmTable& table, TID id, std::string_view what)
{
    return {TFailureKind::Stale, fmt::format("{} record {} {}.", table.Name, id, what)};
}

bool IsAuditColumn(std::string_view name)
{
    return name == "CreatedOn" || name == "CreatedBy" || name == "EditedOn" || name == "EditedBy";
}

// The IDs stand in the text, since the server takes only a few hundred bound values.
template <class T>
TResult<std::map<TID, T>> ReadAllAgain(TRestClient& client, const std::set<TID>& wanted)
{
    constexpr size_t mostPerRequest = 5000;
    const std::vector<TID> ids(wanted.begin(), wanted.end());
    std::map<TID, T> stored;
    for (size_t first = 0; first < ids.size(); first += mostPerRequest) {
        const auto some = std::span(ids).subspan(first, std::min(mostPerRequest, ids.size() - first));
        auto rows = client.RetrieveList<T>(fmt::format("ID IN ({})", fmt::join(some, ",")));
        if (!rows)
            return rows.Failure();
        for (T& row : *rows)
            stored.emplace(row.ID, std::move(row));
    }
    for (const TID id : ids) {
        if (!stored.contains(id))
            return RowGone(T::Table(), id);
    }
    return stored;
}

// What a plan takes to be still so.
struct TPremises {
    std::set<TID> NodeIDs;
    std::set<TID> TrafficIDs;
    std::set<TID> PortIDs;
    std::vector<std::pair<const TOrmPort*, std::string_view>> Columns; // of the cache's ports

    void Add(const TOrmPort* loaded, std::string_view columns)
    {
        if (loaded) {
            PortIDs.insert(loaded->ID);
            Columns.emplace_back(loaded, columns);
        }
    }
};

TPremises PremisesOf(const TSiteData& site, const TPortPlan& plan)
{
    TPremises premises;
    for (const auto& [kind, row, columns] : plan) {
        if (kind == TPortWrite::TKind::Add) {
            premises.NodeIDs.insert(row.NodeID);
            continue;
        }
        const TOrmPort* loaded = site.PortByID.Find(row.ID);
        const bool setsPatch = columns.find("PatchedToID") != columns.npos;
        const bool setsTraffic = columns.find("TrafficID") != columns.npos;
        if (kind == TPortWrite::TKind::Update)
            premises.Add(loaded, columns);
        if (kind == TPortWrite::TKind::Delete || setsPatch || setsTraffic) {
            premises.Add(loaded, PatchColumns);
            premises.Add(row.PatchedTo, PatchColumns); // it is left alone only as long as it does not point back
        }
        if (setsTraffic && site.TrafficByID.Find(row.TrafficID))
            premises.TrafficIDs.insert(row.TrafficID);
    }
    return premises;
}

} // namespace

TFailure RowGone(const TOrmTable& table, TID id)
{
    return Stale(table, id, "has been deleted");
}

TStatus CompareRows(const TOrmTable& table, const TOrm& loaded, const TOrm& stored, std::string_view columns)
{
    for (const TOrmField& field : table.Fields) {
        if (field.IsAmong(columns) && !IsAuditColumn(field.Name) && field.Get(loaded) != field.Get(stored))
            return Stale(table, loaded.ID, fmt::format("has a new value in {}", field.Name));
    }
    return {};
}

TStatus DeleteRecord(const TSiteData& site, const TOrmTraffic& traffic)
{
    const auto carrier = site.Client.Retrieve<TOrmPort>("SiteID=? AND TrafficID=?", {traffic.SiteID, traffic.ID});
    if (!carrier)
        return carrier.Failure();
    if (*carrier)
        return Stale(TOrmTraffic::Table(), traffic.ID, "is now carried by a port");
    return DeleteRecord<TOrmTraffic>(site, traffic);
}

TStatus DeleteRecord(const TSiteData& site, const TOrmNode& node)
{
    if (TStatus same = CheckUnchanged(site.Client, node); !same)
        return same;
    const auto ports = site.Client.RetrieveList<TOrmPort>("SiteID=? AND NodeID=?", {node.SiteID, node.ID});
    if (!ports)
        return ports.Failure();
    for (const TOrmPort& stored : *ports) {
        const TOrmPort* loaded = site.PortByID.Find(stored.ID);
        if (!loaded)
            return Stale(TOrmNode::Table(), node.ID, "has new ports");
        if (TStatus same = CompareRows(TOrmPort::Table(), *loaded, stored, PatchColumns); !same)
            return same;
    }
    if (std::ssize(*ports) < site.PortCount(node.ID))
        return Stale(TOrmNode::Table(), node.ID, "has lost ports");
    return NodeService->Delete(node.ID);
}

TStatus CheckPlan(const TSiteData& site, const TPortPlan& plan)
{
    const TPremises premises = PremisesOf(site, plan);
    if (const auto nodes = ReadAllAgain<TOrmNode>(site.Client, premises.NodeIDs); !nodes)
        return nodes.Failure();
    if (const auto traffic = ReadAllAgain<TOrmTraffic>(site.Client, premises.TrafficIDs); !traffic)
        return traffic.Failure();
    const auto ports = ReadAllAgain<TOrmPort>(site.Client, premises.PortIDs);
    if (!ports)
        return ports.Failure();
    for (const auto& [loaded, columns] : premises.Columns) {
        if (TStatus same = CompareRows(TOrmPort::Table(), *loaded, ports->at(loaded->ID), columns); !same)
            return same;
    }
    return {};
}

TStatus StorePlan(const TSiteData& site, const TPortPlan& plan, const TOrmTable* table)
{
    const TStatus fresh = CheckPlan(site, plan);
    return fresh ? StorePorts(site.Client, plan, table) : fresh;
}
