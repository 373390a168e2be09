/*
 * Turns sizes into capped record fields and works out which borders a cell draws.
 */
#include "platform/sheet/Biff.h"

int HeightField(double points)
{
    return qRound(std::min(points, 409.0) * 20);
}

int WidthField(double points)
{
    return qRound(std::min(points / PointsPerDigit, 255.0) * 256);
}

TBiffStyle StyleOf(const TWorksheet& sheet, int row, int column)
{
    const TCellFormat& format = sheet.Format(row, column);
    // Only cells at the block's edge draw its border: in a block over columns 2 to 4, column 3 has
    // neither side line.
    const TBlock block = sheet.BlockAt(row, column);
    return {.Format = format,
            .Left = format.Bordered && column == block.Left,
            .Right = format.Bordered && column == block.Right,
            .Top = format.Bordered && row == block.Top,
            .Bottom = format.Bordered && row == block.Bottom,
            .InWideBlock = block.ColumnCount() > 1};
}
