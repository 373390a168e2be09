/*
 * Works out which edges of its block a cell has to draw, and whether a text spanning several
 * columns lies across it.
 */
#include "platform/sheet/ExcelStyle.h"

TExcelStyle StyleOf(const TWorksheet& sheet, int row, int column)
{
    const TCellFormat& format = sheet.Format(row, column);
    const TBlock block = sheet.BlockAt(row, column);
    // With borders on, a block B2:D3 gives B2 the left and top edges, but C2 only the top.
    return {.Format = format,
            .Left = format.Bordered && column == block.Left,
            .Right = format.Bordered && column == block.Right,
            .Top = format.Bordered && row == block.Top,
            .Bottom = format.Bordered && row == block.Bottom,
            .UnderWideText = block.ColumnCount() > 1 && row == block.Top &&
                             std::holds_alternative<std::string>(sheet.Value(block.Top, block.Left))};
}
