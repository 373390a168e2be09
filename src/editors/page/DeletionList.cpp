#include "editors/page/DeletionList.h"

#include "widgets/Controls.h"

#include <QHeaderView>
#include <QTreeWidget>

QWidget* NewDeletionList(const TPortArray& ports, std::string (TOrmPort::*describe)() const)
{
    auto* list = New<QTreeWidget>("ListView1");
    list->setColumnCount(2);
    list->setHeaderHidden(true);
    list->header()->setStretchLastSection(false);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setFrameShape(QFrame::NoFrame);
    list->setSelectionMode(QAbstractItemView::NoSelection); // all of them go
    for (const TOrmPort* port : ports)
        new QTreeWidgetItem(list, {Qs((port->*describe)()), Qs(port->GetTrafficName())});

    int width = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (const int column : {0, 1}) {
        list->resizeColumnToContents(column);
        list->setColumnWidth(column, std::clamp(list->columnWidth(column) + 16, 200, 500));
        width += list->columnWidth(column);
    }
    list->setMinimumWidth(width);
    return list;
}
