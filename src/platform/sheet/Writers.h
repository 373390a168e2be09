// The writers behind SaveWorkbook. Each gives the content of a file, for sheets that are known to fit its format.
#pragma once

#include "platform/base/Text.h"
#include "platform/sheet/RowFitting.h"
#include "platform/sheet/TextLimits.h"

struct TSheetsToWrite {
    std::vector<const TWorksheet*> Sheets; // at least one
    const TCellFormats& Formats;
    TTextLimits Limits;
    std::map<const TWorksheet*, TFittedRows> Rows;

    const TSizes& RowHeights(const TWorksheet& sheet) const { return Rows.at(&sheet).Heights; }
    std::string Fitted(const std::string& text) const { return FitText(text, Limits).Text; }
};

// Gives each cell that has a value or a format to `visit(row, column, value)`, row by row.
void ForEachUsedCell(const TWorksheet& sheet, auto visit)
{
    for (int row = 0; row < sheet.RowCount(); ++row) {
        for (int column = 0; column < sheet.RowLength(row); ++column) {
            const TCellValue& value = sheet.Value(row, column);
            if (!std::holds_alternative<std::monostate>(value) || sheet.FormatIndex(row, column) != 0)
                visit(row, column, value);
        }
    }
}

// One way in which a file comes out other than the workbook, with the first place where it does.
struct TLoss {
    std::string What;
    int Count = 0;
    std::string FirstPlace;

    void NoteIf(bool happened, auto place)
    {
        if (happened && Count++ == 0)
            FirstPlace = place();
    }
};

std::string CellName(const TWorksheet& sheet, int row, int column);
// A sentence for each loss that happened.
TTexts Remarks(const std::vector<TLoss>& losses);

TResult<std::string> WriteXlsx(const TSheetsToWrite& book);
TResult<std::string> WriteBiff8(const TSheetsToWrite& book);
TResult<std::string> WriteBiff5(const TSheetsToWrite& book);
TResult<std::string> WriteBiff2(const TSheetsToWrite& book);
// What Excel 2.1 cannot hold of the formatting.
std::vector<TLoss> Biff2Losses(const TSheetsToWrite& book);
TResult<std::string> WriteOds(const TSheetsToWrite& book);
TResult<std::string> WriteCsv(const TSheetsToWrite& book);
TResult<std::string> WriteWikiTables(const TSheetsToWrite& book);
