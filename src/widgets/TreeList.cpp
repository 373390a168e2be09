/*
 * Gives a QTreeView the shared header and stored layout, a text painted over the finished tree,
 * opening by double click across the whole row, and its own lines to the childless rows.
 */
#include "widgets/TreeList.h"

#include "widgets/Theme.h"

#include <QMouseEvent>
#include <QPainter>

TTreeList::TTreeList(const QString& name, QAbstractItemModel* model, std::vector<THeaderColumn> columns,
                     QString emptyText)
    : FHeader(new TListHeader(this)), FEmptyText(std::move(emptyText))
{
    setObjectName(name);
    setHeader(FHeader);
    setModel(model);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    FHeader->SetColumns(std::move(columns));
    // Made last, when the header already has its model and columns.
    FLayout.emplace(*FHeader);
}

void TTreeList::paintEvent(QPaintEvent* event)
{
    QTreeView::paintEvent(event);
    PaintEmptyText(*this, FEmptyText);
}

// Qt opens and closes a row only in its first column.
void TTreeList::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Looks at the left edge whatever the mouse's x. When scrolled sideways that may be another
    // column, hence the step to column 0, which carries the children.
    const QModelIndex row = indexAt({0, event->position().toPoint().y()}).siblingAtColumn(0);
    if (event->button() == Qt::LeftButton && row.isValid() && model()->hasChildren(row))
        setExpanded(row, !isExpanded(row));
}

// Not every style draws the lines that join a row to its parent.
void TTreeList::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    if (index.parent().isValid() && !model()->hasChildren(index)) {
        // With an indentation of 20 and a right edge of 39, x is 29. In a row 18 high the last
        // child's upright stops at 9.
        const int x = rect.right() - indentation() / 2, middle = rect.height() / 2;
        const bool last = !index.siblingAtRow(index.row() + 1).isValid();
        painter->fillRect(x, rect.top(), 1, last ? middle : rect.height(), ThemeShade);
        painter->fillRect(x, rect.top() + middle, indentation() / 2, 1, ThemeShade);
    }
    QTreeView::drawBranches(painter, rect, index);
}
