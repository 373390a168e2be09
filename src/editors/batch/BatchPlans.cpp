/*
 * Builds the lists of port writes for an edit, a traffic change or a deletion, and leaves the
 * storing to the caller.
 */
#include "editors/batch/BatchPlans.h"

TPortPlan PlanPortEdit(const TPortArray& ports, std::string_view columns, const TPortChange& change,
                       const std::string& userName)
{
    TPortPlan plan;
    plan.reserve(ports.size());
    for (const TOrmPort* port : ports) {
        TOrmPort& row = plan.emplace_back(TPortWrite::Update(*port, columns)).Row;
        change(row);
        // Set after the change, so the user's name wins over whatever the change put there.
        row.EditedBy = userName;
    }
    return plan;
}

TPortPlan PlanTrafficChange(const TPortArray& ports, TID trafficID, const std::string& userName)
{
    TPortArray ends;
    for (const TOrmPort* port : ports) {
        ends.push_back(port);
        // One selected port patched to an unselected one gives two writes; a port with no far end
        // gives one.
        if (const TOrmPort* farEnd = port->FarEnd())
            ends.push_back(farEnd);
    }
    const auto change = [trafficID](TOrmPort& port) { port.TrafficID = trafficID; };
    return PlanPortEdit(ends, "TrafficID,EditedBy", change, userName);
}

TPortPlan PlanPortDelete(const TPortArray& ports, const std::string& userName)
{
    TPortPlan plan;
    for (const TOrmPort* port : ports) {
        if (const TOrmPort* farEnd = port->FarEnd())
            plan.push_back(TPortWrite::Release(*farEnd, userName));
        plan.push_back(TPortWrite::Delete(*port));
    }
    return plan;
}
