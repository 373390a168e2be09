// The layout of a cable's sheet: a title, two rows of headers, a row for each fibre, and the cable's notes.
#pragma once

#include "platform/sheet/Workbook.h"

inline constexpr int FirstFibreRow = 3;

// Everything but the title, the fibres and the notes.
void LayOutOSPSheet(TWorksheet& sheet, int fibres);
void LayOutIFCSheet(TWorksheet& sheet, int fibres);

// Ports beyond the cable's number of fibres lie below the layout. Their notes must show all the same.
void WrapExtraRows(TWorksheet& sheet, int fibres);

// A line break at the end begins no further line.
size_t LineCount(std::string_view text);

// One empty row below the last row in use, over the sheet's whole width.
void WriteNotes(TWorksheet& sheet, const std::string& notes);

// Merges each run of equal values among the first so many fibre rows of the column.
void MergeEqualRuns(TWorksheet& sheet, int column, int fibres);
