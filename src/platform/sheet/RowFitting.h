// Rows grow to hold their wrapped texts. That is not left to spreadsheet programs, which overlook merged cells and
// would shrink every other row below the sheet's default.
#pragma once

#include "platform/sheet/Workbook.h"

inline constexpr double TallestRow = 1600; // some 120 lines

// What the window or the file that shows the sheet can do.
struct TRowLimits {
    double Tallest = TallestRow;
    bool Merges = true; // without them, a merged block's text has only the block's first row
    qsizetype TextLength = LongestShownText;
};

struct TFittedRows {
    TSizes Heights;
    std::vector<TBlock> CutOff; // texts for which their rows cannot grow enough
};

// Of the block's text, at the block's width. None unless it is a wrapped text.
int WrappedLineCount(const TWorksheet& sheet, const TBlock& block, qsizetype textLength);

// A row that has a height of its own keeps it.
TFittedRows FitRows(const TWorksheet& sheet, const TRowLimits& limits = {});
