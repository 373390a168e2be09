// One sheet as a spreadsheet program shows it: black on white whatever the theme. Cells can be selected, not edited.
#pragma once

#include "platform/sheet/Workbook.h"

#include <QTableView>

class TSheetGrid : public QTableView {
public:
    TSheetGrid();

    // Borrows the sheet, or none. Rows and columns that the user resizes are resized in the sheet.
    void ShowSheet(TWorksheet* sheet);

protected:
    void paintEvent(QPaintEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;

private:
    class TModel;

    void ShowRowHeights();
    QRect RectOf(const TBlock& block) const;
    std::vector<TBlock> BlocksWithin(const QRect& area) const;

    TModel* FModel;
    TWorksheet* FSheet = nullptr;
};
