// Excel 2.1: the bare records of one sheet. It has four fonts, borders and a grey shading, but no colours or merges.

#include "platform/sheet/Biff.h"

namespace {

enum TRecordID {
    Dimensions = 0x00,
    Blank = 0x01,
    Number = 0x03,
    Label = 0x04,
    Row = 0x08,
    BeginOfFile = 0x09,
    EndOfFile = 0x0A,
    NumberFormat = 0x1E,
    ColumnWidth = 0x24,
    DefaultRowHeight = 0x25,
    Font = 0x31,
    Window1 = 0x3D,
    Window2 = 0x3E,
    CodePage = 0x42,
    Style = 0x43,
    StyleIndex = 0x44,
};

constexpr size_t MostFonts = 4;
constexpr int Locked = 0x40;
constexpr int StyleInOwnRecord = 63; // a cell has six bits for its style

std::string CountedText(const std::string& bytes)
{
    return Fields(TByte{int(bytes.size())}, bytes);
}

// Once four are taken, the nearest of them serves.
int FontIndex(std::vector<TBiffFont>& fonts, const TBiffFont& font)
{
    if (fonts.size() < MostFonts)
        return PlaceIn(fonts, font);
    const auto distance = [&](const TBiffFont& other) {
        return std::abs(other.Size - font.Size) + (other.Bold != font.Bold ? 100 : 0);
    };
    return int(std::ranges::min_element(fonts, {}, distance) - fonts.begin());
}

// The one fill that the format has, a grey shading, stands for every shade of grey.
bool Shaded(const std::optional<TColour>& fill)
{
    return fill && *fill == (*fill & 0xFF) * 0x010101;
}

// Nothing wraps here, so a wide or long text must begin at the left and run on to the right.
int LookFlags(const TExcelStyle& style, bool longText)
{
    const bool grey = Shaded(style.Format.Fill);
    const bool centred = style.Format.Centred && !style.UnderWideText && !longText;
    return (centred ? 2 : 0) | style.Left << 3 | style.Right << 4 | style.Top << 5 | style.Bottom << 6 | grey << 7;
}

} // namespace

TResult<std::string> WriteBiff2(const TSheetsToWrite& book)
{
    const TWorksheet& sheet = *book.Sheets[0];
    const TSizes& heights = book.RowHeights(sheet);
    std::vector<TBiffFont> fonts = {FontOf({})};
    // Font and look. Some readers give unused cells style 15, as the later versions do.
    std::vector<std::pair<int, int>> styles(16);

    std::string cells;
    ForEachUsedCell(sheet, [&](int row, int column, const TCellValue& value) {
        const TExcelStyle style = StyleOf(sheet, row, column);
        const int font = std::holds_alternative<std::monostate>(value) ? 0 : FontIndex(fonts, FontOf(style.Format));
        const int look = LookFlags(style, WrappedLineCount(sheet, {row, column, row, column}, book.Limits.Length) > 1);
        const int index = PlaceIn(styles, {font, look});
        if (index >= StyleInOwnRecord)
            PutRecord(cells, StyleIndex, index);
        const std::string head =
            Fields(row, column, TByte{std::min(index, StyleInOwnRecord) | Locked}, TByte{font << 6}, TByte{look});
        if (const auto* text = std::get_if<std::string>(&value))
            PutRecord(cells, Label, head, CountedText(WesternBytes(book.Fitted(*text))));
        else if (const auto* number = std::get_if<double>(&value))
            PutRecord(cells, Number, head, *number);
        else
            PutRecord(cells, Blank, head);
    });

    std::string out;
    PutRecord(out, BeginOfFile, 2, 0x10);
    PutRecord(out, CodePage, WesternCodePage);
    PutRecord(out, DefaultRowHeight, HeightField(heights.Default));
    fonts.resize(MostFonts, FontOf({}));
    for (const TBiffFont& font : fonts)
        PutRecord(out, Font, font.Size * 20, int(font.Bold), CountedText(SheetFontName));
    PutRecord(out, NumberFormat, CountedText("General"));
    for (const auto& [font, look] : styles)
        PutRecord(out, Style, TByte{font}, TByte{0}, TByte{Locked}, TByte{look});
    for (int column = 0; column < sheet.ColumnCount(); ++column)
        PutRecord(out, ColumnWidth, TByte{column}, TByte{column}, WidthField(sheet.ColumnWidths.Of(column)));
    PutRecord(out, Dimensions, 0, sheet.RowCount(), 0, sheet.ColumnCount());
    for (int row = 0; row < sheet.RowCount(); ++row)
        PutRecord(out, Row, row, 0, sheet.RowLength(row), HeightField(heights.Of(row)), 0, TByte{0}, 0);
    out += cells;
    PutRecord(out, Window1, 0, 0, 16000, 10000, TByte{0});
    // Formulas, grid lines, headers, frozen panes, zeros; the first cell on show; the grid's colour is automatic.
    PutRecord(out, Window2, TByte{0}, TByte{sheet.ShowGridLines}, TByte{1}, TByte{0}, TByte{1}, 0, 0, TByte{1},
              TLong{0});
    PutRecord(out, EndOfFile);
    return out;
}

// Cells are seen in the writer's order, so that the same four fonts are taken.
std::vector<TLoss> Biff2Losses(const TSheetsToWrite& book)
{
    const TWorksheet& sheet = *book.Sheets[0];
    std::vector<TBiffFont> fonts = {FontOf({})};
    TLoss colours{"The Excel 2.1 format has no colours but a grey shading, so cells were saved without their colours"};
    TLoss sizes{"The Excel 2.1 format has four fonts, so texts in other sizes were saved in the nearest size"};
    ForEachUsedCell(sheet, [&](int row, int column, const TCellValue& value) {
        const TCellFormat& format = sheet.Format(row, column);
        const auto place = [&] { return CellName(sheet, row, column); };
        colours.NoteIf(format.Fill && !Shaded(format.Fill) && sheet.BlockAt(row, column).StartsAt(row, column), place);
        if (!std::holds_alternative<std::monostate>(value)) {
            const TBiffFont font = FontOf(format);
            sizes.NoteIf(fonts[size_t(FontIndex(fonts, font))] != font, place);
        }
    });
    return {colours, sizes};
}
