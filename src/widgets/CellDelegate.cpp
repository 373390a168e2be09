#include "widgets/CellDelegate.h"

#include "widgets/Theme.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>

constexpr int Margin = 5;

TCellDelegate::TCellDelegate(unsigned gridColour, QObject* parent)
    : QAbstractItemDelegate(parent), FGridColour(GridLineColour(gridColour))
{
    const QPalette palette = QGuiApplication::palette();
    FSelection = palette.color(QPalette::Active, QPalette::Highlight);
    FSelectedText = palette.color(QPalette::Active, QPalette::HighlightedText);
    if (IsDarkMode()) { // where the usual blue is too close to ThemeBlue
        FSelection.setHsl(FSelection.hslHue(), FSelection.hslSaturation(), 200);
        FSelectedText = Qt::black;
    }
}

int TCellDelegate::RowHeight(const QFontMetrics& metrics)
{
    return metrics.height() + 7;
}

QString TCellDelegate::OneLine(QString text)
{
    return text.remove('\r').replace('\n', ' ');
}

void TCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The selection stays as plain to see without the focus: it says whose ports the other list shows.
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QColor colour = selected ? FSelection : index.data(Qt::BackgroundRole).value<QColor>();
    const QRect cell = option.rect;
    if (colour.isValid())
        painter->fillRect(cell, colour);
    painter->fillRect(cell.left(), cell.bottom(), cell.width(), 1, FGridColour);
    painter->fillRect(cell.right(), cell.top(), 1, cell.height() - 1, FGridColour);

    const QString text = OneLine(index.data().toString());
    if (text.isEmpty())
        return;
    const QFontMetrics& metrics = option.fontMetrics;
    painter->setPen(selected ? FSelectedText : option.palette.color(QPalette::Text));
    painter->drawText(cell.left() + Margin, cell.top() + (cell.height() - metrics.height()) / 2 + metrics.ascent(),
                      metrics.elidedText(text, Qt::ElideRight, cell.width() - 2 * Margin));
}

QSize TCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return {option.fontMetrics.horizontalAdvance(OneLine(index.data().toString())) + 2 * Margin + 2,
            RowHeight(option.fontMetrics)};
}

bool TCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                              const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || sizeHint(option, index).width() <= option.rect.width())
        return false;
    QToolTip::showText(event->globalPos(), Qt::convertFromPlainText(index.data().toString(), Qt::WhiteSpaceNormal),
                       view->viewport(), option.rect);
    return true;
}
