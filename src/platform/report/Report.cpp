/*
 * Measures and paints text in one master font and scales the result to millimetres. CalcWidth and
 * PaintPage share the font and the conversion, so a box of the calculated width holds its text at
 * full size.
 */
#include "platform/report/Report.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

// One large, unhinted font, scaled to every size, so that widths depend on neither screen nor printer.
constexpr int MasterSize = 200;

QFont MasterFont()
{
    QFont font(QStringList{"Arial", "Liberation Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(MasterSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double MillimetresPerUnit(double fontSize)
{
    // A point is 1/72 inch, so at 12 points a unit is 12 * 25.4 / 72 / 200, about 0.021 mm.
    return fontSize * 25.4 / 72 / MasterSize;
}

} // namespace

double TMemoView::CalcWidth() const
{
    return QFontMetricsF(MasterFont()).horizontalAdvance(Text) * MillimetresPerUnit(FontSize) + 2 * GapX;
}

void PaintPage(QPainter& painter, const TReportPage& page)
{
    const QFont font = MasterFont();
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (const TMemoView& memo : page.Memos) {
        const double units = metrics.horizontalAdvance(memo.Text);
        // An empty text has no width to divide by.
        if (units <= 0)
            continue;
        const QRectF room = memo.Box.adjusted(memo.GapX, 0, -memo.GapX, 0);
        const double scale = std::min(MillimetresPerUnit(memo.FontSize), room.width() / units);
        const double spare = room.width() - units * scale;
        const double indent = memo.HAlign == Qt::AlignLeft ? 0 : memo.HAlign == Qt::AlignRight ? spare : spare / 2;

        painter.save();
        painter.translate(room.left() + indent, room.center().y());
        painter.scale(scale, scale);
        // The point is on the baseline, so this offset centres the line's height on the middle of
        // the box.
        painter.drawText(QPointF(0, (metrics.ascent() - metrics.descent()) / 2), memo.Text);
        painter.restore();
    }
}
