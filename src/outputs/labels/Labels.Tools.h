// The six kinds of label. Each function appends one page to the report and gives its length in millimetres.
#pragma once

#include "platform/report/Report.h"

#include <string>

// One text, on a label as long as it needs.
double AddFittedLabel(TReport& report, const std::string& text, double fontSize = 16);

double AddIFCCableLabel(TReport& report, const std::string& title, const std::string& line1, const std::string& line2);

// Folded around a patch lead at its bar, so both halves are as long as the longest text.
double AddTailLabel(TReport& report, const std::string& topLeft, const std::string& bottomLeft,
                    const std::string& topRight, const std::string& bottomRight);

double AddSystemLegendLabel(TReport& report, const std::string& line1, const std::string& line2);
double AddDrawerLegendLabel(TReport& report, const std::string& line1, const std::string& line2);
double AddShelfLegendLabel(TReport& report, const std::string& line1, const std::string& line2);

// The tape that the labels take, in whole millimetres.
std::int64_t TotalLength(const TReport& report);
