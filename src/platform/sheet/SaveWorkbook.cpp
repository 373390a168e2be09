#include "platform/sheet/SaveWorkbook.h"

#include "platform/base/Files.h"
#include "platform/sheet/Writers.h"

namespace {

struct TFileFormat {
    const char* Name;
    TResult<std::string> (*Write)(const TSheetsToWrite&);
    int Rows, Columns;
    TTextLimits Texts;
    bool OneSheet = false;

    bool Holds(const TWorksheet& sheet) const { return sheet.RowCount() <= Rows && sheet.ColumnCount() <= Columns; }
};

constexpr int Any = std::numeric_limits<int>::max();

// By TSheetFileFormat.
constexpr TFileFormat FileFormats[] = {
    {"xlsx", WriteXlsx, 1'048'576, 16'384, {TCharacters::Xml, 32'767}},
    {"Excel 97-2003", WriteBiff8, 65'536, 256, {TCharacters::Any, 32'767}},
    {"Excel 5", WriteBiff5, 16'384, 256, {TCharacters::Western, 255}},
    {"Excel 2.1", WriteBiff2, 16'384, 256, {TCharacters::Western, 255}, true},
    {"ods", WriteOds, 1'048'576, 16'384, {TCharacters::Xml}},
    {"CSV", WriteCsv, Any, Any, {.Untyped = true}, true},
    {"wiki table", WriteWikiTables, Any, Any, {TCharacters::Xml}},
};

TSheetsToWrite SheetsToWrite(const TWorkbook& workbook, int shownSheet, const TFileFormat& format)
{
    TSheetsToWrite book{{}, workbook.Formats(), format.Texts};
    for (int index = 0; index < workbook.SheetCount(); ++index) {
        if (!format.OneSheet || index == shownSheet)
            book.Sheets.push_back(&workbook.Sheet(index));
    }
    return book;
}

// One way in which texts come out other than they are.
struct TTextChange {
    bool TFittedText::*Happened;
    std::string What;
    int Count = 0;
    std::string FirstPlace;
};

TTexts DescribeTextChanges(const TSheetsToWrite& book, const TFileFormat& format)
{
    TTextChange changes[] = {
        {&TFittedText::Shortened,
         fmt::format("Texts were shortened to the {} characters that a cell of the {} format holds",
                     format.Texts.Length, format.Name)},
        {&TFittedText::Replaced, fmt::format("Characters that the {} format lacks were replaced", format.Name)},
        {&TFittedText::Guarded, "Texts that would be taken for formulas got an apostrophe in front"},
    };
    const auto check = [&](const std::string& text, auto place) {
        const TFittedText fitted = FitText(text, format.Texts);
        for (TTextChange& change : changes) {
            if (fitted.*change.Happened && change.Count++ == 0)
                change.FirstPlace = place();
        }
    };
    for (const TWorksheet* sheet : book.Sheets) {
        if (!format.OneSheet)
            check(sheet->Name, [&] { return fmt::format("the name of sheet \"{}\"", sheet->Name); });
        for (int row = 0; row < sheet->RowCount(); ++row) {
            for (int column = 0; column < sheet->RowLength(row); ++column) {
                if (const auto* text = std::get_if<std::string>(&sheet->Value(row, column))) {
                    check(*text, [&] {
                        return fmt::format("cell {}{} of sheet \"{}\"", ColumnName(column), row + 1, sheet->Name);
                    });
                }
            }
        }
    }

    TTexts remarks;
    for (const TTextChange& change : changes) {
        if (change.Count > 0) {
            remarks.push_back(fmt::format("{}: in {}{}.", change.What, change.FirstPlace,
                                          change.Count > 1 ? fmt::format(" and {} more", change.Count - 1) : ""));
        }
    }
    return remarks;
}

} // namespace

TStatus CheckFits(const TWorkbook& workbook, int shownSheet, TSheetFileFormat format)
{
    const TFileFormat& file = FileFormats[format];
    const TSheetsToWrite book = SheetsToWrite(workbook, shownSheet, file);
    if (book.Sheets.empty())
        return Refused("There is no sheet to save.");
    for (const TWorksheet* sheet : book.Sheets) {
        if (file.Holds(*sheet))
            continue;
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
    if (const TStatus fits = CheckFits(workbook, shownSheet, format); !fits)
        return fits.Failure();
    const TFileFormat& file = FileFormats[format];
    const TSheetsToWrite book = SheetsToWrite(workbook, shownSheet, file);
    const TResult<std::string> content = file.Write(book);
    if (!content)
        return content.Failure();
    if (const TStatus written = WriteWholeFile(path, *content); !written)
        return written.Failure();

    TTexts remarks = DescribeTextChanges(book, file);
    if (file.OneSheet && workbook.SheetCount() > 1) {
        remarks.insert(remarks.begin(), fmt::format("The {} format holds one sheet, so only \"{}\" was saved.",
                                                    file.Name, book.Sheets[0]->Name));
    }
    return remarks;
}
