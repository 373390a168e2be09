// What adding, moving, swapping and deleting patches writes.
//
// A site whose patches are all two-ended stays so under each of these. Where a patch is one-ended, the port that it
// names is never changed on its account. A failure says why the operation makes no sense.
#pragma once

#include "model/PortPlan.h"

struct TPortPair {
    const TOrmPort* Source;
    const TOrmPort* Target;
};

using TPortPairs = std::vector<TPortPair>;

// Patches each source to its target. Whatever either was patched to is released.
TResult<TPortPlan> PlanPatchAdd(const TPortPairs& pairs, TID trafficID, const std::string& userName);

// Gives each source's patch and traffic to its target. Whatever that was patched to is released. EditedBy stays.
TResult<TPortPlan> PlanPatchMove(const TPortPairs& pairs);

// Exchanges the far ends of two ports. Every port keeps its traffic.
TResult<TPortPlan> PlanPatchSwap(const TOrmPort& a, const TOrmPort& b, const std::string& userName);

// Releases both ends of the patches of those ports that have one.
TPortPlan PlanPatchDelete(const TPortArray& ports, const std::string& userName);
