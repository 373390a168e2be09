/*
 * Shows one sheet of a workbook at a time, in a grid above a row with a sheet list and tabs. The
 * list, the tabs and Ctrl+PageUp or Ctrl+PageDown all lead to ShowSheet, which brings the three
 * into step. SetWorkbook replaces the workbook and refills list and tabs before it shows the first
 * sheet.
 */
#include "platform/sheet/WorkbookView.h"

#include "platform/base/Text.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QShortcut>
#include <QTabBar>

TWorkbookView::TWorkbookView() : FGrid(new TSheetGrid), FSheetList(new QComboBox), FTabRow(new QHBoxLayout)
{
    FGrid->setObjectName("sWorksheetGrid1");
    setFocusProxy(FGrid);

    FSheetList->setObjectName("cb_Sheets");
    FSheetList->setToolTip("Go to a sheet");
    FSheetList->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    FSheetList->setMaxVisibleItems(25);
    FSheetList->setStyleSheet("combobox-popup: 0"); // a list with a scroll bar, not a menu as high as the screen
    // Sent for a user's choice only, so refilling the list does not call ShowSheet.
    connect(FSheetList, &QComboBox::activated, this, &TWorkbookView::ShowSheet);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FGrid, 1);
    layout->addLayout(FTabRow);
    FTabRow->setSpacing(6);
    FTabRow->addWidget(FSheetList);

    for (const auto& [key, step] : {std::pair(Qt::Key_PageUp, -1), std::pair(Qt::Key_PageDown, 1)}) {
        new QShortcut(
            Qt::CTRL | key, this, [this, by = step] { ShowSheet(FShownSheet + by); }, Qt::WidgetWithChildrenShortcut);
    }
}

TWorkbookView::~TWorkbookView()
{
    // Qt deletes the child widgets after FWorkbook is gone, so the grid is given no sheet first.
    FGrid->ShowSheet(nullptr);
}

void TWorkbookView::SetWorkbook(std::unique_ptr<TWorkbook> workbook)
{
    FGrid->ShowSheet(nullptr);
    // Matches no sheet, so that ShowSheet(0) below does not return early.
    FShownSheet = -1;
    FWorkbook = std::move(workbook);

    QStringList names;
    for (int index = 0; FWorkbook && index < FWorkbook->SheetCount(); ++index)
        names.append(Qs(FWorkbook->Sheet(index).Name));
    FSheetList->clear();
    FSheetList->addItems(names);
    CreateTabs(names);
    ShowSheet(0);
}

// A bar that is on show lays all its tabs out for each one added or removed, so a new one is filled out of sight.
void TWorkbookView::CreateTabs(const QStringList& names)
{
    delete FTabs;
    FTabs = new QTabBar;
    FTabs->setObjectName("tab_Sheets");
    FTabs->setShape(QTabBar::RoundedSouth);
    FTabs->setExpanding(false);
    FTabs->setDrawBase(false);
    for (QString name : names)
        FTabs->addTab(name.replace('&', "&&"));
    // Connected after the filling, as the first tab added becomes the current one and would
    // signal.
    connect(FTabs, &QTabBar::currentChanged, this, &TWorkbookView::ShowSheet);
    FTabRow->addWidget(FTabs, 1);
    setTabOrder(FSheetList, FTabs);
}

void TWorkbookView::ShowSheet(int index)
{
    if (!FWorkbook || index < 0 || index >= FWorkbook->SheetCount() || index == FShownSheet)
        return;
    // Set before the tabs change: their signal calls this method again, which then returns at
    // once.
    FShownSheet = index;
    FTabs->setCurrentIndex(index);
    FSheetList->setCurrentIndex(index);
    FGrid->ShowSheet(&FWorkbook->Sheet(index));
}
