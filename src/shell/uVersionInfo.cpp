#include "shell/uVersionInfo.h"

#include "widgets/RecordList.h"

#include <QTabWidget>
#include <QTreeWidget>

namespace {

QWidget* NewVersionList()
{
    auto* list = New<QTreeWidget>("vle");
    list->setColumnCount(2);
    list->setColumnWidth(0, 150);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setAlternatingRowColors(true);
    for (const auto& [key, value] : VersionRows())
        list->addTopLevelItem(new QTreeWidgetItem({key, value}));
    return list;
}

QWidget* NewHistoryList(const std::vector<TRevision>& history)
{
    const auto localTime = [](const TRevision& revision) {
        return QLocale().toString(revision.DateTime.toLocalTime(), QLocale::ShortFormat).toStdString();
    };
    const TColumns<TRevision> columns = {
        {"Hash", 150, 150, Text(&TRevision::Hash)},
        {"Rev", 50, 50, Number(&TRevision::Rev)},
        {"Author", 250, 250, Text(&TRevision::Author)},
        {"DateTime", 120, 120, Text(localTime).SortedBy(&TRevision::Rev)},
        {"Notes", 250, 250, Text(&TRevision::Notes)},
    };
    auto* list = new TRecordList<TRevision>(
        {.Name = "DBGrid1", .EmptyText = "No Records", .MultiSelect = false, .KeepLayout = false}, columns, nullptr);
    list->SetRows(history);
    list->SelectFirstRow();
    return list;
}

} // namespace

TModalResult TfrmVersionInfo::Execute(QWidget* parent)
{
    return TfrmVersionInfo(parent).ShowModal();
}

TfrmVersionInfo::TfrmVersionInfo(QWidget* parent) : TDialog(parent, "frmVersionInfo"), HistTable(LoadHistory())
{
    auto* pages = New<QTabWidget>("PageControl1");
    pages->addTab(NewVersionList(), "Version Info");
    pages->addTab(NewHistoryList(HistTable), "Revision History");
    Body->addWidget(pages);
    btn_Cancel->hide();
    MakeSizeable(882, 585);
}
