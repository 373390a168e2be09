/*
 * Keeps the list of sort columns up to date with clicks and compares two keys in a column's
 * direction. A column's place in Items is its rank, and ToggleColumn removes an entry that reaches
 * the state None rather than keeping it.
 */
#include "widgets/uSortList.h"

#include <algorithm>

void TSortObj::NextState()
{
    SortState = SortState == TSortState::None        ? TSortState::Ascending
                : SortState == TSortState::Ascending ? TSortState::Descending
                                                     : TSortState::None;
}

int TSortObj::Compare(const TSortKey& a, const TSortKey& b) const
{
    // Without this, the variant would order keys of different types by their place in its type
    // list.
    if (a.index() != b.index())
        return 0;
    const std::partial_ordering order = SortState == TSortState::Descending ? b <=> a : a <=> b;
    // An unordered result, as from a NaN, counts as a tie.
    return std::is_lt(order) ? -1 : std::is_gt(order) ? 1 : 0;
}

void TSortList::SortByColumn(int column)
{
    const auto item = std::ranges::find(Items, column, &TSortObj::Column);
    const bool wasAscending = item != Items.end() && item->SortState == TSortState::Ascending;
    Items = {{column, wasAscending ? TSortState::Descending : TSortState::Ascending}};
}

void TSortList::ToggleColumn(int column)
{
    auto item = std::ranges::find(Items, column, &TSortObj::Column);
    // A new column joins as the least significant; NextState turns its None into Ascending at
    // once.
    if (item == Items.end())
        item = Items.insert(item, {column, TSortState::None});
    item->NextState();
    if (item->SortState == TSortState::None)
        Items.erase(item);
}

int TSortList::ImageIndexOf(int column) const
{
    const auto item = std::ranges::find(Items, column, &TSortObj::Column);
    if (item == Items.end())
        return -1;
    const int rank = int(item - Items.begin());
    const int direction = item->SortState == TSortState::Ascending ? 0 : 1;
    // The third column, descending, has rank 2 and gets 2 + 8 + 2 = 12. The ninth has rank 8 and
    // gets just 0 or 1.
    return rank < NumberedRanks ? 2 + direction * NumberedRanks + rank : direction;
}
