// The one list of records: sorted by its header, filtered by a text, with a column chooser and a stored layout.
// It borrows its records, so whoever replaces them must call SetRows before the list is painted again.
#pragma once

#include "widgets/RecordListModel.h"

#include <QTableView>

#include <optional>

struct TListOptions {
    const char* Name; // also names the layout file
    const char* EmptyText = "Node Records";
    bool MultiSelect = true;
    bool KeepLayout = true;
    bool TwoLineHeader = false;
    unsigned GridColour = 0xD6D6D6;
    // Set: the list sorts by one column, at first the one of this caption, and has no column chooser.
    const char* SingleSortColumn = nullptr;
    // The captions of the columns from left to right, where that is not their own order. The others follow.
    std::vector<const char*> Order;
};

class TRecordListBase : public QTableView {
    Q_OBJECT

public:
    TListHeader& Header() const { return *FHeader; }
    // The columns whose caption follows a row take theirs from the first row shown. With no row they keep theirs.
    void UpdateCaptions();
    void ResetGrid();
    // The Side of the column in its table; 0 for none, as beside the columns.
    int SideOf(int column) const;

    // Hides the rows whose search text lacks it, until the next SetRows.
    void ApplyFilter(const QString& text);

    int RowCount() const { return int(FModel->Entries().size()); } // hidden ones too
    int ShownCount() const { return FModel->rowCount(); }
    void SelectFirstRow();

signals:
    void SelectedRowsChanged(); // by the user
    void RowDoubleClicked();
    void MenuRequested(const QPoint& screenPosition, int column); // -1 beside the columns

protected:
    TRecordListBase(const TListOptions& options, TColumns<TAnyRecord> columns, QWidget* parent);

    void SetRecords(const std::vector<TAnyRecord>& records, bool sorted);
    std::vector<TAnyRecord> SelectedRecords(bool hiddenToo) const;
    TAnyRecord CurrentRecord() const;
    void SelectRecords(const std::function<bool(TAnyRecord)>& wanted);

    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;

    TRecordListModel* FModel;

private:
    void SetCaption(int column, const std::string& caption);
    int ColumnOf(std::string_view caption) const;
    void SortBy(int column, Qt::KeyboardModifiers modifiers);
    void NoteSelection() const;
    void ShowSelection();
    void MakeRoomForTexts();

    TListHeader* FHeader;
    QString FEmptyText;
    bool FShowingSelection = false;
    std::optional<TStoredLayout> FLayout;
};

template <class T>
class TRecordList : public TRecordListBase {
public:
    using TRows = std::vector<const T*>;

    TRecordList(const TListOptions& options, const TColumns<T>& columns, QWidget* parent)
        : TRecordListBase(options, Untyped(columns), parent)
    {
        if constexpr (requires(const T& row) { row.SearchText(); })
            FModel->SearchText = [](TAnyRecord row) { return Typed(row)->SearchText(); };
    }

    // In place of the columns' bands. An invalid colour leaves the list's own.
    void SetRowColours(std::function<QColor(const T&)> colour)
    {
        FModel->RowColour = [colour](TAnyRecord row) { return colour(*Typed(row)); };
    }

    // Shows them all, with none selected; in the header's sort order unless `sorted` is false.
    void SetRows(const TRows& rows, bool sorted = true) { SetRecords({rows.begin(), rows.end()}, sorted); }

    void SetRows(const std::vector<T>& rows, bool sorted = true)
    {
        std::vector<TAnyRecord> records;
        records.reserve(rows.size());
        for (const T& row : rows)
            records.push_back(&row);
        SetRecords(records, sorted);
    }

    void Clear() { SetRecords({}, false); }

    const T* FirstShown() const { return ShownCount() > 0 ? Typed(FModel->ShownEntry(0).Record) : nullptr; }

    // From top to bottom.
    TRows Selected(bool hiddenToo = false) const
    {
        TRows rows;
        for (const TAnyRecord row : SelectedRecords(hiddenToo))
            rows.push_back(Typed(row));
        return rows;
    }

    const T* FirstSelected() const
    {
        const TRows rows = Selected();
        return rows.empty() ? nullptr : rows.front();
    }

    // The selected row that the user came to last.
    const T* Current() const { return Typed(CurrentRecord()); }

    // Selects exactly these and brings the first into view. With none, a list that has the focus selects its first row.
    void SelectWhere(const std::function<bool(const T&)>& wanted)
    {
        SelectRecords([&](TAnyRecord row) { return wanted(*Typed(row)); });
    }

private:
    static const T* Typed(TAnyRecord row) { return static_cast<const T*>(row); }

    static TColumns<TAnyRecord> Untyped(const TColumns<T>& columns)
    {
        TColumns<TAnyRecord> untyped;
        for (const TColumn<T>& column : columns) {
            const TCell<TAnyRecord> cell{[text = column.Cell.Text](TAnyRecord row) { return text(*Typed(row)); },
                                         [key = column.Cell.Key](TAnyRecord row) { return key(*Typed(row)); }};
            std::function<std::string(TAnyRecord)> captionOf;
            if (column.CaptionOf)
                captionOf = [caption = column.CaptionOf](TAnyRecord row) { return caption(*Typed(row)); };
            untyped.push_back({column.Caption, column.Width, column.ResetWidth, cell, column.Align, column.Band,
                               captionOf, column.Side});
        }
        return untyped;
    }
};
