// What the batch dialogs write to the selected ports, and to the far ends of their patches.
#pragma once

#include "model/PortPlan.h"

#include <functional>

using TPortChange = std::function<void(TOrmPort&)>;

// `columns` is a literal that names what `change` sets, and EditedBy.
TPortPlan PlanPortEdit(const TPortArray& ports, std::string_view columns, const TPortChange& change,
                       const std::string& userName);

// Both ends of a patch carry the same traffic.
TPortPlan PlanTrafficChange(const TPortArray& ports, TID trafficID, const std::string& userName);

// A far end loses its patch and its traffic.
TPortPlan PlanPortDelete(const TPortArray& ports, const std::string& userName);
