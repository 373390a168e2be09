/*
 * Each shelf draws itself into the block that its rack gives it, by cutting the block into panels
 * at fixed columns and rows and passing them to DrawPanel, which does the writing to the sheet.
 * Labels and face plates must be set before Draw, which only reads them. Drawers and face plates
 * are numbered from 1, and a number out of range comes back as a refusal that leaves the shelf as
 * it was.
 */
#include "outputs/workbook/WB.Rack.Shelves.h"

namespace {

// The three blocks share out the 37 inner columns as 4, 29 and 4.
TBlock LeftBlock(const TBlock& shelf)
{
    return shelf.Columns(0, 3);
}

TBlock MiddleBlock(const TBlock& shelf)
{
    return shelf.Columns(4, 32);
}

TBlock RightBlock(const TBlock& shelf)
{
    return shelf.Columns(33, 36);
}

// No colour means that DrawPanel leaves the fill of the cells alone.
std::optional<TColour> YellowIf(bool occupied)
{
    return occupied ? std::optional(Yellow) : std::nullopt;
}

// The message is a clause for the caller's sentence, such as "there is no drawer 13, only drawers
// 1 to 12". The count is cast to signed, so that a negative number is not taken for a huge one.
TStatus CheckNumber(std::int64_t number, size_t count, std::string_view what)
{
    if (number >= 1 && number <= std::int64_t(count))
        return {};
    return Refused(fmt::format("there is no {0} {1}, only {0}s 1 to {2}", what, number, count));
}

// Of the 27 columns the label has 24 and the number 3. The even drawer lies just above its odd
// neighbour, which gets no number and no border of its own there.
void DrawDrawer(TWorksheet& sheet, const TBlock& bounds, int number, const TXDrawer& drawer)
{
    // Two neighbours look like one tray, which bears the even number.
    const bool even = number % 2 == 0;
    DrawPanel(sheet, bounds.Columns(24, 26),
              even ? TPanel{fmt::sprintf("D%d", number), 10, true} : TPanel{.Bordered = false});

    // One label takes the full width. Two share it, 12 columns each.
    if (drawer.Label2.empty()) {
        DrawPanel(sheet, bounds.Columns(0, 23),
                  {drawer.Label1, 9, false, YellowIf(!Trimmed(drawer.Label1).empty()), even});
        return;
    }
    const auto half = [](const std::string& label) {
        return Trimmed(label).empty() ? TPanel() : TPanel{label, 8, false, Yellow};
    };
    DrawPanel(sheet, bounds.Columns(0, 11), half(drawer.Label1));
    DrawPanel(sheet, bounds.Columns(12, 23), half(drawer.Label2));
}

} // namespace

// The fill goes to the whole block, border and font only to its top left cell. A border that is
// already there stays even if the panel has none, and a font size of 0 leaves the font as it is.
void DrawPanel(TWorksheet& sheet, const TBlock& block, const TPanel& panel)
{
    sheet.Merge(block);
    sheet.WriteText(block.Top, block.Left, panel.Text);
    if (panel.Fill)
        sheet.Restyle(block, [&](TCellFormat& format) { format.Fill = panel.Fill; });
    sheet.Restyle(block.TopLeft(), [&](TCellFormat& format) {
        format.Bordered = format.Bordered || panel.Bordered;
        if (panel.FontSize > 0) {
            format.FontSize = panel.FontSize;
            format.Bold = panel.Bold;
            format.Centred = format.Wrapped = true;
        }
    });
}

TStatus TShelf12Drawer::AddDrawerLabel(std::int64_t number, const std::string& text)
{
    if (TStatus exists = CheckNumber(number, Drawers.size(), "drawer"); !exists)
        return exists;
    // The first label stays and each further one overwrites the second: after "F1-12", "F13-24"
    // and "F25-36" the drawer shows the first and the third.
    TXDrawer& drawer = Drawers[size_t(number - 1)];
    (drawer.Label1.empty() ? drawer.Label1 : drawer.Label2) = text;
    return {};
}

void TShelf12Drawer::Draw(TWorksheet& sheet, const TBlock& bounds) const
{
    const TPanel corner{"", 14, true, Silver}, rail{.Fill = Silver};
    DrawPanel(sheet, LeftBlock(bounds).Rows(0, 6), corner);
    DrawPanel(sheet, LeftBlock(bounds).Rows(17, 23), corner);
    DrawPanel(sheet, RightBlock(bounds).Rows(0, 6), NumberPanel(Silver));
    DrawPanel(sheet, RightBlock(bounds).Rows(17, 23), corner);
    DrawPanel(sheet, bounds.Columns(4, 4), rail);
    DrawPanel(sheet, bounds.Columns(32, 32), rail);
    for (int number = 1; const TXDrawer& drawer : Drawers) {
        // Each drawer is two rows high, so drawer 1 has rows 22 and 23 and drawer 12 rows 0 and 1.
        // The row is worked out ahead of the call below, which also steps the number on.
        const int top = Height() - 2 * number;
        DrawDrawer(sheet, bounds.Columns(5, 31).Rows(top, top + 1), number++, drawer);
    }
}

void TShelfSlack::Draw(TWorksheet& sheet, const TBlock& bounds) const
{
    DrawPanel(sheet, LeftBlock(bounds), {"", 12, true, Silver});
    DrawPanel(sheet, MiddleBlock(bounds), {"Slack Shelf", 14, true, Silver});
    DrawPanel(sheet, RightBlock(bounds), NumberPanel(Silver));
}

void TCableShelf::Draw(TWorksheet& sheet, const TBlock& bounds) const
{
    DrawPanel(sheet, LeftBlock(bounds), {ShelfTypeCaptions[ShelfType], 12, true});
    DrawPanel(sheet, MiddleBlock(bounds).Rows(0, 1), {CableName, 12, true, Yellow});
    DrawPanel(sheet, MiddleBlock(bounds).Rows(2, 3), {CableLabel, 8, false, Yellow});
    DrawPanel(sheet, RightBlock(bounds), NumberPanel());
}

TStatus TFacePlateShelf::SetFacePlate(std::int64_t number, TFacePlate plate)
{
    if (TStatus exists = CheckNumber(number, FacePlates.size(), "face plate"); !exists)
        return exists;
    FacePlates[size_t(number - 1)] = std::move(plate);
    return {};
}

void TFacePlateShelf::Draw(TWorksheet& sheet, const TBlock& bounds) const
{
    const int columns = bounds.ColumnCount();
    // What the plates and the single columns between them leave is halved for the side blocks.
    // Three plates of 9 columns give (38 - 30) / 2 = 4, four of 7 give (38 - 32) / 2 = 3.
    const int side = (columns + 1 - int(FacePlates.size()) * (FPlateColumns + 1)) / 2;
    DrawPanel(sheet, bounds.Columns(0, side - 1), {"", 14, true});
    DrawPanel(sheet, bounds.Columns(columns - side, columns - 1), NumberPanel());
    for (int left = side; const TFacePlate& plate : FacePlates) {
        // The column between two plates is a panel too, drawn from the second plate on.
        if (left > side)
            DrawPanel(sheet, bounds.Columns(left - 1, left - 1), {});
        const TBlock block = bounds.Columns(left, left + FPlateColumns - 1);
        DrawPanel(sheet, block.Rows(0, 1), {plate.CableName, 10, true, YellowIf(!plate.CableName.empty())});
        DrawPanel(sheet, block.Rows(2, 3), {plate.NodeType, 8, false, YellowIf(!plate.NodeType.empty()), false});
        DrawPanel(sheet, block.Rows(4, 5), {plate.CableLabel, 8, false, YellowIf(!plate.CableLabel.empty()), false});
        left += FPlateColumns + 1;
    }
}
