// A list is its columns: for each its caption, its widths, how a record gives the cell's text and sort key, the colour
// of its cells, and what of a row it belongs to.
#pragma once

#include "model/uGlobals.h"
#include "widgets/ListHeader.h"
#include "widgets/uSortList.h"

#include <functional>

template <class T>
struct TCell {
    std::function<std::string(const T&)> Text;
    std::function<TSortKey(const T&)> Key;
};

// The theme colour of a column's cells, where the list does not colour its rows.
enum class TBand { None, Grey, Green, Red, Blue };

template <class T>
struct TColumn {
    const char* Caption;
    int Width;
    int ResetWidth; // after "Reset Grid"
    TCell<T> Cell;
    TAlign Align = TAlign::Left; // of the caption
    TBand Band = TBand::None;
    // Set: the caption becomes what this gives for the first row shown, unless it gives the empty text.
    std::function<std::string(const T&)> CaptionOf;
    // Of a row that shows two records side by side, as a fibre its two ports: which of them the column belongs to, 1 or
    // 2, and so whose commands a right click on it offers; 0 for neither.
    int Side = 0;
};

template <class T>
using TColumns = std::vector<TColumn<T>>;

// What the functions below give. It becomes the TCell of any record class that has the members named.
template <class TText, class TKey>
struct TCellRule {
    TText GetText;
    TKey GetKey;

    template <class T>
    operator TCell<T>() const
    {
        return {GetText, GetKey};
    }

    // The same text, sorted by another member.
    auto SortedBy(auto get) const { return TCellRule<TText, decltype(get)>{GetText, get}; }
    auto SortedAsText() const { return SortedBy(GetText); }
};

// Each takes a data member, a getter, or a function of the record.

inline auto Text(auto get)
{
    return TCellRule<decltype(get), decltype(get)>{get, get};
}

inline auto Number(auto get)
{
    return Text([get](const auto& row) { return std::to_string(std::invoke(get, row)); }).SortedBy(get);
}

inline auto Decimal(auto get)
{
    return Text([get](const auto& row) { return DecimalText(std::invoke(get, row)); }).SortedBy(get);
}

// The stored value and the text sort alike.
inline auto DateTime(auto get)
{
    return Text([get](const auto& row) { return AppFormatSettings::DateTimeText(std::invoke(get, row)); })
        .SortedBy(get);
}
