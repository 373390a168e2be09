/*
 * Racks are gathered first and drawn afterwards: a TRackList finds or adds racks by name, and a
 * TRack finds or adds its shelves by kind and number. WriteRouteSheets then goes through the
 * routes, fetches the sheet and lets each rack draw its frame and its shelves at the next free
 * column. Positions follow from the order of adding, so whoever fills the list decides the layout.
 */
#include "outputs/workbook/WB.Rack.Tools.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int FrameTop = 5, FrameRows = 114, FrameColumns = 39;
// A rack is 39 columns wide, which leaves 3 empty before the next: racks start at columns 2, 44,
// 86 and so on.
constexpr int FirstRackColumn = 2, ColumnsPerRack = 42;
constexpr int ShelfGap = 2;
constexpr int SquareRows = 130;
constexpr double SquareSize = 10;

TResult<TWorksheet*> GetRouteSheet(TWorkbook& workbook, TNodeRoute route)
{
    const std::string name = NodeRouteCaptions[route] + (route == nrAB ? " Route" : "-Route");
    // The second rack of a route finds the sheet that the first one added. Only a new sheet gets
    // its square cells.
    if (TWorksheet* sheet = workbook.FindSheet(name))
        return sheet;
    TResult<TWorksheet*> added = workbook.AddSheet(name);
    if (added) {
        TWorksheet& sheet = **added;
        sheet.ShowGridLines = false;
        sheet.ColumnWidths.Default = SquareSize;
        for (int row = 0; row < SquareRows; ++row)
            sheet.RowHeights.Custom[row] = SquareSize;
    }
    return added;
}

} // namespace

template <class T>
T& TRack::AddShelf(std::int64_t number)
{
    // The shelf lives on the heap, so references to it hold when the vector grows.
    // Get12DrawerShelf relies on that.
    TBaseShelf& shelf = *Shelves.emplace_back(std::make_unique<T>());
    shelf.SB = number;
    return static_cast<T&>(shelf);
}

template <class T>
T& TRack::GetShelf(std::int64_t number)
{
    for (const auto& shelf : Shelves) {
        // Number and kind must both match, so a slack shelf never passes for a drawer shelf with
        // the same number.
        if (auto* found = shelf->SB == number ? dynamic_cast<T*>(shelf.get()) : nullptr)
            return *found;
    }
    return AddShelf<T>(number);
}

TShelf12Drawer& TRack::Get12DrawerShelf(std::int64_t number)
{
    const size_t before = Shelves.size();
    auto& shelf = GetShelf<TShelf12Drawer>(number);
    // A larger count means that the shelf is new. Its slack shelf comes right below it with the
    // next lower number, 4 under shelf 5, and the limit check keeps the subtraction from
    // overflowing.
    if (Shelves.size() > before)
        AddShelf<TShelfSlack>(number > std::numeric_limits<std::int64_t>::min() ? number - 1 : number);
    return shelf;
}

TShelfFOMS& TRack::GetFOMSShelf(std::int64_t number)
{
    return GetShelf<TShelfFOMS>(number);
}

TShelfFACT& TRack::GetFACTShelf(std::int64_t number)
{
    return GetShelf<TShelfFACT>(number);
}

TShelfOFTP3F& TRack::GetOFTP3FShelf(std::int64_t number)
{
    return GetShelf<TShelfOFTP3F>(number);
}

TShelfOFTP4F& TRack::GetOFTP4FShelf(std::int64_t number)
{
    return GetShelf<TShelfOFTP4F>(number);
}

void TRack::Draw(TWorksheet& sheet, int column) const
{
    const TBlock frame{FrameTop, column, FrameTop + FrameRows - 1, column + FrameColumns - 1};
    const TBlock headerRect = frame.Rows(0, 4), between = frame.Rows(5, 108), footerRect = frame.Rows(109, 113);
    DrawPanel(sheet, headerRect, {Name, 18, true, Silver});
    DrawPanel(sheet, footerRect, {"", 18, true, Silver});
    for (const int edge : {0, 38})
        DrawPanel(sheet, between.Columns(edge, edge), {.Fill = Silver});
    // These borders must come before the shelves, which are drawn over the same columns, and so
    // remain visible in the gaps.
    for (const int rail : {1, 37})
        sheet.Restyle(between.Columns(rail, rail), [](TCellFormat& format) { format.Bordered = true; });

    const TBlock innerRect = between.Columns(1, 37);
    // Rows count from below the header. A drawer shelf takes rows 2 to 25, its slack shelf 28 to
    // 31, and the next shelf starts at 34.
    for (int row = ShelfGap; const auto& shelf : Shelves) {
        shelf->Draw(sheet, innerRect.Rows(row, row + shelf->Height() - 1));
        row += shelf->Height() + ShelfGap;
    }
}

TRack* TRackList::FindRack(const std::string& name)
{
    const auto found = std::ranges::find(Racks, name, &TRack::Name);
    return found == Racks.end() ? nullptr : &*found;
}

TRack& TRackList::AddRack(TNodeRoute route, const std::string& name)
{
    TRack* rack = FindRack(name);
    // A known rack keeps the route it was added with. Adding to the end of a deque leaves
    // references to the other racks valid.
    return rack ? *rack : Racks.emplace_back(route, name);
}

TStatus TRackList::WriteRouteSheets(TWorkbook& workbook) const
{
    for (const TNodeRoute route : {nrA, nrB, nrAB}) {
        for (int column = FirstRackColumn; const TRack& rack : Racks) {
            if (rack.Route != route)
                continue;
            // Fetched only once a rack of the route turns up, so a route without racks gets no
            // sheet.
            const TResult<TWorksheet*> sheet = GetRouteSheet(workbook, route);
            if (!sheet)
                return sheet.Failure();
            rack.Draw(**sheet, column);
            column += ColumnsPerRack;
        }
    }
    return {};
}
