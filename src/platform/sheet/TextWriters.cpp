// CSV, and MediaWiki's tables.

#include "platform/base/Text.h"
#include "platform/sheet/Writers.h"

namespace {

// A field in quotes has its own quotes doubled: a"b becomes "a""b". A carriage return needs no
// test, because WriteText has already turned it into a line feed.
std::string CsvField(const std::string& text)
{
    if (text.find_first_of(",;\"\n\t") == text.npos && !text.starts_with(' ') && !text.ends_with(' '))
        return text;
    std::string quoted = "\"";
    for (const char c : text)
        quoted.append(c == '"' ? 2 : 1, c);
    return quoted + '"';
}

// Whatever the wiki would take for markup goes as a character reference.
std::string WikiText(const std::string& text)
{
    std::string escaped;
    // One pass, so the ampersand of a reference made here is not escaped again: "[" becomes
    // "&#91;". The bytes of a longer UTF-8 character match nothing in the list and pass unchanged.
    for (const char c : text) {
        if (c == '\n')
            escaped += "<br />";
        else if (std::string_view("&<>[]{}|!'=~_:").find(c) != text.npos)
            escaped += fmt::format("&#{};", int(c));
        else
            escaped += c;
    }
    return escaped;
}

std::string WikiStyle(const TCellFormat& format)
{
    std::string style;
    if (format.Fill)
        style += fmt::format("background:{};", HtmlColour(*format.Fill));
    if (format.Bordered)
        style += "border:1px solid;";
    if (format.Centred)
        style += "text-align:center;";
    if (format.Bold)
        style += "font-weight:bold;";
    // The table's own style sets the default size, so only a different one has to be named.
    if (format.FontSize != TCellFormat().FontSize)
        style += fmt::format("font-size:{}pt;", format.FontSize);
    return style;
}

void AppendWikiTable(std::string& out, const TSheetsToWrite& book, const TWorksheet& sheet, const TTexts& styles)
{
    double width = 0;
    std::string ruler; // a row without height, since only a cell can give its column a width
    for (int column = 0; column < sheet.ColumnCount(); ++column) {
        width += sheet.ColumnWidths.Of(column);
        ruler += fmt::format("| style=\"width:{}pt;padding:0\" |\n", sheet.ColumnWidths.Of(column));
    }
    out += fmt::format("== {} ==\n{{| style=\"border-collapse:collapse;table-layout:fixed;width:{}pt;color:black;"
                       "background:white;font:{}pt {},sans-serif\"\n|-\n{}",
                       WikiText(sheet.Name), width, TCellFormat().FontSize, SheetFontName, ruler);

    // Even a row without cells gets one empty cell. Otherwise a row ends at its own length, not at
    // the sheet's.
    for (int row = 0; row < sheet.RowCount(); ++row) {
        out += fmt::format("|- style=\"height:{}pt\"\n", sheet.RowHeights.Of(row));
        for (int column = 0; column < std::max(sheet.RowLength(row), 1); ++column) {
            const TBlock block = sheet.BlockAt(row, column);
            // The rowspan and colspan of a block's first cell already cover its other cells, and
            // writing those too would push the rest of the row to the right.
            if (!block.StartsAt(row, column))
                continue;
            std::string attributes;
            if (block.RowCount() > 1)
                attributes += fmt::format(" rowspan=\"{}\"", block.RowCount());
            if (block.ColumnCount() > 1)
                attributes += fmt::format(" colspan=\"{}\"", block.ColumnCount());
            // The styles stand in the order of the workbook's formats, so a format's index finds
            // its style.
            if (const std::string& style = styles[sheet.FormatIndex(row, column)]; !style.empty())
                attributes += " style=\"" + style + '"';
            // The space after the bar matters: a text such as "-5" right behind it would read as
            // "|-", the start of a new row. With attributes, a second bar divides them from the
            // text, whose own bars WikiText has escaped.
            out += attributes.empty() ? "| " : '|' + attributes + " | ";
            out += WikiText(book.Fitted(CellText(sheet.Value(row, column)))) + '\n';
        }
    }
    out += "|}\n\n";
}

} // namespace

TResult<std::string> WriteCsv(const TSheetsToWrite& book)
{
    const TWorksheet& sheet = *book.Sheets[0];
    std::string out = "\xEF\xBB\xBF"; // without the mark, Excel does not read it as UTF-8
    for (int row = 0; row < sheet.RowCount(); ++row) {
        // Runs to the sheet's width, so that all rows have equally many fields: "a" alone in a
        // sheet of three columns gives "a,,". A value that a merge hides is written too.
        for (int column = 0; column < sheet.ColumnCount(); ++column) {
            const TCellValue& value = sheet.Value(row, column);
            const auto* text = std::get_if<std::string>(&value);
            out += column > 0 ? "," : "";
            // A number goes out as it is, since its text has no comma, quote or space that would
            // need quoting.
            out += text ? CsvField(book.Fitted(*text)) : CellText(value);
        }
        out += "\r\n";
    }
    return out;
}

TResult<std::string> WriteWikiTables(const TSheetsToWrite& book)
{
    // Built once for all sheets, which share the workbook's formats.
    TTexts styles;
    for (const TCellFormat& format : book.Formats)
        styles.push_back(WikiStyle(format));
    std::string out;
    for (const TWorksheet* sheet : book.Sheets)
        AppendWikiTable(out, book, *sheet, styles);
    return out;
}
