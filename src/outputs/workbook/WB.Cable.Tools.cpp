/*
 * Shapes the cable sheets: widths, headers, coloured fibre rows, notes and merged cells. Two
 * constant layouts feed one LayOut function, which must run before the port values are written
 * because it fills in numbers and captions that they may replace. Painting sets a cell's whole
 * format, so wide blocks are painted first and narrower ones over them.
 */
#include "outputs/workbook/WB.Cable.Tools.h"

namespace {

constexpr TColour Grey = 0xE0E0E0, Salmon = 0x7AA0FF, Green = 0xC0DCC0, Blue = 0xF0CAA6, Cream = 0xF0FBFF;

// A block gives its top row, left column, bottom row and right column. {1, 4, 1, 5} is one row
// high and covers columns 4 and 5.
struct THeader {
    const char* Text;
    TBlock Block;
};

// The number of widths sets the width of the sheet: the title, the head and the fibre rows all run
// to the last of these columns.
struct TCableLayout {
    std::vector<double> ColumnWidths;
    std::vector<int> TallRows;
    std::vector<int> NumberedColumns;
    std::vector<THeader> Headers;
};

const TCableLayout OSPLayout = {
    .ColumnWidths = {30, 65, 75, 30, 75, 75, 250, 90, 90, 250, 250},
    .TallRows = {0},
    .NumberedColumns = {0},
    .Headers = {{"No.", {1, 0, 2, 0}},
                {"Term", {1, 1, 2, 1}},
                {"Row/Rack", {1, 2, 2, 2}},
                {"Pos", {1, 3, 2, 3}},
                {"Other End", {1, 4, 1, 5}},
                {"STAC", {2, 4, 2, 4}},
                {"Distance", {2, 5, 2, 5}},
                {"Traffic", {1, 6, 2, 6}},
                {"Date Modified", {1, 7, 2, 7}},
                {"Varnex Info Corrected", {1, 8, 2, 8}},
                {"Patched To", {1, 9, 2, 9}},
                {"Comment", {1, 10, 2, 10}}},
};

// Columns 4 and 9 are the positions of the two sides, numbered here until the ports are written
// over them. The side headings and the shelf and face plate captions are likewise defaults that
// the first port may replace.
const TCableLayout IFCLayout = {
    .ColumnWidths = {50, 50, 70, 50, 50, 50, 50, 70, 50, 50, 50, 80, 200, 200},
    .TallRows = {0, 2},
    .NumberedColumns = {0, 4, 9},
    .Headers = {{"Fibre", {1, 0, 2, 0}},
                {"3M Side Termination", {1, 1, 1, 5}},
                {"Rack", {2, 1, 2, 1}},
                {"Shelf", {2, 2, 2, 2}},
                {"Face Plate", {2, 3, 2, 3}},
                {"Pos", {2, 4, 2, 4}},
                {"Term", {2, 5, 2, 5}},
                {"Equipment Side Termination", {1, 6, 1, 11}},
                {"Rack", {2, 6, 2, 6}},
                {"Shelf", {2, 7, 2, 7}},
                {"Face Plate", {2, 8, 2, 8}},
                {"Pos", {2, 9, 2, 9}},
                {"Term", {2, 10, 2, 10}},
                {"Equipment", {2, 11, 2, 11}},
                {"Traffic", {1, 12, 2, 12}},
                {"Notes", {1, 13, 2, 13}}},
};

void Paint(TWorksheet& sheet, const TBlock& block, TCellFormat look)
{
    look.Centred = look.Bordered = true;
    // The old format is replaced, not added to, so anything the new look leaves unset is lost.
    sheet.Restyle(block, [&](TCellFormat& format) { format = look; });
}

void LayOut(TWorksheet& sheet, const TCableLayout& layout, int fibres)
{
    sheet.ShowGridLines = false;
    sheet.RowHeights.Default = 20;
    for (const int row : layout.TallRows)
        sheet.RowHeights.Custom[row] = 45;
    const int lastColumn = int(layout.ColumnWidths.size()) - 1;
    for (int column = 0; column <= lastColumn; ++column)
        sheet.ColumnWidths.Custom[column] = layout.ColumnWidths[size_t(column)];

    const TBlock head{0, 0, FirstFibreRow - 1, lastColumn};
    Paint(sheet, head, {.Bold = true, .Wrapped = true, .Fill = Grey});
    // Must follow the paint of the whole head, which would otherwise take the large font away
    // again.
    Paint(sheet, head.TopLeft(), {.FontSize = 24, .Bold = true, .Wrapped = true, .Fill = Grey});
    sheet.Merge(head.Rows(0, 0));
    for (const THeader& header : layout.Headers) {
        sheet.Merge(header.Block);
        sheet.WriteText(header.Block.Top, header.Block.Left, header.Text);
    }

    // 24 fibres fill rows 3 to 26. With none, the bottom is row 2, above the top, so the block
    // holds no rows.
    const TBlock body{FirstFibreRow, 0, FirstFibreRow + fibres - 1, lastColumn};
    // The whole body turns blue first. The next three calls recolour columns 0 to 5, and the rest
    // stay blue.
    Paint(sheet, body, {.Wrapped = true, .Fill = Blue});
    Paint(sheet, body.Columns(0, 0), {.Wrapped = true, .Fill = Grey});
    Paint(sheet, body.Columns(1, 3), {.Wrapped = true, .Fill = Salmon});
    Paint(sheet, body.Columns(4, 5), {.Wrapped = true, .Fill = Green});
    for (int fibre = 0; fibre < fibres; ++fibre) {
        for (const int column : layout.NumberedColumns)
            sheet.WriteNumber(FirstFibreRow + fibre, column, fibre + 1);
    }
}

} // namespace

void LayOutOSPSheet(TWorksheet& sheet, int fibres)
{
    LayOut(sheet, OSPLayout, fibres);
}

void LayOutIFCSheet(TWorksheet& sheet, int fibres)
{
    LayOut(sheet, IFCLayout, fibres);
}

void WrapExtraRows(TWorksheet& sheet, int fibres)
{
    // With 24 fibres and 30 ports this covers rows 27 to 32. Only the wrapping changes, and the
    // rest of each format is kept.
    sheet.Restyle({FirstFibreRow + fibres, 0, sheet.RowCount() - 1, sheet.ColumnCount() - 1},
                  [](TCellFormat& format) { format.Wrapped = true; });
}

size_t LineCount(std::string_view text)
{
    size_t lines = 0;
    for (; !text.empty(); ++lines) {
        // Goes to the next break or, if there is none, to the last character, so that the line
        // below has something to remove. Without that the loop would not end.
        text.remove_prefix(std::min(text.find_first_of("\r\n"), text.size() - 1));
        // "\r\n" goes as one break, so "a\r\nb" counts 2 lines, while "\n\n" also counts 2.
        text.remove_prefix(text.starts_with("\r\n") ? 2 : 1);
    }
    return lines;
}

void WriteNotes(TWorksheet& sheet, const std::string& notes)
{
    if (notes.empty())
        return;
    // Rows count from 0, so RowCount() is the first free row, and one more leaves the gap. It is
    // read once, before the writes below add rows.
    const int row = sheet.RowCount() + 1;
    const auto write = [&](const TBlock& block, const std::string& text, const TCellFormat& look) {
        sheet.Merge(block);
        sheet.WriteText(block.Top, block.Left, text);
        Paint(sheet, block.TopLeft(), look);
    };
    write({row, 0, row, 1}, "Notes", {.Bold = true, .Fill = Grey});
    // The block is as many rows high as the notes have lines: three lines from row 30 fill rows 30
    // to 32.
    write({row, 2, row + int(LineCount(notes)) - 1, sheet.ColumnCount() - 1}, notes,
          {.Bold = true, .Wrapped = true, .Fill = Cream});
}

void MergeEqualRuns(TWorksheet& sheet, int column, int fibres)
{
    const int end = FirstFibreRow + fibres;
    // Each run starts just after the last one ended. For A, A, B in rows 3 to 5, the first pass
    // merges 3 and 4, and the next starts at 5.
    for (int first = FirstFibreRow, last = first; first < end; first = ++last) {
        const TCellValue& value = sheet.Value(first, column);
        // Empty cells are passed over one by one, so a stretch of them is not merged.
        if (std::holds_alternative<std::monostate>(value))
            continue;
        while (last + 1 < end && sheet.Value(last + 1, column) == value)
            ++last;
        sheet.Merge({first, column, last, column});
    }
}
