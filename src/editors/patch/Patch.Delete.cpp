#include "editors/patch/Patch.Delete.h"

#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>

static QTreeWidget* NewPatchList(const TPortArray& ports)
{
    auto* list = New<QTreeWidget>("ListView1");
    list->setColumnCount(2);
    list->setHeaderHidden(true);
    list->header()->setStretchLastSection(false);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setFrameShape(QFrame::NoFrame);
    list->setSelectionMode(QAbstractItemView::NoSelection); // all of them are deleted
    for (const TOrmPort* port : ports) {
        if (port->IsPatched())
            new QTreeWidgetItem(list, {Qs(port->GetPatchedToLabelAndDescription()), Qs(port->GetTrafficName())});
    }

    int width = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (const int column : {0, 1}) {
        list->resizeColumnToContents(column);
        const int columnWidth = std::clamp(list->columnWidth(column) + 16, 200, 500);
        list->setColumnWidth(column, columnWidth);
        width += columnWidth;
    }
    list->setMinimumWidth(width);
    return list;
}

TModalResult TPatchDelete::Execute(QWidget* parent, const TPortArray& ports)
{
    return TPatchDelete(parent, ports).ShowModal();
}

TPatchDelete::TPatchDelete(QWidget* parent, const TPortArray& ports)
    : TPatchDialog(parent, "PatchDelete"), FSourcePorts(ports)
{
    Body->addWidget(NewHeading("lbl_Port3", "Delete the following patches"));
    Body->addWidget(NewPatchList(ports));
    btn_Ok->setFocus();
}

void TPatchDelete::OkClick()
{
    Apply(PlanPatchDelete(FSourcePorts, SiteData->User.UName), "Error deleting patches");
}
