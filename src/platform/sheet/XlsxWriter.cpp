// Excel's XML format, through libxlsxwriter.

#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/sheet/Containers.h"
#include "platform/sheet/ExcelStyle.h"
#include "platform/sheet/Writers.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <xlsxwriter.h>

#include <cmath>

namespace {

void Apply(const TExcelStyle& style, lxw_format* target)
{
    const TCellFormat& format = style.Format;
    format_set_font_name(target, SheetFontName);
    format_set_font_size(target, format.FontSize);
    if (format.Bold)
        format_set_bold(target);
    if (format.Centred) {
        format_set_align(target, LXW_ALIGN_CENTER);
        format_set_align(target, LXW_ALIGN_VERTICAL_CENTER);
    }
    if (format.Wrapped)
        format_set_text_wrap(target);
    const auto line = [](bool drawn) { return drawn ? LXW_BORDER_THIN : LXW_BORDER_NONE; };
    format_set_left(target, line(style.Left));
    format_set_right(target, line(style.Right));
    format_set_top(target, line(style.Top));
    format_set_bottom(target, line(style.Bottom));
    if (format.Fill) {
        const auto rgb = lxw_color_t(std::stoul(HtmlColour(*format.Fill).substr(1), nullptr, 16));
        format_set_bg_color(target, rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : rgb);
    }
}

// Excel reads "_x0041_" as "A", unless its first underscore is written in that way itself.
std::string Escaped(const std::string& text)
{
    static const QRegularExpression escape("_(?=x[0-9A-Fa-f]{4}_)");
    return text.find("_x") == text.npos ? text : Qs(text).replace(escape, "_x005F_").toStdString();
}

class TXlsxWriter {
public:
    TXlsxWriter(const TSheetsToWrite& book, lxw_workbook* target) : FBook(book), FTarget(target)
    {
        // Column widths are measured in the font of the first format.
        Apply({}, STAILQ_FIRST(target->formats));
    }

    // Closes the target, and gives the first error.
    lxw_error Write()
    {
        for (const TWorksheet* sheet : FBook.Sheets) {
            if (lxw_worksheet* target = workbook_add_worksheet(FTarget, sheet->Name.c_str())) {
                WriteSizes(*sheet, target);
                WriteCells(*sheet, target);
            } else {
                Check(LXW_ERROR_PARAMETER_VALIDATION);
            }
        }
        Check(workbook_close(FTarget));
        return FError;
    }

private:
    void Check(lxw_error error) { FError = FError == LXW_NO_ERROR ? error : FError; }

    lxw_format* FormatOf(const TWorksheet& sheet, int row, int column)
    {
        TExcelStyle style = StyleOf(sheet, row, column);
        if (sheet.BlockAt(row, column).StartsAt(row, column)) // some readers look at this cell only
            style.Right = style.Bottom = style.Format.Bordered;
        const auto index = size_t(PlaceIn(FStyles, style));
        if (index == FFormats.size())
            Apply(style, FFormats.emplace_back(workbook_add_format(FTarget)));
        return FFormats[index];
    }

    void WriteSizes(const TWorksheet& sheet, lxw_worksheet* target)
    {
        worksheet_gridlines(target, sheet.ShowGridLines ? LXW_SHOW_SCREEN_GRIDLINES : LXW_HIDE_ALL_GRIDLINES);
        worksheet_set_default_row(target, sheet.RowHeights.Default, false);
        for (const auto& [row, height] : FBook.RowHeights(sheet).Custom)
            Check(worksheet_set_row(target, lxw_row_t(row), height, nullptr));
        for (int first = 0, last = 0; first < sheet.ColumnCount(); first = ++last) {
            const double width = sheet.ColumnWidths.Of(first);
            while (last + 1 < sheet.ColumnCount() && sheet.ColumnWidths.Of(last + 1) == width)
                ++last;
            const auto pixels = std::uint32_t(std::lround(width / PointsPerDigit * 7));
            Check(worksheet_set_column_pixels(target, lxw_col_t(first), lxw_col_t(last), pixels, nullptr));
        }
    }

    void WriteCells(const TWorksheet& sheet, lxw_worksheet* target)
    {
        // A merge fills its block with blank cells, so it comes before the values.
        for (const TBlock& block : sheet.Merges()) {
            Check(worksheet_merge_range(target, lxw_row_t(block.Top), lxw_col_t(block.Left), lxw_row_t(block.Bottom),
                                        lxw_col_t(block.Right), "", FormatOf(sheet, block.Top, block.Left)));
        }
        ForEachUsedCell(sheet, [&](int row, int column, const TCellValue& value) {
            lxw_format* format = FormatOf(sheet, row, column);
            const auto r = lxw_row_t(row);
            const auto c = lxw_col_t(column);
            if (const auto* text = std::get_if<std::string>(&value))
                Check(worksheet_write_string(target, r, c, Escaped(FBook.Fitted(*text)).c_str(), format));
            else if (const auto* number = std::get_if<double>(&value))
                Check(worksheet_write_number(target, r, c, *number, format));
            else
                Check(worksheet_write_blank(target, r, c, format));
        });
    }

    const TSheetsToWrite& FBook;
    lxw_workbook* FTarget;
    std::vector<TExcelStyle> FStyles;
    std::vector<lxw_format*> FFormats; // one for each of those
    lxw_error FError = LXW_NO_ERROR;
};

// The library does not keep the system's reason for a failed write. A large write of our own to that place meets it
// again.
TFailure FailureAt(const QString& path, const std::string& otherwise)
{
    const TStatus trial = WriteWholeFile(path, QByteArray(64 << 20, '\0'));
    return trial ? Refused(otherwise) : trial.Failure();
}

} // namespace

TResult<std::string> WriteXlsx(const TSheetsToWrite& book)
{
    // The library writes only to a named file, and would leave half of one after a failure.
    const QTemporaryDir folder;
    if (!folder.isValid())
        return Refused("Cannot make a temporary folder: " + folder.errorString().toStdString());
    const QString path = folder.filePath("workbook.xlsx");
    QByteArray folderName = QFile::encodeName(folder.path());
    lxw_workbook_options options{.tmpdir = folderName.data()};
    lxw_workbook* target = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (const lxw_error error = target ? TXlsxWriter(book, target).Write() : LXW_ERROR_MEMORY_MALLOC_FAILED)
        return FailureAt(path, lxw_strerror(error));
    // Nor does it look whether its own temporary files, which it packs, were written whole.
    if (!HoldsWholeXmlDocuments(path.toStdString()))
        return FailureAt(path, "There is not enough room in the temporary folder.");
    const std::optional<QByteArray> content = ReadWholeFile(path);
    if (!content)
        return Refused("Cannot read the temporary file " + path.toStdString());
    return content->toStdString();
}
