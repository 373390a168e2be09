/*
 * Keeps sheets as rows of small cells that hold places in lists of values, formats and merges.
 * Values and merges belong to a sheet, while the formats belong to the workbook and are shared by
 * its sheets. Writing, restyling and merging all go through ForEachCell, which first makes the
 * cells they touch. Place 0 means no value, the default format or no merge, so a cell that was
 * never made reads like an untouched one.
 */
#include "platform/sheet/Workbook.h"

#include "platform/base/Text.h"

#include <QRegularExpression>

#include <algorithm>

std::string HtmlColour(TColour colour)
{
    // Red is the lowest byte, so 0x000000FF gives "#ff0000".
    return fmt::format("#{:02x}{:02x}{:02x}", colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF);
}

std::string ColumnName(int column)
{
    // There is no digit for zero, hence the -1: 27 gives 27 / 26 - 1 = 0, "A", and then "B" for
    // the remainder 1.
    return (column < 26 ? "" : ColumnName(column / 26 - 1)) + char('A' + column % 26);
}

std::string CellText(const TCellValue& value)
{
    if (const auto* number = std::get_if<double>(&value))
        return fmt::to_string(*number);
    const auto* text = std::get_if<std::string>(&value);
    return text ? *text : "";
}

double TSizes::Of(int index) const
{
    const auto found = Custom.find(index);
    return found == Custom.end() ? Default : found->second;
}

// Makes the cells that do not exist yet.
void TWorksheet::ForEachCell(const TBlock& block, auto visit)
{
    if (block.RowCount() < 1 || block.ColumnCount() < 1)
        return;
    // Only the block's own rows are lengthened, and no further than its right edge, so rows differ
    // in length and FColumnCount keeps the widest reach.
    FRows.resize(size_t(std::max(RowCount(), block.Bottom + 1)));
    FColumnCount = std::max(FColumnCount, block.Right + 1);
    for (int row = block.Top; row <= block.Bottom; ++row) {
        std::vector<TCell>& cells = FRows[size_t(row)];
        cells.resize(std::max(cells.size(), size_t(block.Right + 1)));
        for (int column = block.Left; column <= block.Right; ++column)
            visit(cells[size_t(column)]);
    }
}

void TWorksheet::Write(int row, int column, TCellValue value)
{
    ForEachCell({row, column, row, column}, [&](TCell& cell) {
        // Place 0 is shared by all empty cells and must never be written to. A cell that has a
        // place keeps it, even when it is emptied.
        if (cell.Value != 0) {
            FValues[cell.Value] = std::exchange(value, {});
        } else if (!std::holds_alternative<std::monostate>(value)) {
            cell.Value = std::uint32_t(FValues.size());
            FValues.push_back(std::exchange(value, {}));
        }
    });
}

void TWorksheet::WriteText(int row, int column, std::string text)
{
    // The pair goes first, or "\r\n" would become two line ends.
    if (text.find('\r') != text.npos)
        text = QByteArray::fromStdString(text).replace("\r\n", "\n").replace('\r', '\n').toStdString();
    Write(row, column, text.empty() ? TCellValue() : std::move(text));
}

void TWorksheet::WriteNumber(int row, int column, double number)
{
    Write(row, column, number);
}

void TWorksheet::Restyle(const TBlock& block, const std::function<void(TCellFormat&)>& change)
{
    // Remembers the new place for each old format, so the change runs once per format and not per
    // cell. Formats added on the way need no entry, as each cell is visited once, with its old
    // format.
    std::vector<std::optional<std::uint32_t>> changed(FFormats.size());
    ForEachCell(block, [&](TCell& cell) {
        std::optional<std::uint32_t>& index = changed[cell.Format];
        if (!index) {
            TCellFormat format = FFormats[cell.Format];
            change(format);
            index = std::uint32_t(std::ranges::find(FFormats, format) - FFormats.begin());
            if (*index == FFormats.size())
                FFormats.push_back(format);
        }
        cell.Format = *index;
    });
}

void TWorksheet::Merge(const TBlock& block)
{
    if (block.RowCount() < 1 || block.ColumnCount() < 1 || block == block.TopLeft())
        return;
    ForEachCell(block, [&](TCell& cell) {
        // Resetting the entry undoes an earlier merge as a whole, also for its cells outside this
        // block: they still point to it, but BlockAt finds it empty and gives the single cell.
        // Entries are never erased, so places stay valid.
        FMerges[cell.Merge].reset();
        cell.Merge = std::uint32_t(FMerges.size());
    });
    FMerges.emplace_back(block);
}

size_t TWorksheet::FormatIndex(int row, int column) const
{
    const TBlock block = BlockAt(row, column);
    return CellAt(block.Top, block.Left).Format;
}

TBlock TWorksheet::BlockAt(int row, int column) const
{
    return FMerges[CellAt(row, column).Merge].value_or(TBlock{row, column, row, column});
}

std::vector<TBlock> TWorksheet::Merges() const
{
    std::vector<TBlock> blocks;
    for (const std::optional<TBlock>& block : FMerges) {
        if (block)
            blocks.push_back(*block);
    }
    return blocks;
}

TResult<TWorksheet*> TWorkbook::AddSheet(const std::string& name)
{
    static const QRegularExpression forbidden(R"([\[\]:*?/\\\x00-\x1F\x{FFFE}\x{FFFF}]|^'|'$)");
    const QString text = Qs(name);
    if (text.isEmpty() || text.size() > LongestSheetName || text.contains(forbidden)) {
        return Refused(fmt::format("\"{}\" cannot be the name of a sheet. A name has 1 to {} characters, none of "
                                   "[ ] : * ? / \\ among them, and no apostrophe at either end.",
                                   name, LongestSheetName));
    }
    if (FindSheet(name))
        return Refused(fmt::format("There already is a sheet named \"{}\".", name));
    // A deque does not move its sheets when one is added at the end, so the pointers handed out
    // and kept here stay valid. The key is case-folded as in FindSheet, so "DATA" is refused after
    // "Data".
    return FByName[text.toCaseFolded()] = &FSheets.emplace_back(name, FFormats);
}

TWorksheet* TWorkbook::FindSheet(const std::string& name) const
{
    // An unknown name gives a null pointer, the hash's default value.
    return FByName.value(Qs(name).toCaseFolded());
}
