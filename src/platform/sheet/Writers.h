// The writers behind SaveWorkbook. Each gives the content of a file, for sheets that are known to fit its format.
#pragma once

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

TResult<std::string> WriteXlsx(const TSheetsToWrite& book);
TResult<std::string> WriteBiff8(const TSheetsToWrite& book);
TResult<std::string> WriteBiff5(const TSheetsToWrite& book);
TResult<std::string> WriteBiff2(const TSheetsToWrite& book);
TResult<std::string> WriteOds(const TSheetsToWrite& book);
TResult<std::string> WriteCsv(const TSheetsToWrite& book);
TResult<std::string> WriteWikiTables(const TSheetsToWrite& book);
