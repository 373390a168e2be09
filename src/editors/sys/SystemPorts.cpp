#include "editors/sys/SystemPorts.h"

#include "editors/page/PortLimit.h"

TOrmPort NewSystemPort(const TOrmNode& system, const std::string& notes, const std::string& userName)
{
    TOrmPort port{.SiteID = system.SiteID,
                  .NodeID = system.ID,
                  .PortType = ptSYS,
                  .ShelfType = stSystem,
                  .SubShelf = -1,
                  .RSST = system.NodeType};
    port.Notes = notes;
    port.SetAuthor(userName);
    return port;
}

TResult<TPortPlan> BuildSystemPorts(TOrmPort port, TPortKind kind, const TSysAddPorts_State& entries)
{
    const std::vector<TPortDir> directionsByKind[] = {{pdTXO, pdRXI}, {pdTXO}, {pdRXI}, {pdPAS}};
    const std::vector<TPortDir>& directions = directionsByKind[kind];

    TPortPlan plan;
    const auto addRows = [&] {
        for (const TPortDir direction : directions) {
            port.PortDir = direction;
            plan.push_back(TPortWrite::Add(port));
        }
    };

    if (!entries.CustPort.empty()) {
        port.CustPort = entries.CustPort;
        addRows();
        return plan;
    }
    if (entries.NumPorts * std::ssize(directions) > MaxNewPorts)
        return TooManyPorts();
    port.Rack = entries.Rack;
    port.SB = entries.Shelf;
    port.SubShelf = entries.SubShelf;
    port.CDFVR = entries.Card;
    for (std::int64_t index = 0; index < entries.NumPorts; ++index) {
        port.PortNo = port.PortPos = entries.FirstPort + index;
        addRows();
    }
    return plan;
}

TResult<TPortPlan> BuildSplitterPorts(TOrmPort port, const TSplitterSide& inputs, const TSplitterSide& outputs)
{
    const std::int64_t inputCount = std::max(inputs.NumPorts, 0), pairCount = std::max(outputs.NumPorts / 2, 0);
    if (inputCount + 2 * pairCount > MaxNewPorts)
        return TooManyPorts();

    TPortPlan plan;
    const auto addSide = [&](const TSplitterSide& side, std::int64_t count, const TTexts& ends) {
        port.TermType = side.TermType;
        for (port.PortNo = side.FirstPort; port.PortNo < side.FirstPort + count; ++port.PortNo) {
            for (const std::string& end : ends) {
                port.CustPort = fmt::sprintf("%sS%dP%d %s", side.Rack, side.Shelf, port.PortNo, end);
                plan.push_back(TPortWrite::Add(port));
            }
        }
    };
    addSide(inputs, inputCount, {"IN"});
    addSide(outputs, pairCount, {"OUT 1", "OUT 2"});
    return plan;
}
