/*
 * Draws a report in a scroll area as rows of equal height, each with a gutter for number and
 * length and then the label, which PaintPage fills. Label sizes follow from the zoom step through
 * PixelsPerMillimetre. A zoom or a resize therefore sets the scroll ranges anew. The report is
 * held by reference and must outlive the view.
 */
#include "platform/report/ReportView.h"

#include <QLocale>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

constexpr std::array ZoomSteps = {50, 75, 100, 150, 200, 300, 400, 600};
// An index into ZoomSteps: the view opens at 150 percent.
constexpr int FirstZoomStep = 3;
constexpr int Gap = 10;

} // namespace

TReportView::TReportView(const TReport& report, QWidget* parent)
    : QAbstractScrollArea(parent), FReport(report), FZoomStep(FirstZoomStep)
{
    viewport()->setBackgroundRole(QPalette::Window);
    setFocusPolicy(Qt::StrongFocus);
}

int TReportView::ZoomPercent() const
{
    return ZoomSteps[size_t(FZoomStep)];
}

void TReportView::Zoom(int steps)
{
    // Kept in rows because the row height changes. At 96 dpi, going from 100 to 150 percent takes
    // rows from 44 to 61 pixels, so position 88, two rows down, becomes 122.
    const double topRow = double(verticalScrollBar()->value()) / RowHeight();
    FZoomStep = std::clamp(FZoomStep + steps, 0, int(ZoomSteps.size()) - 1);
    // Must come before setValue, which would cut the new position to the old range.
    UpdateScrollBars();
    verticalScrollBar()->setValue(qRound(topRow * RowHeight()));
    viewport()->update();
    emit ZoomChanged();
}

double TReportView::PixelsPerMillimetre() const
{
    return logicalDpiX() / 25.4 * ZoomPercent() / 100;
}

int TReportView::RowHeight() const
{
    return qRound(TapeWidth * PixelsPerMillimetre()) + Gap;
}

int TReportView::GutterWidth() const
{
    // Zeros stand for the digits of a length. Of the four gaps, two lie outside the texts and two
    // between them.
    return fontMetrics().horizontalAdvance(QString::number(FReport.size()) + "000.0 mm") + 4 * Gap;
}

void TReportView::UpdateScrollBars()
{
    const auto longest = std::ranges::max_element(FReport, {}, &TReportPage::PaperWidth);
    // For an empty report, longest is the end iterator and must not be read.
    const int width = FReport.empty() ? 0 : GutterWidth() + qRound(longest->PaperWidth * PixelsPerMillimetre()) + Gap;
    const auto set = [this](QScrollBar* bar, int content, int room) {
        bar->setRange(0, std::max(content - room, 0));
        bar->setPageStep(room);
        bar->setSingleStep(RowHeight());
    };
    set(horizontalScrollBar(), width, viewport()->width());
    set(verticalScrollBar(), int(FReport.size()) * RowHeight() + Gap, viewport()->height());
}

void TReportView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    if (FReport.empty())
        painter.drawText(viewport()->rect(), Qt::AlignCenter, "There is nothing to print.");

    const int top = verticalScrollBar()->value();
    // One past the last row in view: with top 100, height 300 and rows of 61, rows 1 to 6 are
    // drawn.
    const int end = std::min((top + viewport()->height()) / RowHeight() + 1, int(FReport.size()));
    for (int row = top / RowHeight(); row < end; ++row) {
        const TReportPage& page = FReport[size_t(row)];
        const QRect label(GutterWidth() - horizontalScrollBar()->value(), row * RowHeight() + Gap - top,
                          qRound(page.PaperWidth * PixelsPerMillimetre()), RowHeight() - Gap);
        const QRect gutter(label.left() - GutterWidth() + Gap, label.top(), GutterWidth() - 2 * Gap, label.height());
        // Keeps the scale, font and pen of one label from reaching the next row's gutter.
        painter.save();
        painter.drawText(gutter, Qt::AlignLeft | Qt::AlignVCenter, QString::number(row + 1));
        painter.drawText(gutter, Qt::AlignRight | Qt::AlignVCenter, locale().toString(page.PaperWidth, 'f', 1) + " mm");
        // The white label covers all of this but a border one pixel wide.
        painter.fillRect(label.adjusted(-1, -1, 1, 1), Qt::gray);
        painter.fillRect(label, Qt::white);
        painter.translate(label.topLeft());
        painter.scale(PixelsPerMillimetre(), PixelsPerMillimetre());
        PaintPage(painter, page);
        painter.restore();
    }
}

void TReportView::resizeEvent(QResizeEvent*)
{
    UpdateScrollBars();
}

void TReportView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers().testFlag(Qt::ControlModifier) && event->angleDelta().y() != 0)
        Zoom(event->angleDelta().y() > 0 ? 1 : -1);
    else
        QAbstractScrollArea::wheelEvent(event);
}
