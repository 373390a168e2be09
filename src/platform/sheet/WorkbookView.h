// A workbook on show: the grid, and below it the sheets' tabs, with a list for finding one among hundreds.
#pragma once

#include "platform/sheet/SheetGrid.h"

#include <memory>

class QComboBox;
class QHBoxLayout;
class QTabBar;

class TWorkbookView : public QWidget {
public:
    TWorkbookView();
    ~TWorkbookView() override;

    // Shows its first sheet, and frees the workbook before it.
    void SetWorkbook(std::unique_ptr<TWorkbook> workbook);
    const TWorkbook* Workbook() const { return FWorkbook.get(); }

    void ShowSheet(int index);
    int ShownSheet() const { return FShownSheet; }

private:
    void CreateTabs(const QStringList& names);

    std::unique_ptr<TWorkbook> FWorkbook;
    int FShownSheet = -1;
    TSheetGrid* FGrid;
    QComboBox* FSheetList;
    QHBoxLayout* FTabRow;
    QTabBar* FTabs = nullptr;
};
