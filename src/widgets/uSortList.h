// The columns that a list is sorted by, most significant first.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// What a cell sorts by. Texts compare byte by byte. A cell with no key ties with any other.
using TSortKey = std::variant<std::monostate, std::int64_t, double, std::string>;

enum class TSortState { None, Ascending, Descending };

struct TSortObj {
    int Column;
    TSortState SortState;

    void NextState();

    // Below, at or above zero as `a` comes before, with or after `b`.
    int Compare(const TSortKey& a, const TSortKey& b) const;
};

class TSortList {
public:
    static constexpr int NumberedRanks = 8;

    // A click: this column alone, ascending and descending in turn.
    void SortByColumn(int column);
    // A Ctrl+click: adds the column, then reverses it, then takes it out.
    void ToggleColumn(int column);

    bool HasColumn(int column) const { return ImageIndexOf(column) >= 0; }
    // Its place in il_NumSort, or -1. Beyond the numbered ranks, the plain wedges.
    int ImageIndexOf(int column) const;

    std::vector<TSortObj> Items;
};
