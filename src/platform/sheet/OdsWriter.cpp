// The OpenDocument spreadsheet.

#include "platform/base/Text.h"
#include "platform/sheet/Containers.h"
#include "platform/sheet/Writers.h"

#include <set>

namespace {

constexpr std::string_view MediaType = "application/vnd.oasis.opendocument.spreadsheet";
constexpr std::string_view Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// Leaves the root element open, so the caller has to append the closing tag for the same kind. The
// last argument is the prefix that the OpenDocument namespaces share.
std::string DocumentStart(std::string_view kind)
{
    return fmt::format(R"({0}<office:document-{1} office:version="1.2" xmlns:office="{2}office:1.0" )"
                       R"(xmlns:style="{2}style:1.0" xmlns:table="{2}table:1.0" xmlns:text="{2}text:1.0" )"
                       R"(xmlns:config="{2}config:1.0" xmlns:fo="{2}xsl-fo-compatible:1.0" )"
                       R"(xmlns:ooo="http://openoffice.org/2004/office">)",
                       Declaration, kind, "urn:oasis:names:tc:opendocument:xmlns:");
}

// Content and Settings both name a sheet through this, so that the grid setting finds its table.
// Quotes are escaped too, as the name stands in an attribute.
std::string XmlName(const TWorksheet& sheet)
{
    return Qs(sheet.Name).toHtmlEscaped().toStdString();
}

// Each line of the text becomes a paragraph of its own, and an empty text still gives one empty
// paragraph.
void AppendParagraphs(std::string& out, std::string_view text)
{
    out += "<text:p>";
    for (size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\t':
            out += "<text:tab/>";
            break;
        case '\n':
            out += "</text:p><text:p>";
            break;
        case ' ': // readers keep only a single blank between words
            // A blank stays as it is only after a visible character and before more text on the
            // same line. Of two blanks between words, the first is written plainly and the second
            // as an element. The cast keeps the bytes of non-ASCII letters, negative where char is
            // signed, from counting as blanks.
            out += i > 0 && uchar(text[i - 1]) > ' ' && i + 1 < text.size() && text[i + 1] != '\n' ? " " : "<text:s/>";
            break;
        default:
            out += text[i];
        }
    }
    out += "</text:p>";
}

// The index is the format's place in book.Formats, and CellElement refers to the style by the same
// number.
std::string CellStyle(size_t index, const TCellFormat& format)
{
    std::string cell;
    if (format.Fill)
        cell += fmt::format(R"( fo:background-color="{}")", HtmlColour(*format.Fill));
    if (format.Bordered)
        cell += R"( fo:border="0.75pt solid #000000")";
    if (format.Wrapped)
        cell += R"( fo:wrap-option="wrap")";
    // Centring takes two parts: this one sets the vertical place and lets the paragraph's
    // alignment count, and the paragraph properties below set the horizontal one.
    if (format.Centred)
        cell += R"( style:vertical-align="middle" style:text-align-source="fix")";
    return fmt::format(R"(<style:style style:name="ce{}" style:family="table-cell" style:parent-style-name="Default">)"
                       R"(<style:table-cell-properties{}/>{})"
                       R"(<style:text-properties fo:font-size="{}pt" fo:font-weight="{}"/></style:style>)",
                       index, cell, format.Centred ? R"(<style:paragraph-properties fo:text-align="center"/>)" : "",
                       format.FontSize, format.Bold ? "bold" : "normal");
}

// A size names its style, in hundredths of a point.
int SizeKey(double points)
{
    // A width of 12.75 points gives 1275 and so the style co1275. The styles and the elements that
    // use them must both go through this, or a rounding difference would leave a name undefined.
    return qRound(points * 100);
}

void AddSizeKeys(std::set<int>& keys, const TSizes& sizes)
{
    keys.insert(SizeKey(sizes.Default));
    for (const auto& [index, size] : sizes.Custom)
        keys.insert(SizeKey(size));
}

std::string AutomaticStyles(const TSheetsToWrite& book)
{
    // As sets, they define a size that several sheets share only once. Widths and heights stay
    // apart because their styles differ in prefix and family.
    std::set<int> widths, heights;
    for (const TWorksheet* sheet : book.Sheets) {
        AddSizeKeys(widths, sheet->ColumnWidths);
        AddSizeKeys(heights, book.RowHeights(*sheet));
    }

    std::string out = "<office:automatic-styles>";
    for (const int key : widths) {
        out += fmt::format(R"(<style:style style:name="co{}" style:family="table-column">)"
                           R"(<style:table-column-properties style:column-width="{}pt"/></style:style>)",
                           key, key / 100.0);
    }
    for (const int key : heights) {
        // The heights come ready from the book, so the reader is told not to choose its own.
        out += fmt::format(R"(<style:style style:name="ro{}" style:family="table-row"><style:table-row-properties )"
                           R"(style:row-height="{}pt" style:use-optimal-row-height="false"/></style:style>)",
                           key, key / 100.0);
    }
    for (size_t index = 0; index < book.Formats.size(); ++index)
        out += CellStyle(index, book.Formats[index]);
    return out + "</office:automatic-styles>";
}

std::string CellElement(const TSheetsToWrite& book, const TWorksheet& sheet, int row, int column)
{
    const TBlock block = sheet.BlockAt(row, column);
    const bool shown = block.StartsAt(row, column);
    // Only the block's first cell is a real one. The others must still be written, as covered
    // cells, to keep the columns of the row in step.
    const std::string_view tag = shown ? "table:table-cell" : "table:covered-table-cell";
    // LibreOffice prints as far as it finds styled cells, but overlooks a long column of equal ones.
    const size_t style = shown || row == block.Bottom ? sheet.FormatIndex(row, column) : 0;
    std::string out = fmt::format(R"(<{} table:style-name="ce{}")", tag, style);
    if (shown && block != block.TopLeft()) {
        out += fmt::format(R"( table:number-rows-spanned="{}" table:number-columns-spanned="{}")", block.RowCount(),
                           block.ColumnCount());
    }
    const TCellValue& value = sheet.Value(row, column);
    if (std::holds_alternative<std::monostate>(value))
        return out += "/>";
    // The same text serves as a number's office:value and as the paragraph shown.
    const std::string text = book.Fitted(CellText(value));
    if (std::holds_alternative<double>(value))
        out += fmt::format(R"( office:value-type="float" office:value="{}">)", text);
    else
        out += R"( office:value-type="string">)";
    AppendParagraphs(out, text);
    return out.append("</").append(tag) += '>';
}

// One element for each of so many columns, but equal neighbours only once.
void AppendColumns(std::string& out, int count, auto elementOf)
{
    // An element is held back until its neighbour is known. For the columns A, A, B the second A
    // raises repeats to 2, B then sends out A with that count, and the empty string after the last
    // column sends out B. The count must be at least 1, since elementOf(0) is called in any case.
    std::string element = elementOf(0);
    for (int column = 1, repeats = 1; column <= count; ++column, ++repeats) {
        std::string next = column < count ? elementOf(column) : "";
        // A cell that spans others is written singly. A text that happens to contain the same
        // characters merely forgoes the shortening.
        if (next == element && element.find("-spanned=") == element.npos)
            continue;
        // The attribute goes in at the first blank, right after the tag name, so the element needs
        // an attribute already.
        if (repeats > 1)
            element.insert(element.find(' '), fmt::format(R"( table:number-columns-repeated="{}")", repeats));
        out += element;
        element = std::move(next);
        repeats = 0;
    }
}

std::string Content(const TSheetsToWrite& book)
{
    std::string out = DocumentStart("content") + AutomaticStyles(book) + "<office:body><office:spreadsheet>";
    for (const TWorksheet* sheet : book.Sheets) {
        // The schema wants at least one column, one row, and a cell in each row.
        out += fmt::format(R"(<table:table table:name="{}">)", XmlName(*sheet));
        AppendColumns(out, std::max(sheet->ColumnCount(), 1), [&](int column) {
            return fmt::format(R"(<table:table-column table:style-name="co{}"/>)",
                               SizeKey(sheet->ColumnWidths.Of(column)));
        });
        const TSizes& heights = book.RowHeights(*sheet);
        // An empty sheet still asks for row 0 and column 0, so the sheet's lookups have to answer
        // there.
        for (int row = 0; row < std::max(sheet->RowCount(), 1); ++row) {
            out += fmt::format(R"(<table:table-row table:style-name="ro{}">)", SizeKey(heights.Of(row)));
            AppendColumns(out, std::max(sheet->RowLength(row), 1),
                          [&](int column) { return CellElement(book, *sheet, row, column); });
            out += "</table:table-row>\n";
        }
        out += "</table:table>";
    }
    out += "</office:spreadsheet></office:body></office:document-content>";
    return out;
}

// CellStyle names Default as the parent of its styles and sets no font family, so the cells get
// their font from here.
std::string Styles()
{
    return DocumentStart("styles") +
           fmt::format(R"(<office:styles><style:style style:name="Default" style:family="table-cell">)"
                       R"(<style:text-properties fo:font-family="{}" fo:font-size="{}pt"/></style:style>)"
                       R"(</office:styles></office:document-styles>)",
                       SheetFontName, TCellFormat().FontSize);
}

// Grid lines belong to the view.
std::string Settings(const TSheetsToWrite& book)
{
    std::string out = DocumentStart("settings") +
                      R"(<office:settings><config:config-item-set config:name="ooo:view-settings">)"
                      R"(<config:config-item-map-indexed config:name="Views"><config:config-item-map-entry>)"
                      R"(<config:config-item config:name="ViewId" config:type="string">view1</config:config-item>)"
                      R"(<config:config-item-map-named config:name="Tables">)";
    for (const TWorksheet* sheet : book.Sheets) {
        out += fmt::format(R"(<config:config-item-map-entry config:name="{}">)"
                           R"(<config:config-item config:name="ShowGrid" config:type="boolean">{}</config:config-item>)"
                           R"(</config:config-item-map-entry>)",
                           XmlName(*sheet), sheet->ShowGridLines);
    }
    return out + "</config:config-item-map-named></config:config-item-map-entry></config:config-item-map-indexed>"
                 "</config:config-item-set></office:settings></office:document-settings>";
}

// Lists the package itself and its three parts by the names that WriteOds gives them; a part added
// there needs an entry here.
std::string Manifest()
{
    constexpr std::string_view entry = R"(<manifest:file-entry manifest:full-path="{}" manifest:media-type="{}"/>)";
    std::string entries = fmt::format(entry, "/", MediaType);
    for (const char* name : {"content.xml", "styles.xml", "settings.xml"})
        entries += fmt::format(entry, name, "text/xml");
    return fmt::format(R"({}<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" )"
                       R"(manifest:version="1.2">{}</manifest:manifest>)",
                       Declaration, entries);
}

} // namespace

TResult<std::string> WriteOds(const TSheetsToWrite& book)
{
    // The entries only view the strings made here, which live until the end of this statement.
    // ZipArchive finishes within it, whereas entries kept in a variable first would point at freed
    // text.
    return ZipArchive({
        {"mimetype", MediaType, false}, // first and readable, for those who sniff the file's kind
        {"content.xml", Content(book)},
        {"styles.xml", Styles()},
        {"settings.xml", Settings(book)},
        {"META-INF/manifest.xml", Manifest()},
    });
}
