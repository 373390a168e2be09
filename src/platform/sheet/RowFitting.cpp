#include "platform/sheet/RowFitting.h"

#include "platform/base/Text.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

// All on the generous side, since no two programs set a text quite alike.
constexpr double LineSpacing = 1.3, WidthSlack = 1.05, PaddingPoints = 4;

// In font sizes, up to the end of Cyrillic. A character that the font lacks is taken to be square.
std::vector<double> MeasureCharacters(bool bold)
{
    QFont font(SheetFontName);
    font.setPixelSize(200);
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoFontMerging);
    const QFontMetricsF metrics(font);
    std::vector<double> widths;
    for (char16_t code = 0; code < 0x500; ++code)
        widths.push_back(metrics.inFont(QChar(code)) ? metrics.horizontalAdvance(QChar(code)) / font.pixelSize() : 1);
    return widths;
}

// Lines break after a blank or a hyphen, or else within the word. A QTextLayout for each cell would take seconds.
int CountLines(const QString& text, bool bold, double room)
{
    static const std::vector<double> measured[] = {MeasureCharacters(false), MeasureCharacters(true)};
    const std::vector<double>& widths = measured[bold];

    int lines = 1;
    double line = 0, word = 0; // the widths so far
    for (const QChar character : text) {
        if (character == '\n') {
            ++lines;
            line = word = 0;
            continue;
        }
        const double width = character.unicode() < widths.size() ? widths[character.unicode()] : 1;
        if (line > 0 && line + width > room && character != ' ') {
            ++lines;
            line = word = word < line ? word : 0;
        }
        line += width;
        word = character == ' ' || character == '-' ? 0 : word + width;
    }
    return lines;
}

double Total(const TSizes& sizes, int first, int last)
{
    double total = 0;
    for (int index = first; index <= last; ++index)
        total += sizes.Of(index);
    return total;
}

// Shares out what the block lacks among those of its rows that may grow.
void GrowRows(TFittedRows& rows, const TWorksheet& sheet, const TBlock& block, const TRowLimits& limits)
{
    const int lines = WrappedLineCount(sheet, block, limits.TextLength);
    if (lines == 0)
        return;
    const double needed = lines * sheet.Format(block.Top, block.Left).FontSize * LineSpacing + PaddingPoints;
    const auto lacking = [&] { return needed - Total(rows.Heights, block.Top, block.Bottom); };
    if (lacking() <= 0)
        return;

    std::vector<int> growing;
    for (int row = block.Top; row <= block.Bottom; ++row) {
        if (!sheet.RowHeights.Custom.contains(row))
            growing.push_back(row);
    }
    if (growing.empty())
        return;
    const double share = std::ceil(lacking() / double(growing.size()));
    for (const int row : growing)
        rows.Heights.Custom[row] = std::min(rows.Heights.Of(row) + share, limits.Tallest);
    if (lacking() > 0)
        rows.CutOff.push_back(block);
}

} // namespace

int WrappedLineCount(const TWorksheet& sheet, const TBlock& block, qsizetype textLength)
{
    const auto* text = std::get_if<std::string>(&sheet.Value(block.Top, block.Left));
    const TCellFormat& format = sheet.Format(block.Top, block.Left);
    if (!text || !format.Wrapped)
        return 0;
    const double width = Total(sheet.ColumnWidths, block.Left, block.Right) - PaddingPoints;
    return CountLines(Qs(*text).left(textLength), format.Bold, width / WidthSlack / format.FontSize);
}

TFittedRows FitRows(const TWorksheet& sheet, const TRowLimits& limits)
{
    TFittedRows rows{sheet.RowHeights};
    std::vector<TBlock> tallBlocks; // they come last, as their rows may have grown enough by then
    for (int row = 0; row < sheet.RowCount(); ++row) {
        for (int column = 0; column < sheet.RowLength(row); ++column) {
            const TBlock block = sheet.BlockAt(row, column);
            if (!limits.Merges && column == block.Left)
                GrowRows(rows, sheet, {row, column, row, block.Right}, limits);
            else if (block.StartsAt(row, column) && block.RowCount() == 1)
                GrowRows(rows, sheet, block, limits);
            else if (block.StartsAt(row, column))
                tallBlocks.push_back(block);
        }
    }
    for (const TBlock& block : tallBlocks)
        GrowRows(rows, sheet, block, limits);
    return rows;
}
