/*
 * Turns a workbook into the bytes of a chosen spreadsheet format, writes them to a path and
 * reports in plain sentences what the format could not keep. FileFormats holds the writer and the
 * limits of each format, and the other functions take them from there. SaveWorkbook checks the
 * sizes, picks the sheets, fits the row heights, runs the writer and, once the file is written,
 * gathers the remarks. TextLosses looks up the fitted rows, so the fitting has to come before it.
 */
#include "platform/sheet/SaveWorkbook.h"

#include "platform/base/Files.h"
#include "platform/sheet/ExcelStyle.h"
#include "platform/sheet/Writers.h"

namespace {

struct TFileFormat {
    const char* Name;
    TResult<std::string> (*Write)(const TSheetsToWrite&);
    // The largest counts that still fit.
    int Rows, Columns;
    TTextLimits Texts;
    std::optional<double> TallestRow; // none where the file does not bind its reader to a height
    bool Merges = true;
    bool OneSheet = false;
    std::vector<TLoss> (*Losses)(const TSheetsToWrite&) = nullptr; // of the formatting, beyond merges

    bool Holds(const TWorksheet& sheet) const { return sheet.RowCount() <= Rows && sheet.ColumnCount() <= Columns; }
};

// No count of rows or columns exceeds this, so Holds never refuses a sheet for a format with these
// limits.
constexpr int Any = std::numeric_limits<int>::max();

// By TSheetFileFormat.
constexpr TFileFormat FileFormats[] = {
    {"xlsx", WriteXlsx, 1'048'576, 16'384, {TCharacters::Xml, 32'767}, TallestExcelRow},
    {"Excel 97-2003", WriteBiff8, 65'536, 256, {TCharacters::Any, 32'767}, TallestExcelRow},
    {"Excel 5", WriteBiff5, 16'384, 256, {TCharacters::Western, 255}, TallestExcelRow, false},
    {"Excel 2.1", WriteBiff2, 16'384, 256, {TCharacters::Western, 255}, TallestExcelRow, false, true, Biff2Losses},
    {"ods", WriteOds, 1'048'576, 16'384, {TCharacters::Xml}, TallestRow},
    {"CSV", WriteCsv, Any, Any, {.Untyped = true}, {}, false, true},
    {"wiki table", WriteWikiTables, Any, Any, {TCharacters::Xml}},
};

// The book points into the workbook, which has to outlive it. Only a one-sheet format looks at
// shownSheet; if that matches no sheet, the list stays empty.
TSheetsToWrite SheetsToWrite(const TWorkbook& workbook, int shownSheet, const TFileFormat& format)
{
    TSheetsToWrite book{{}, workbook.Formats(), format.Texts};
    for (int index = 0; index < workbook.SheetCount(); ++index) {
        if (!format.OneSheet || index == shownSheet)
            book.Sheets.push_back(&workbook.Sheet(index));
    }
    return book;
}

void FitRows(TSheetsToWrite& book, const TFileFormat& format)
{
    // book.Rows then stays empty, which TextLosses allows for by the same test.
    if (!format.TallestRow)
        return;
    for (const TWorksheet* sheet : book.Sheets)
        book.Rows[sheet] = FitRows(*sheet, {*format.TallestRow, format.Merges, format.Texts.Length});
}

std::vector<TLoss> TextLosses(const TSheetsToWrite& book, const TFileFormat& format)
{
    TLoss shortened{fmt::format("Texts were shortened to the {} characters that a cell of the {} format holds",
                                format.Texts.Length, format.Name)};
    TLoss replaced{fmt::format("Characters that the {} format lacks were replaced", format.Name)};
    TLoss guarded{"Texts that would be taken for formulas got an apostrophe in front"};
    TLoss cutOff{fmt::format("Texts may show only in part, as no row of the {} format is high enough", format.Name)};
    // The place comes as a function, so that its text need not be built for a cell that loses
    // nothing.
    const auto check = [&](const std::string& text, auto place) {
        const TFittedText fitted = FitText(text, format.Texts);
        shortened.NoteIf(fitted.Shortened, place);
        replaced.NoteIf(fitted.Replaced, place);
        guarded.NoteIf(fitted.Guarded, place);
    };
    for (const TWorksheet* sheet : book.Sheets) {
        if (!format.OneSheet)
            check(sheet->Name, [&] { return fmt::format("the name of sheet \"{}\"", sheet->Name); });
        for (int row = 0; row < sheet->RowCount(); ++row) {
            for (int column = 0; column < sheet->RowLength(row); ++column) {
                if (const auto* text = std::get_if<std::string>(&sheet->Value(row, column)))
                    check(*text, [&] { return CellName(*sheet, row, column); });
            }
        }
        // Rows has no entry for the sheet in this case, and at() would throw.
        if (!format.TallestRow)
            continue;
        for (const TBlock& block : book.Rows.at(sheet).CutOff)
            cutOff.NoteIf(true, [&] { return CellName(*sheet, block.Top, block.Left); });
    }

    // The order here is that of the remarks; Remarks drops the losses with a count of 0.
    return {shortened, replaced, guarded, cutOff};
}

} // namespace

std::string CellName(const TWorksheet& sheet, int row, int column)
{
    // Rows count from 0 in the code and from 1 in the name.
    return fmt::format("cell {}{} of sheet \"{}\"", ColumnName(column), row + 1, sheet.Name);
}

TTexts Remarks(const std::vector<TLoss>& losses)
{
    TTexts remarks;
    for (const TLoss& loss : losses) {
        if (loss.Count > 0) {
            // With a count of 3, the first place is named and followed by "and 2 more"; a count of
            // 1 has no such tail.
            remarks.push_back(fmt::format("{}: in {}{}.", loss.What, loss.FirstPlace,
                                          loss.Count > 1 ? fmt::format(" and {} more", loss.Count - 1) : ""));
        }
    }
    return remarks;
}

TStatus CheckFits(const TWorkbook& workbook, int shownSheet, TSheetFileFormat format)
{
    const TFileFormat& file = FileFormats[format];
    const TSheetsToWrite book = SheetsToWrite(workbook, shownSheet, file);
    if (book.Sheets.empty())
        return Refused("There is no sheet to save.");
    for (const TWorksheet* sheet : book.Sheets) {
        if (file.Holds(*sheet))
            continue;
        // A sheet too large both ways is reported for its columns alone. With 300 columns and
        // 70,000 rows, the message for Excel 97-2003 sets 300 against 256, and the advice follows
        // because xlsx holds the sheet. The xlsx test serves for ods too, whose limits are the
        // same.
        const bool tooWide = sheet->ColumnCount() > file.Columns;
        return Refused(fmt::format("Sheet \"{}\" has {} {}, and the {} format holds only {}.{}", sheet->Name,
                                   tooWide ? sheet->ColumnCount() : sheet->RowCount(), tooWide ? "columns" : "rows",
                                   file.Name, tooWide ? file.Columns : file.Rows,
                                   FileFormats[sfOOXML].Holds(*sheet) ? " Save it as xlsx or ods instead." : ""));
    }
    return {};
}

TResult<TTexts> SaveWorkbook(const TWorkbook& workbook, int shownSheet, TSheetFileFormat format, const QString& path)
{
    // Past this check the book has at least one sheet, which Sheets[0] below relies on.
    if (const TStatus fits = CheckFits(workbook, shownSheet, format); !fits)
        return fits.Failure();
    const TFileFormat& file = FileFormats[format];
    TSheetsToWrite book = SheetsToWrite(workbook, shownSheet, file);
    FitRows(book, file);
    // The whole content is made before the file is touched, so a writer that fails leaves the path
    // as it was.
    const TResult<std::string> content = file.Write(book);
    if (!content)
        return content.Failure();
    if (const TStatus written = WriteWholeFile(path, *content); !written)
        return written.Failure();

    TTexts remarks;
    if (file.OneSheet && workbook.SheetCount() > 1) {
        remarks.push_back(
            fmt::format("The {} format holds one sheet, so only \"{}\" was saved.", file.Name, book.Sheets[0]->Name));
    }
    const auto hasMerges = [](const TWorksheet* sheet) { return !sheet->Merges().empty(); };
    if (!file.Merges && std::ranges::any_of(book.Sheets, hasMerges)) {
        remarks.push_back(
            fmt::format("The {} format cannot merge cells, so merged cells were saved as single ones.", file.Name));
    }
    if (file.Losses)
        std::ranges::move(Remarks(file.Losses(book)), std::back_inserter(remarks));
    std::ranges::move(Remarks(TextLosses(book, file)), std::back_inserter(remarks));
    return remarks;
}
