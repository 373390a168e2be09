#include "editors/batch/Batch.Port.Delete.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTreeWidget>

TBatch_Port_Delete::TBatch_Port_Delete(QWidget* parent, const TPortArray& ports)
    : TBatchDialog(parent, ports, "Delete Ports", "Error deleting ports")
{
    QLabel* heading = NewLabel("lbl_Heading", "Delete the following Ports");
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    auto* list = New<QTreeWidget>("ListView1");
    list->setColumnCount(2);
    list->setHeaderHidden(true);
    list->header()->setStretchLastSection(false);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::NoSelection); // all of them go
    for (const TOrmPort* port : ports)
        new QTreeWidgetItem(list, {Qs(port->GetLabelAndDescription()), Qs(port->GetTrafficName())});
    for (const int column : {0, 1}) {
        list->resizeColumnToContents(column);
        list->setColumnWidth(column, std::clamp(list->columnWidth(column) + 12, 200, 500));
    }
    list->setMinimumWidth(list->columnWidth(0) + list->columnWidth(1) + 2 * list->frameWidth() +
                          list->verticalScrollBar()->sizeHint().width());

    Body->addWidget(heading);
    Body->addWidget(list);
}

void TBatch_Port_Delete::OkClick()
{
    SavePlan(PlanPortDelete(FPortArray, SiteData->User.UName));
}
