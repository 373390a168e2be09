/*
 * Works out which port rows an operation has to write, as a list of changed copies; the cache's
 * own rows stay untouched and nothing is stored here. Adding and moving first check all pairs,
 * then write the ports named, and last let AbandonedPartners look through the plan for ports that
 * lost their partner. That step has to come last, as it judges by what the plan already writes.
 */
#include "editors/patch/PatchPlans.h"

#include <algorithm>

namespace {

constexpr char InBothPatches[] = "A port cannot take part in both patches";

// Sorting brings equal pointers together. The array is taken by value, so the caller's order
// survives.
bool HasRepeats(TPortArray ports)
{
    std::ranges::sort(ports);
    return std::ranges::adjacent_find(ports) != ports.end();
}

// Sets only PatchedToID. A caller that has changed another field of the copy must name it in
// columns too, as MoveEnd does with TrafficID.
TPortWrite Repoint(TOrmPort port, TID patchedToID, std::string_view columns)
{
    port.PatchedToID = patchedToID;
    return TPortWrite::Update(std::move(port), columns);
}

TPortWrite MoveEnd(TOrmPort port, TID patchedToID, TID trafficID)
{
    port.TrafficID = trafficID;
    return Repoint(std::move(port), patchedToID, "PatchedToID,TrafficID");
}

// The ports that the plan would leave pointing at a port which no longer points back.
TPortArray AbandonedPartners(const TPortPlan& plan)
{
    TPortArray partners;
    for (const TPortWrite& write : plan) {
        const TOrmPort* former = write.Row.FarEnd(); // a copy keeps the links of the cache's row
        // A former partner needs no write if the row still points to it or the plan writes it
        // anyway. Example: A is patched to B and is now added to C. The plan writes A and C, so B
        // is the one left over.
        if (former && former->ID != write.Row.PatchedToID &&
            std::ranges::none_of(plan, [&](const TPortWrite& other) { return other.Row.ID == former->ID; }))
            partners.push_back(former);
    }
    return partners;
}

} // namespace

TResult<TPortPlan> PlanPatchAdd(const TPortPairs& pairs, TID trafficID, const std::string& userName)
{
    TPortArray involved;
    for (const auto& [source, target] : pairs) {
        if (source == target)
            return Refused("A port cannot be patched to itself");
        involved.insert(involved.end(), {source, target});
    }
    // A port in two pairs would get two writes that contradict each other.
    if (HasRepeats(involved))
        return Refused(InBothPatches);

    TPortPlan plan;
    for (const auto& [source, target] : pairs)
        plan.push_back(TPortWrite::Patch(*source, target->ID, trafficID, userName));
    for (const auto& [source, target] : pairs)
        plan.push_back(TPortWrite::Patch(*target, source->ID, trafficID, userName));
    for (const TOrmPort* partner : AbandonedPartners(plan))
        plan.push_back(TPortWrite::Release(*partner, userName));
    return plan;
}

TResult<TPortPlan> PlanPatchMove(const TPortPairs& pairs)
{
    TPortArray involved;
    for (const auto& [source, target] : pairs) {
        if (!source->PatchedTo || source->PatchedTo == source)
            return Refused(source->GetLabelAndDescription() + " has no patch to move");
        if (target == source || target == source->PatchedTo)
            return Refused("A patch cannot be moved onto its own port or its far end");
        // The source's patch is one-ended then, and its traffic would end up on one end of another.
        if (source->PatchedTo->PatchedToID == target->ID)
            return Refused(source->GetPatchedToLabelAndDescription() + " is already patched to that port");
        // The far end counts as well, since its row is also written. Moving both ends of one patch
        // A-B to X and Y gives A, B, X and B, A, Y, which is refused for its repeats.
        involved.insert(involved.end(), {source, source->PatchedTo, target});
    }
    if (HasRepeats(involved))
        return Refused(InBothPatches);

    TPortPlan plan;
    for (const auto& [source, target] : pairs) {
        // Example: A is patched to B with traffic 7 and moves to C. B then points to C, A gets 0
        // for both fields, and C gets B and 7. These values are read from the cache's rows, so
        // clearing A's copy first does no harm. If C was patched to D, the last loop clears D.
        if (const TOrmPort* farEnd = source->FarEnd())
            plan.push_back(Repoint(*farEnd, target->ID, "PatchedToID"));
        plan.push_back(MoveEnd(*source, 0, 0));
        plan.push_back(MoveEnd(*target, source->PatchedToID, source->TrafficID));
    }
    for (const TOrmPort* partner : AbandonedPartners(plan))
        plan.push_back(MoveEnd(*partner, 0, 0));
    return plan;
}

TResult<TPortPlan> PlanPatchSwap(const TOrmPort& a, const TOrmPort& b, const std::string& userName)
{
    if (a.PatchedToID == b.ID || b.PatchedToID == a.ID)
        return Refused("The two ports are patched to each other - There is nothing to swap");

    TPortPlan plan;
    const auto repoint = [&](TOrmPort port, TID patchedToID) {
        port.EditedBy = userName;
        plan.push_back(Repoint(std::move(port), patchedToID, "PatchedToID,EditedBy"));
    };
    // Example: A-X and B-Y. A gets Y and B gets X here, then the loop below points X to B and Y to
    // A. If B has no patch, A gets 0 and is free afterwards.
    repoint(a, b.PatchedToID);
    repoint(b, a.PatchedToID);
    for (const auto& [port, successor] : {TPortPair{&a, &b}, TPortPair{&b, &a}}) {
        // A port patched to itself is its own far end and has been written above already.
        if (const TOrmPort* farEnd = port->FarEnd(); farEnd && farEnd != port)
            repoint(*farEnd, successor->ID);
    }
    return plan;
}

TPortPlan PlanPatchDelete(const TPortArray& ports, const std::string& userName)
{
    TPortPlan plan;
    for (const TOrmPort* port : ports) {
        if (port->IsPatched())
            plan.push_back(TPortWrite::Release(*port, userName));
        // Asked separately from IsPatched, because a patch may lack a far end; then only the
        // port's own side is released.
        if (const TOrmPort* farEnd = port->FarEnd())
            plan.push_back(TPortWrite::Release(*farEnd, userName));
    }
    return plan;
}
