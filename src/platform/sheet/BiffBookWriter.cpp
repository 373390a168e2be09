// Excel 5 (BIFF5) and Excel 97-2003 (BIFF8): the workbook's own records, then each sheet's, in a compound file.
// BIFF8 adds Unicode, a table of shared texts, and merged cells.

#include "platform/base/Text.h"
#include "platform/sheet/Biff.h"
#include "platform/sheet/Containers.h"

#include <QSet>

#include <span>
#include <unordered_map>

namespace {

enum TRecordID {
    EndOfFile = 0x000A,
    Font = 0x0031,
    Continue = 0x003C,
    Window1 = 0x003D,
    CodePage = 0x0042,
    ColumnInfo = 0x007D,
    SheetEntry = 0x0085,
    Palette = 0x0092,
    Style = 0x00E0,
    MergedCells = 0x00E5,
    SharedTexts = 0x00FC,
    SharedLabel = 0x00FD,
    Dimensions = 0x0200,
    Blank = 0x0201,
    Number = 0x0203,
    Label = 0x0204,
    Row = 0x0208,
    DefaultRowHeight = 0x0225,
    Window2 = 0x023E,
    NamedStyle = 0x0293,
    BeginOfFile = 0x0809,
};

constexpr size_t LongestRecord = 8224;
// A merge takes 8 bytes and the count 2, so a full record has 8,210 bytes and stays within
// LongestRecord.
constexpr size_t MergesPerRecord = 1026;
constexpr int FirstCellStyle = 15; // those before it are the parents that Excel expects
constexpr int FirstFont = 5;       // likewise; there is no font 4
constexpr int FirstColour = 8, PaletteSize = 56;
constexpr std::uint32_t Black = FirstColour, WindowText = 64, WindowBackground = 65;
constexpr int Utf16CodePage = 1200;
constexpr TByte Utf16{1};

// Each UTF-16 unit gives two bytes, the low one first, so callers halve the size to get the length
// they write.
std::string Utf16Bytes(const std::string& text)
{
    std::string bytes;
    for (const QChar unit : Qs(text))
        PutField(bytes, int(unit.unicode()));
    return bytes;
}

// BIFF8's table of texts. It runs on over Continue records, each of which restates the encoding of a text it splits.
class TSharedTexts {
public:
    // Gives equal texts one index but counts each use: "a", "b", "a" get 0, 1, 0, which makes
    // three uses of two texts. Put writes both counts, so it has to run after the last cell.
    std::uint32_t IndexOf(const std::string& text)
    {
        ++FUses;
        const auto [entry, isNew] = FIndexes.try_emplace(text, std::uint32_t(FIndexes.size()));
        if (isNew)
            Append(Utf16Bytes(text));
        return entry->second;
    }

    void Put(std::string& out) const
    {
        // The first record begins with CountsSize zero bytes that only reserve room. They are
        // dropped here, and the real counts go in their place.
        PutRecord(out, SharedTexts, TLong{FUses}, TLong{std::uint32_t(FIndexes.size())},
                  std::string_view(FRecords[0]).substr(CountsSize));
        for (size_t i = 1; i < FRecords.size(); ++i)
            PutRecord(out, Continue, FRecords[i]);
    }

private:
    static constexpr size_t CountsSize = 8;

    size_t Room() const { return LongestRecord - FRecords.back().size(); }

    // Writes the length once, then as much of the text as fits. What is left goes on in new
    // records, which begin with the encoding byte again.
    void Append(std::string_view units)
    {
        // Seven bytes are two for the length, one for the encoding and up to four for a surrogate
        // pair. With less room the text starts a new record.
        if (Room() < 7) // its length, its encoding and its first character stay together
            FRecords.emplace_back();
        PutField(FRecords.back(), int(units.size() / 2));
        for (;; FRecords.emplace_back()) {
            PutField(FRecords.back(), Utf16);
            // Rounded down to whole units. With 10 bytes of room, the length and the encoding
            // leave 7, so 6 bytes or three units go in.
            size_t size = std::min(units.size(), Room() / 2 * 2);
            // The last byte is the high half of its unit, and 0xD8 to 0xDB there marks the first
            // half of a pair. An empty text fails the first test, so nothing before its start is
            // read.
            if (size < units.size() && (units[size - 1] & 0xFC) == 0xD8) // so do the halves of a surrogate pair
                size -= 2;
            FRecords.back() += units.substr(0, size);
            units.remove_prefix(size);
            if (units.empty())
                return;
        }
    }

    std::unordered_map<std::string, std::uint32_t> FIndexes;
    std::uint32_t FUses = 0;
    // The reserved bytes make Room count the first record at its full size.
    TTexts FRecords = {std::string(CountsSize, '\0')};
};

class TBiffBookWriter {
public:
    // Fonts and colours are gathered from the formats before anything is written. Write needs the
    // number of colours at once, and PutStyles writes the font records before the styles that look
    // the fonts up, so a font first met there would have no record.
    TBiffBookWriter(const TSheetsToWrite& book, bool biff8) : FBook(book), FBiff8(biff8)
    {
        for (const TCellFormat& format : book.Formats) {
            PlaceIn(FFonts, FontOf(format));
            if (format.Fill)
                PlaceIn(FColours, *format.Fill);
        }
    }

    // Good for one call, as PutSheet adds to the styles and to the uses of texts that the writer
    // keeps.
    TResult<std::string> Write()
    {
        // Black and white are in the list from the start, so 54 other colours fit.
        if (FColours.size() > PaletteSize)
            return Refused("The workbook has more colours than the format holds. Save it as xlsx or ods instead.");

        // The sheets come first, as they collect the styles and texts.
        std::string sheets;
        // Where each sheet begins, counted from the start of `sheets`; the true offsets are known
        // only once the records in front are.
        std::vector<size_t> starts;
        for (const TWorksheet* sheet : FBook.Sheets) {
            starts.push_back(sheets.size());
            PutSheet(sheets, *sheet);
        }

        std::string head, tail;
        PutBegin(head, 0x0005);
        PutRecord(head, CodePage, FBiff8 ? Utf16CodePage : WesternCodePage);
        PutRecord(head, Window1, 0, 0, 16000, 10000, 0x0038, 0, 0, 1, 600);
        PutStyles(head);
        if (FBiff8)
            FTexts.Put(tail);
        PutRecord(tail, EndOfFile);

        // The names are made once and kept, since this runs twice and both runs must give entries
        // of the same length.
        const auto sheetEntries = [&, names = SheetNames()](size_t offset) {
            std::string entries;
            for (size_t i = 0; i < names.size(); ++i)
                PutRecord(entries, SheetEntry, TLong{std::uint32_t(offset + starts[i])}, 0, ShortText(names[i]));
            return entries;
        };
        // An offset takes four bytes whatever its value, so entries made with offset 0 show how
        // long the real ones will be. With 1,000 bytes of head, 60 of entries and 40 of tail, a
        // sheet that starts at 500 is entered at 1,600.
        const size_t firstSheet = head.size() + sheetEntries(0).size() + tail.size();
        return CompoundFile(FBiff8 ? "Workbook" : "Book", head + sheetEntries(firstSheet) + tail + sheets);
    }

private:
    std::string ShortText(const std::string& text) const
    {
        // The length is a single byte and counts UTF-16 units in BIFF8 but bytes in BIFF5, so this
        // suits names, not cell texts.
        const std::string bytes = FBiff8 ? Utf16Bytes(text) : WesternBytes(text);
        return FBiff8 ? Fields(TByte{int(bytes.size() / 2)}, Utf16, bytes) : Fields(TByte{int(bytes.size())}, bytes);
    }

    // A name may hold no question mark, and names must still differ after characters were replaced.
    TTexts SheetNames() const
    {
        TTexts names;
        QSet<QString> taken;
        for (const TWorksheet* sheet : FBook.Sheets) {
            const QString fitted = Qs(FitText(sheet->Name, FBook.Limits, '_').Text);
            QString name = fitted;
            // Names that differ only in case count as equal. A second "Plan" becomes "Plan (2)".
            // Each try starts from `fitted`, cut so that the suffix stays within the longest name,
            // and not from the try before.
            for (int copy = 2; taken.contains(name.toCaseFolded()); ++copy) {
                const QString suffix = QString(" (%1)").arg(copy);
                name = fitted.left(TWorkbook::LongestSheetName - suffix.size()) + suffix;
            }
            taken.insert(name.toCaseFolded());
            names.push_back(name.toStdString());
        }
        return names;
    }

    // `kind` is 0x0005 for the workbook's own records and 0x0010 for a sheet's.
    void PutBegin(std::string& out, int kind) const
    {
        if (FBiff8)
            PutRecord(out, BeginOfFile, 0x0600, kind, 0x0DBB, 1996, TLong{0}, TLong{6});
        else
            PutRecord(out, BeginOfFile, 0x0500, kind, 0x096C, 1993);
    }

    void PutStyles(std::string& out)
    {
        // Four plain fonts take the numbers 0 to 3. As 4 is skipped, the fifth record is font 5,
        // and FFonts[i] goes by the number FirstFont + i.
        std::vector<TBiffFont> fonts(FirstFont - 1, FontOf({}));
        fonts.insert(fonts.end(), FFonts.begin(), FFonts.end());
        for (const TBiffFont& font : fonts) {
            PutRecord(out, Font, font.Size * 20, int(font.Bold), 0x7FFF, font.Bold ? 700 : 400, 0, TLong{0},
                      ShortText(SheetFontName));
        }
        for (int parent = 0; parent < FirstCellStyle; ++parent)
            PutRecord(out, Style, 0, 0, 0xFFF5, LookFields({}, parent == 0 ? 0 : 0xF4));
        // Written in the order of FStyles behind the 15 parents, so FStyles[i] is style
        // FirstCellStyle + i, the number that PutSheet has already put into the cells.
        for (const TExcelStyle& style : FStyles)
            PutRecord(out, Style, FirstFont + PlaceIn(FFonts, FontOf(style.Format)), 0, 0x0001,
                      LookFields(style, 0xF8));
        PutRecord(out, NamedStyle, 0x8000, TByte{0}, TByte{0xFF}); // "Normal"

        std::string colours;
        for (std::uint32_t i = 0; i < PaletteSize; ++i) {
            // The lowest two bits of `i` set the lowest byte in steps of 0x55, the next two the
            // middle byte, the rest the highest: 27 gives 0x55AAFF.
            const TColour spare = i % 4 * 0x55 | i / 4 % 4 * 0x5500 | i / 16 * 0x550000; // for the user to pick from
            PutField(colours, TLong{i < FColours.size() ? FColours[i] : spare});
        }
        PutRecord(out, Palette, PaletteSize, colours);
    }

    // Alignment, borders and fill. `ownParts` says which parts of the style are not its parent's.
    std::string LookFields(const TExcelStyle& style, int ownParts)
    {
        const TCellFormat& format = style.Format;
        constexpr int centre = 2, centreAcrossCells = 6, middle = 1 << 4, bottom = 2 << 4;
        // BIFF5 has no merged cells to centre in, so there a cell marked UnderWideText is centred
        // across cells: 6 | 16 makes 22, where plain centring is 2 | 16, or 18.
        const int centred = (style.UnderWideText && !FBiff8 ? centreAcrossCells : centre) | middle;
        const TByte alignment{(format.Centred ? centred : bottom) | format.Wrapped << 3};

        const std::uint32_t solid = format.Fill.has_value();
        // Two colour numbers of seven bits each, the background in the upper half. Without a fill
        // this is 64 | 65 << 7, or 8,384. The palette's numbers end at 63 and so fit.
        const std::uint32_t fill =
            (solid ? std::uint32_t(FirstColour + PlaceIn(FColours, *format.Fill)) : WindowText) | WindowBackground << 7;
        // A thin black line, at the bits where this version keeps the side's line and its colour.
        const auto side = [](bool drawn, int lineAt, int colourAt) {
            // For the left side in BIFF8, with the line at bit 0 and the colour at bit 16, this
            // gives 1 | 8 << 16, or 0x80001.
            return drawn ? 1u << lineAt | Black << colourAt : 0u;
        };
        if (!FBiff8) {
            return Fields(alignment, TByte{ownParts}, TLong{fill | solid << 16 | side(style.Bottom, 22, 25)},
                          TLong{side(style.Top, 0, 9) | side(style.Left, 3, 16) | side(style.Right, 6, 23)});
        }
        // BIFF8 keeps the lines of all four sides in this field, but the colours of top and bottom
        // in the next one. `side` sets both in one field, so it serves left and right only.
        const std::uint32_t lines =
            side(style.Left, 0, 16) | side(style.Right, 4, 23) | std::uint32_t(style.Top << 8 | style.Bottom << 12);
        return Fields(alignment, 0, TByte{ownParts}, TLong{lines},
                      TLong{(style.Top ? Black : 0) | (style.Bottom ? Black << 7 : 0) | solid << 26}, int(fill));
    }

    void PutSheet(std::string& out, const TWorksheet& sheet)
    {
        constexpr int fixedDefault = 0x0001, fixedRow = 0x0140;
        const TSizes& heights = FBook.RowHeights(sheet);
        PutBegin(out, 0x0010);
        PutRecord(out, DefaultRowHeight, fixedDefault, HeightField(heights.Default));
        for (int column = 0; column < sheet.ColumnCount(); ++column)
            PutRecord(out, ColumnInfo, column, column, WidthField(sheet.ColumnWidths.Of(column)), FirstCellStyle, 0, 0);
        // BIFF8 takes the rows as 32 bits. In 16 bits a count of 65,536 would be written as 0.
        if (FBiff8)
            PutRecord(out, Dimensions, TLong{0}, TLong{std::uint32_t(sheet.RowCount())}, 0, sheet.ColumnCount(), 0);
        else
            PutRecord(out, Dimensions, 0, sheet.RowCount(), 0, sheet.ColumnCount(), 0);
        for (int row = 0; row < sheet.RowCount(); ++row) {
            PutRecord(out, Row, row, 0, sheet.RowLength(row), HeightField(heights.Of(row)), TLong{0}, fixedRow,
                      FirstCellStyle);
        }
        // Cells of the same look share a style, and a new look is added to the list. The third
        // entry of FStyles is style 17.
        ForEachUsedCell(sheet, [&](int row, int column, const TCellValue& value) {
            PutCell(out, Fields(row, column, FirstCellStyle + PlaceIn(FStyles, StyleOf(sheet, row, column))), value);
        });

        constexpr int usualView = 0x00B4, gridLines = 0x0002, onShow = 0x0600;
        // Only the first sheet is marked as on show.
        const int view = usualView | (sheet.ShowGridLines ? gridLines : 0) | (&sheet == FBook.Sheets[0] ? onShow : 0);
        if (FBiff8) {
            PutRecord(out, Window2, view, 0, 0, TLong{WindowText}, 0, 0, TLong{0});
            PutMerges(out, sheet.Merges());
        } else {
            PutRecord(out, Window2, view, 0, 0, TLong{0});
        }
        PutRecord(out, EndOfFile);
    }

    void PutCell(std::string& out, const std::string& head, const TCellValue& value)
    {
        const auto* text = std::get_if<std::string>(&value);
        if (const auto* number = std::get_if<double>(&value)) {
            PutRecord(out, Number, head, *number);
        } else if (!text) {
            PutRecord(out, Blank, head);
        } else if (FBiff8) {
            // The text is fitted before it is looked up, so texts that become equal by fitting
            // share one entry.
            PutRecord(out, SharedLabel, head, TLong{FTexts.IndexOf(FBook.Fitted(*text))});
        } else {
            const std::string bytes = WesternBytes(FBook.Fitted(*text));
            PutRecord(out, Label, head, int(bytes.size()), bytes);
        }
    }

    static void PutMerges(std::string& out, const std::vector<TBlock>& merges)
    {
        // 2,000 merges make records of 1,026 and 974; without merges no record is written.
        for (size_t first = 0; first < merges.size(); first += MergesPerRecord) {
            const size_t count = std::min(MergesPerRecord, merges.size() - first);
            std::string blocks;
            for (const TBlock& block : std::span(merges).subspan(first, count))
                blocks += Fields(block.Top, block.Bottom, block.Left, block.Right);
            PutRecord(out, MergedCells, int(count), blocks);
        }
    }

    // Held by reference, so the book must outlive the writer.
    const TSheetsToWrite& FBook;
    bool FBiff8;
    std::vector<TBiffFont> FFonts;
    // Black must stay first: borders name it by the number FirstColour, which is the first place
    // in the palette.
    std::vector<TColour> FColours = {0x000000, 0xFFFFFF};
    // Starts with one default style, which becomes FirstCellStyle, the style that the column and
    // row records name.
    std::vector<TExcelStyle> FStyles{1};
    TSharedTexts FTexts;
};

} // namespace

TResult<std::string> WriteBiff8(const TSheetsToWrite& book)
{
    return TBiffBookWriter(book, true).Write();
}

TResult<std::string> WriteBiff5(const TSheetsToWrite& book)
{
    return TBiffBookWriter(book, false).Write();
}
