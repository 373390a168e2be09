// A spreadsheet in memory. Rows and columns count from 0, sizes are points, and colours are 0x00BBGGRR.
#pragma once

#include "platform/base/Result.h"

#include <QHash>
#include <QString>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

using TColour = std::uint32_t;

// "#rrggbb"
std::string HtmlColour(TColour colour);

// "A" for 0, "AA" for 26.
std::string ColumnName(int column);

// All text is black, in this font.
inline constexpr char SheetFontName[] = "Arial";

// No more of a text is measured or drawn.
inline constexpr qsizetype LongestShownText = 32'767;

struct TCellFormat {
    int FontSize = 10;
    bool Bold = false;
    bool Centred = false; // both ways
    bool Wrapped = false;
    bool Bordered = false; // a thin line on all four sides
    std::optional<TColour> Fill;

    bool operator==(const TCellFormat&) const = default;
};

// A workbook's cells share its formats, by their place in this list. The first is that of an untouched cell.
using TCellFormats = std::vector<TCellFormat>;

// A text is never empty, and ends its lines with "\n".
using TCellValue = std::variant<std::monostate, double, std::string>;

std::string CellText(const TCellValue& value);

// A rectangle of cells, its last row and column included.
struct TBlock {
    int Top = 0, Left = 0, Bottom = 0, Right = 0;

    int RowCount() const { return Bottom - Top + 1; }
    int ColumnCount() const { return Right - Left + 1; }
    bool StartsAt(int row, int column) const { return row == Top && column == Left; }

    // Parts of it, counted from its top-left cell.
    TBlock Rows(int first, int last) const { return {Top + first, Left, Top + last, Right}; }
    TBlock Columns(int first, int last) const { return {Top, Left + first, Bottom, Left + last}; }
    TBlock TopLeft() const { return {Top, Left, Top, Left}; }

    bool operator==(const TBlock&) const = default;
};

// The heights of a sheet's rows, or the widths of its columns.
struct TSizes {
    double Default;
    std::map<int, double> Custom;

    double Of(int index) const;
};

class TWorksheet {
public:
    TWorksheet(std::string name, TCellFormats& formats) : Name(std::move(name)), FFormats(formats) {}

    // The empty text leaves the cell empty.
    void WriteText(int row, int column, std::string text);
    void WriteNumber(int row, int column, double number);
    void Restyle(const TBlock& block, const std::function<void(TCellFormat&)>& change);

    // A merged block shows the value and format of its top-left cell. Earlier merges that it overlaps are undone.
    void Merge(const TBlock& block);

    // How far the cells reach that were written, formatted or merged.
    int RowCount() const { return int(FRows.size()); }
    int ColumnCount() const { return FColumnCount; }
    int RowLength(int row) const { return row < RowCount() ? int(FRows[size_t(row)].size()) : 0; }

    // The cell's own, even where a merge hides it.
    const TCellValue& Value(int row, int column) const { return FValues[CellAt(row, column).Value]; }

    // As shown: within a merged block, that of its top-left cell.
    size_t FormatIndex(int row, int column) const;
    const TCellFormat& Format(int row, int column) const { return FFormats[FormatIndex(row, column)]; }

    // The merged block that holds the cell, or else the cell alone.
    TBlock BlockAt(int row, int column) const;
    std::vector<TBlock> Merges() const;

    const std::string Name;
    TSizes RowHeights{15}; // a row without one of its own grows with its texts: see FitRows
    TSizes ColumnWidths{37.5};
    bool ShowGridLines = true;

private:
    // Places in FValues, FFormats and FMerges, whose first entries stand for "none".
    struct TCell {
        std::uint32_t Value = 0, Format = 0, Merge = 0;
    };

    TCell CellAt(int row, int column) const
    {
        return column < RowLength(row) ? FRows[size_t(row)][size_t(column)] : TCell();
    }

    void ForEachCell(const TBlock& block, auto visit);
    void Write(int row, int column, TCellValue value);

    TCellFormats& FFormats;
    std::vector<std::vector<TCell>> FRows;
    int FColumnCount = 0;
    std::vector<TCellValue> FValues{1};
    std::vector<std::optional<TBlock>> FMerges{1};
};

class TWorkbook {
public:
    TWorkbook() = default;
    Q_DISABLE_COPY_MOVE(TWorkbook)

    // Refuses a name that is taken, or that a spreadsheet program would not accept.
    TResult<TWorksheet*> AddSheet(const std::string& name);

    // Letter case is ignored.
    TWorksheet* FindSheet(const std::string& name) const;

    int SheetCount() const { return int(FSheets.size()); }
    TWorksheet& Sheet(int index) { return FSheets[size_t(index)]; }
    const TWorksheet& Sheet(int index) const { return FSheets[size_t(index)]; }
    const TCellFormats& Formats() const { return FFormats; }

    static constexpr int LongestSheetName = 31;

private:
    TCellFormats FFormats{1};
    std::deque<TWorksheet> FSheets;
    QHash<QString, TWorksheet*> FByName;
};
