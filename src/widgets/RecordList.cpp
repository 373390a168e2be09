#include "widgets/RecordList.h"

#include "platform/base/Text.h"
#include "widgets/CellDelegate.h"
#include "widgets/uColChooser.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QScrollBar>

TRecordListBase::TRecordListBase(const TListOptions& options, TColumns<TAnyRecord> columns, QWidget* parent)
    : QTableView(parent), FModel(new TRecordListModel(std::move(columns), this)), FHeader(new TListHeader(this)),
      FEmptyText(options.EmptyText)
{
    setObjectName(options.Name);
    setHorizontalHeader(FHeader);
    setModel(FModel);
    setItemDelegate(new TCellDelegate(options.GridColour, this));
    setShowGrid(false);
    setSelectionBehavior(SelectRows);
    setSelectionMode(options.MultiSelect ? ExtendedSelection : SingleSelection);
    setHorizontalScrollMode(ScrollPerPixel);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(TCellDelegate::RowHeight(fontMetrics()));

    // QTableView would select a column when its header is pressed.
    disconnect(FHeader, &QHeaderView::sectionPressed, this, nullptr);
    disconnect(FHeader, &QHeaderView::sectionEntered, this, nullptr);
    connect(FHeader, &TListHeader::ColumnClicked, this, &TRecordListBase::SortBy);
    if (options.SingleSortColumn) {
        FModel->RankedGlyphs = false;
        FModel->SortList.SortByColumn(ColumnOf(options.SingleSortColumn));
    } else {
        connect(FHeader, &TListHeader::ColumnRightClicked, this, [this](int column) {
            RunCommand(this, [&] { TColChooser::Execute(*FHeader, column); });
            MakeRoomForTexts();
        });
    }

    std::vector<THeaderColumn> design;
    for (const auto& column : FModel->Columns())
        design.push_back({column.Width, column.ResetWidth, column.Align});
    std::vector<int> order;
    if (!options.Order.empty()) {
        for (const char* caption : options.Order)
            order.push_back(ColumnOf(caption));
        for (int column = 0; column < FModel->columnCount(); ++column) {
            if (std::ranges::find(order, column) == order.end())
                order.push_back(column);
        }
    }
    FHeader->SetTwoLines(options.TwoLineHeader);
    FHeader->SetColumns(design, order);
    if (options.KeepLayout)
        FLayout.emplace(*FHeader);
}

void TRecordListBase::SetCaption(int column, const std::string& caption)
{
    FModel->SetCaption(column, Qs(caption));
    FHeader->MakeRoom(column);
}

int TRecordListBase::ColumnOf(std::string_view caption) const
{
    const auto& columns = FModel->Columns();
    const auto found = std::ranges::find(columns, caption, &TColumn<TAnyRecord>::Caption);
    // A misspelt caption in a column order would otherwise index past the table in the optimised build.
    if (found == columns.end())
        qFatal("The list %s has no column \"%.*s\"", qPrintable(objectName()), int(caption.size()), caption.data());
    return int(found - columns.begin());
}

void TRecordListBase::UpdateCaptions()
{
    if (ShownCount() == 0)
        return;
    for (int column = 0; const auto& design : FModel->Columns()) {
        if (design.CaptionOf) {
            if (const std::string caption = design.CaptionOf(FModel->ShownEntry(0).Record); !caption.empty())
                SetCaption(column, caption);
        }
        ++column;
    }
}

int TRecordListBase::SideOf(int column) const
{
    return column >= 0 && column < FModel->columnCount() ? FModel->Columns()[size_t(column)].Side : 0;
}

void TRecordListBase::ResetGrid()
{
    for (int column = 0; const auto& design : FModel->Columns())
        FModel->SetCaption(column++, design.Caption);
    FHeader->ResetGrid();
    MakeRoomForTexts();
}

void TRecordListBase::SetRecords(const std::vector<TAnyRecord>& records, bool sorted)
{
    FModel->SetRecords(records, sorted);
    MakeRoomForTexts();
}

// Measuring is slow, so only the longest text of a sample of rows is measured.
void TRecordListBase::MakeRoomForTexts()
{
    constexpr int sampleSize = 48;
    const int step = ShownCount() / sampleSize + 1;
    for (int column = 0; column < FModel->columnCount(); ++column) {
        std::string longest;
        for (int row = ShownCount() - 1; row >= 0; row -= step) {
            if (std::string text = FModel->CellText(row, column); text.size() > longest.size())
                longest = std::move(text);
        }
        const int spare = fontMetrics().averageCharWidth(); // for texts as long that are wider
        FHeader->MakeRoom(column, fontMetrics().horizontalAdvance(TCellDelegate::OneLine(Qs(longest))) + spare);
    }
}

void TRecordListBase::SortBy(int column, Qt::KeyboardModifiers modifiers)
{
    if (FModel->RankedGlyphs && modifiers.testFlag(Qt::ControlModifier))
        FModel->SortList.ToggleColumn(column);
    else
        FModel->SortList.SortByColumn(column);
    NoteSelection();
    FModel->Sort();
    ShowSelection();
    FHeader->MakeRoom(column);
    FHeader->viewport()->update();
}

void TRecordListBase::ApplyFilter(const QString& text)
{
    NoteSelection();
    FModel->Filter(UpperAscii(text.toStdString()));
    ShowSelection();
    if (selectionMode() == SingleSelection && !selectionModel()->hasSelection())
        SelectFirstRow();
}

// From the view's selection to the entries' marks, which survive a change of order. Not by selectedRows(): it is slow.
void TRecordListBase::NoteSelection() const
{
    for (int row = 0; row < ShownCount(); ++row)
        FModel->ShownEntry(row).Selected = false;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            FModel->ShownEntry(row).Selected = true;
    }
}

// And back.
void TRecordListBase::ShowSelection()
{
    QItemSelection selection;
    for (int row = 0; row < ShownCount(); ++row) {
        if (!FModel->ShownEntry(row).Selected)
            continue;
        const int top = row;
        while (row + 1 < ShownCount() && FModel->ShownEntry(row + 1).Selected)
            ++row;
        selection.select(FModel->index(top, 0), FModel->index(row, FModel->columnCount() - 1));
    }

    const QScopedValueRollback showing(FShowingSelection, true);
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (selection.isEmpty())
        return;
    // The current cell is one in view, so that the list does not jump sideways.
    const int left = horizontalScrollBar()->value();
    const QModelIndex current = FModel->index(selection.first().top(), std::max(columnAt(0), 0));
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    if (isVisible()) // a hidden list does not know its height yet
        scrollTo(current);
    horizontalScrollBar()->setValue(left);
}

std::vector<TAnyRecord> TRecordListBase::SelectedRecords(bool hiddenToo) const
{
    NoteSelection();
    std::vector<TAnyRecord> records;
    for (const auto* entry : FModel->Entries()) {
        if (entry->Selected && (entry->Shown || hiddenToo))
            records.push_back(entry->Record);
    }
    return records;
}

TAnyRecord TRecordListBase::CurrentRecord() const
{
    if (selectionModel()->isSelected(currentIndex()))
        return FModel->ShownEntry(currentIndex().row()).Record;
    const std::vector<TAnyRecord> selected = SelectedRecords(false);
    return selected.empty() ? nullptr : selected.front();
}

void TRecordListBase::SelectRecords(const std::function<bool(TAnyRecord)>& wanted)
{
    for (auto* entry : FModel->Entries())
        entry->Selected = wanted(entry->Record);
    ShowSelection();
    if (hasFocus() && !selectionModel()->hasSelection())
        SelectFirstRow();
}

void TRecordListBase::SelectFirstRow()
{
    if (ShownCount() > 0)
        SelectRecords([first = FModel->ShownEntry(0).Record](TAnyRecord record) { return record == first; });
}

void TRecordListBase::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    PaintEmptyText(*this, FEmptyText);
}

void TRecordListBase::focusInEvent(QFocusEvent* event)
{
    // A click selects its own row, which must not scroll away first.
    const bool byMouse = event->reason() == Qt::MouseFocusReason;
    if (!byMouse && ShownCount() > 0 && !selectionModel()->hasSelection()) {
        SelectFirstRow();
        emit SelectedRowsChanged();
    }
    QTableView::focusInEvent(event);
}

void TRecordListBase::mousePressEvent(QMouseEvent* event)
{
    // Beside the last column the click still means that row; below the last row it changes nothing.
    const QPoint position = event->position().toPoint();
    const int row = rowAt(position.y());
    if (indexAt(position).isValid())
        QTableView::mousePressEvent(event);
    else if (row >= 0 && !selectionModel()->isRowSelected(row))
        selectRow(row);
}

// Qt's own signal comes for any button, and not beside the last column.
void TRecordListBase::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int row = rowAt(event->position().toPoint().y());
    if (event->button() == Qt::LeftButton && row >= 0 && selectionModel()->isRowSelected(row))
        emit RowDoubleClicked();
    else
        mousePressEvent(event);
}

// A menu is set up for the rows as they are, so it does not open under a command that is about to reload them.
void TRecordListBase::contextMenuEvent(QContextMenuEvent* event)
{
    RunCommand(this, [&] {
        if (event->reason() == QContextMenuEvent::Keyboard && currentIndex().isValid())
            emit MenuRequested(viewport()->mapToGlobal(visualRect(currentIndex()).center()), currentIndex().column());
        else
            emit MenuRequested(event->globalPos(), columnAt(event->pos().x()));
    });
}

// Qt moves the current row before or after it changes the selection, depending on the key or button.
void TRecordListBase::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (!FShowingSelection && current.row() != previous.row() && selectionModel()->isSelected(current))
        emit SelectedRowsChanged();
}

void TRecordListBase::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (FShowingSelection) {
        viewport()->update(); // cheaper than the region of thousands of ranges
        return;
    }
    QTableView::selectionChanged(selected, deselected);
    if (!QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier)) { // a new selection drops the hidden one
        for (auto* entry : FModel->Entries())
            entry->Selected = false;
    }
    emit SelectedRowsChanged();
}

// The last selected row cannot be deselected.
QItemSelectionModel::SelectionFlags TRecordListBase::selectionCommand(const QModelIndex& index,
                                                                      const QEvent* event) const
{
    const auto command = QTableView::selectionCommand(index, event);
    const bool deselects = command.testAnyFlags(QItemSelectionModel::Toggle | QItemSelectionModel::Deselect) &&
                           selectionModel()->isSelected(index);
    if (!index.isValid() || (deselects && SelectedRecords(false).size() == 1))
        return QItemSelectionModel::NoUpdate;
    return command;
}
