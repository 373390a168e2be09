// Paints a list's cell: its colour, one line of text and the grid lines. A text that does not fit shows as a tip.
#pragma once

#include <QAbstractItemDelegate>

class TCellDelegate : public QAbstractItemDelegate {
public:
    TCellDelegate(unsigned gridColour, QObject* parent);

    static int RowHeight(const QFontMetrics& metrics);
    static QString OneLine(QString text);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    QColor FGridColour;
    QColor FSelection;
    QColor FSelectedText;
};
