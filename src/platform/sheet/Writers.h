// The writers behind SaveWorkbook. Each gives the content of a file, for sheets that are known to fit its format.
#pragma once

#include "platform/sheet/TextLimits.h"
#include "platform/sheet/Workbook.h"

struct TSheetsToWrite {
    std::vector<const TWorksheet*> Sheets; // at least one
    const TCellFormats& Formats;
    TTextLimits Limits;

    std::string Fitted(const std::string& text) const { return FitText(text, Limits).Text; }
};

// Excel measures a column in digits of the default font, which are 7 pixels wide at 96 pixels to the inch.
inline constexpr double PointsPerDigit = 5.25;

TResult<std::string> WriteXlsx(const TSheetsToWrite& book);
TResult<std::string> WriteBiff8(const TSheetsToWrite& book);
TResult<std::string> WriteBiff5(const TSheetsToWrite& book);
TResult<std::string> WriteBiff2(const TSheetsToWrite& book);
TResult<std::string> WriteOds(const TSheetsToWrite& book);
TResult<std::string> WriteCsv(const TSheetsToWrite& book);
TResult<std::string> WriteWikiTables(const TSheetsToWrite& book);
