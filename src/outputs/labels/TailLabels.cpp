/*
 * Turns ports into tail labels, drawer and shelf legends, and system legends. Each port gets its
 * own tail, while the legends keep a set of keys already seen, so the first port of a group, in
 * list order, supplies the text.
 */
#include "outputs/labels/TailLabels.h"

#include "model/TrafficNames.h"
#include "outputs/labels/Labels.Tools.h"

#include <set>

namespace {

using TLegendKey = std::tuple<std::string, std::int64_t, std::int64_t, TID>;

// Ports in the same place with the same traffic share a key. Those without traffic take 0 as their
// ID, and so share one key per place.
TLegendKey LegendKey(const TOrmPort& port)
{
    return {port.Rack, port.SB, port.CDFVR, port.TrafficRow ? port.TrafficRow->ID : 0};
}

// What the left half of a tail says.
TNameParts TrafficLines(const TOrmPort& port, const TTailOptions& options)
{
    const std::string name = port.GetTrafficName();
    // The test ignores case and comes before the circuit name, so a pre-patched lead shows
    // positions or nothing on its left half.
    if (UpperAscii(name) == "PRE-PATCH")
        return options.PositionsBothSides ? TNameParts{port.GetPortLabel(), port.GetPatchedToLabel()} : TNameParts();
    if (options.CircuitNames && port.TrafficRow && !port.TrafficRow->CircuitName.empty())
        return {name, port.TrafficRow->CircuitName};
    return SplitTrafficName(name);
}

} // namespace

void BuildTailLabels(TReport& report, const TPortArray& ports, const TTailOptions& options)
{
    for (const TOrmPort* port : ports) {
        const auto [top, bottom] = TrafficLines(*port, options);
        AddTailLabel(report, top, bottom, port->GetPortLabel(), port->GetPatchedToLabel());
    }
}

void BuildLegendLabels(TReport& report, const TPortArray& ports)
{
    constexpr TShelfTypes shelves = {stFACT, stFOMS, stMFPS, stFMT};
    std::set<TLegendKey> done;
    for (const TOrmPort* port : ports) {
        if (!done.insert(LegendKey(*port)).second)
            continue;
        const auto [top, bottom] = SplitTrafficName(port->GetTrafficName());
        // A 3M drawer takes the longer legend and the listed shelves the short one. Other shelf
        // types get none.
        if (port->ShelfType == st3M)
            AddDrawerLegendLabel(report, top, bottom);
        else if (shelves.Contains(port->ShelfType))
            AddShelfLegendLabel(report, top, bottom);
    }
}

void BuildSystemLegendLabels(TReport& report, const TPortArray& ports)
{
    std::set<TLegendKey> done;
    std::set<std::string> customDone;
    for (const TOrmPort* port : ports) {
        // A port with a CustPort is grouped by that text alone, even across racks. The others are
        // grouped by place and traffic.
        const bool first =
            port->CustPort.empty() ? done.insert(LegendKey(*port)).second : customDone.insert(port->CustPort).second;
        const TOrmPort* system = port->TrafficRow ? port->TrafficSysPort : nullptr;
        if (first && system && port->ShelfType == st3M)
            AddSystemLegendLabel(report, system->GetSysLabel(), system->OwnerNode->NodeType);
    }
}
