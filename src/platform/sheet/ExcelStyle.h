// A format as one cell of an Excel file carries it. Excel draws a merged block's border from the cells on its edges,
// and the versions that cannot merge still show the block that way.
#pragma once

#include "platform/sheet/Workbook.h"

#include <algorithm>

// Excel measures a column in digits of the default font, which are 7 pixels wide at 96 pixels to the inch.
inline constexpr double PointsPerDigit = 5.25;

inline constexpr double TallestExcelRow = 409;

struct TExcelStyle {
    TCellFormat Format;
    bool Left = false, Right = false, Top = false, Bottom = false;
    bool UnderWideText = false; // in the top row of a block of several columns that has a text

    bool operator==(const TExcelStyle&) const = default;
};

TExcelStyle StyleOf(const TWorksheet& sheet, int row, int column);

// Cells refer to styles, and styles to fonts and colours, by their place in a list. Gives the place of the item, which
// is added if it is new.
template <class T>
int PlaceIn(std::vector<T>& list, const T& item)
{
    const auto place = size_t(std::ranges::find(list, item) - list.begin());
    if (place == list.size())
        list.push_back(item);
    return int(place);
}
