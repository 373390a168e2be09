// The rows behind a record list: all of them in sorted order, and those that the filter shows. Texts are made on
// demand.
#pragma once

#include "widgets/Columns.h"

#include <QAbstractTableModel>

// TRecordList<T> gives the records their type back.
using TAnyRecord = const void*;

class TRecordListModel : public QAbstractTableModel {
public:
    struct TEntry {
        TAnyRecord Record;
        bool Selected = false; // up to date only while the rows are rearranged, and for a hidden row
        bool Shown = true;
        std::string SearchText; // made when the filter first needs it
    };

    TRecordListModel(TColumns<TAnyRecord> columns, QObject* parent);

    void SetRecords(const std::vector<TAnyRecord>& records, bool sorted);
    void Sort();
    void Filter(const std::string& upperCaseText);
    void SetCaption(int column, const QString& caption);

    std::string CellText(int row, int column) const;
    TEntry& ShownEntry(int row) { return *FShown[size_t(row)]; }
    const std::vector<TEntry*>& Entries() const { return FOrdered; }
    const TColumns<TAnyRecord>& Columns() const { return FColumns; }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(FShown.size()); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(FColumns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int column, Qt::Orientation orientation, int role) const override;

    TSortList SortList;
    bool RankedGlyphs = true;
    std::function<std::string(TAnyRecord)> SearchText;
    std::function<QColor(TAnyRecord)> RowColour; // set: in place of the columns' bands

private:
    void Order(bool sorted);
    void CollectShown();

    TColumns<TAnyRecord> FColumns;
    QStringList FCaptions;
    std::vector<TEntry> FEntries; // as they were given, which also breaks ties
    std::vector<TEntry*> FOrdered;
    std::vector<TEntry*> FShown;
};
