// Saving a workbook in one of seven file formats, with nothing dropped in silence.
#pragma once

#include "platform/base/Text.h"
#include "platform/sheet/Workbook.h"

enum TSheetFileFormat { sfOOXML, sfExcel8, sfExcel5, sfExcel2, sfOpenDocument, sfCSV, sfWikiTable_WikiMedia };

// A format that holds only one sheet gets `shownSheet`. Refuses a sheet with more rows or columns than the format has.
TStatus CheckFits(const TWorkbook& workbook, int shownSheet, TSheetFileFormat format);

// Replaces the file whole or not at all. Gives what the user must be told about what the file lacks.
TResult<TTexts> SaveWorkbook(const TWorkbook& workbook, int shownSheet, TSheetFileFormat format, const QString& path);
