// The labels for patch leads and the legends for their drawers and shelves, from the site cache alone.
#pragma once

#include "model/Model.Ports.h"
#include "platform/report/Report.h"

struct TTailOptions {
    bool PositionsBothSides; // on a lead that is patched ahead of its traffic
    bool CircuitNames;
};

void BuildTailLabels(TReport& report, const TPortArray& ports, const TTailOptions& options);

// Each gives one legend per drawer or shelf and traffic.
void BuildLegendLabels(TReport& report, const TPortArray& ports);
void BuildSystemLegendLabels(TReport& report, const TPortArray& ports);
