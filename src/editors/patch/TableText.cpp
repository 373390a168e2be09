/*
 * Writes one table in four notations, each with its own way to keep a cell's content from being
 * read as structure. Plain text and CSV share Lines and differ only in separator and cell
 * conversion; HTML and rich text also set off the caption row.
 */
#include "editors/patch/TableText.h"

namespace {

QString Lines(const TTextTable& table, QChar separator, QString (*cellText)(QString))
{
    QString text;
    for (QStringList row : table) {
        for (QString& cell : row)
            cell = cellText(cell);
        text += row.join(separator) + "\r\n";
    }
    return text;
}

QString RichTextEscaped(const QString& text)
{
    QString escaped;
    for (const QChar c : text) {
        if (c == '\\' || c == '{' || c == '}')
            escaped += '\\';
        if (c.unicode() >= ' ' && c.unicode() <= '~')
            escaped += c;
        else
            escaped += "\\u" + QString::number(qint16(c.unicode())) + '?';
    }
    return escaped;
}

} // namespace

QString TableAsPlainText(const TTextTable& table)
{
    // A tab or line break inside a cell would start a new cell or row. Carriage returns go first,
    // so that a CR LF pair leaves one space and not two.
    return Lines(table, '\t', [](QString cell) { return cell.remove('\r').replace('\n', ' ').replace('\t', ' '); });
}

QString TableAsCsv(const TTextTable& table)
{
    // Every cell is quoted, so commas and line breaks may stay; a quote inside is doubled, as in
    // "12"" pipe".
    return Lines(table, ',', [](QString cell) -> QString { return '"' + cell.replace('"', "\"\"") + '"'; });
}

QString TableAsHtml(const TTextTable& table)
{
    QString html = R"(<html><head><meta charset="utf-8"></head><body><table border="1" cellspacing="0">)";
    for (const QStringList& row : table) {
        // The caption row is known by its address, so row has to be a reference and not a copy.
        const QString tag = &row == &table.first() ? "th" : "td";
        html += "\n<tr>";
        for (const QString& cell : row)
            html += '<' + tag + '>' + cell.toHtmlEscaped() + "</" + tag + '>';
        html += "</tr>";
    }
    return html + "\n</table></body></html>";
}

QString TableAsRichText(const TTextTable& table)
{
    constexpr qsizetype pageWidth = 9600; // twips
    // An empty table gives 0 columns; the loop below is then skipped and nothing is divided by 0.
    const qsizetype columns = table.value(0).size();
    QString rowStart = "\n\\trowd\\trgaph60";
    // Each number is a cell's right edge: 2400, 4800, 7200 and 9600 for four columns. Multiplying
    // before dividing puts the last edge exactly on the page width.
    for (qsizetype column = 1; column <= columns; ++column)
        rowStart += "\\cellx" + QString::number(pageWidth * column / columns);

    QString text = R"({\rtf1\ansi\uc1\deff0{\fonttbl{\f0\fswiss Arial;}}\fs16)";
    for (const QStringList& row : table) {
        const QString cellStart = &row == &table.first() ? R"(\pard\intbl{\b )" : R"(\pard\intbl{)";
        text += rowStart;
        for (const QString& cell : row)
            text += cellStart + RichTextEscaped(cell) + "}\\cell";
        text += "\\row";
    }
    return text + "\n\\pard}";
}
