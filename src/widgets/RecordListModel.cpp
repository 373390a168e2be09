/*
 * Keeps the records in three layers: FEntries holds an entry for each record in the order given,
 * FOrdered points to them in sorted order, and FShown points to those that pass the filter.
 * SetRecords and Sort rebuild both pointer lists through Order, while Filter rebuilds only the
 * last through CollectShown. A row number of the view is a place in FShown, so each of these
 * changes is a model reset, after which old indexes no longer hold.
 */
#include "widgets/RecordListModel.h"

#include "platform/base/Text.h"
#include "widgets/Theme.h"
#include "widgets/uResources.h"

#include <numeric>

namespace {

QVariant BandColour(TBand band)
{
    switch (band) {
    case TBand::None:
        return {};
    case TBand::Grey:
        return ThemeGrey;
    case TBand::Green:
        return ThemeGreen;
    case TBand::Red:
        return ThemeRed;
    case TBand::Blue:
        return ThemeBlue;
    }
    return {};
}

} // namespace

TRecordListModel::TRecordListModel(TColumns<TAnyRecord> columns, QObject* parent)
    : QAbstractTableModel(parent), FColumns(std::move(columns))
{
    for (const auto& column : FColumns)
        FCaptions.append(column.Caption);
}

void TRecordListModel::SetRecords(const std::vector<TAnyRecord>& records, bool sorted)
{
    beginResetModel();
    FEntries.clear();
    FEntries.reserve(records.size());
    for (const TAnyRecord record : records)
        FEntries.push_back({record});
    // Order takes pointers into FEntries, so it comes after the last push_back. Until then
    // FOrdered and FShown still point to the old entries.
    Order(sorted);
    endResetModel();
}

void TRecordListModel::Sort()
{
    beginResetModel();
    Order(true);
    endResetModel();
}

void TRecordListModel::Order(bool sorted)
{
    std::vector<size_t> order(FEntries.size());
    std::iota(order.begin(), order.end(), 0);

    if (const std::vector<TSortObj>& items = SortList.Items; sorted && !items.empty()) {
        // Each key is made once, not at every comparison. With two sort columns the keys of record
        // 3 stand at 3 * 2 + 0 = 6 and at 7.
        std::vector<TSortKey> keys;
        keys.reserve(FEntries.size() * items.size());
        for (const TEntry& entry : FEntries) {
            for (const TSortObj& item : items)
                keys.push_back(FColumns[size_t(item.Column)].Cell.Key(entry.Record));
        }
        std::ranges::stable_sort(order, [&, count = items.size()](size_t a, size_t b) {
            for (size_t i = 0; i < count; ++i) {
                if (const int comparison = items[i].Compare(keys[a * count + i], keys[b * count + i]))
                    return comparison < 0;
            }
            return false;
        });
    }

    FOrdered.clear();
    for (const size_t index : order)
        FOrdered.push_back(&FEntries[index]);
    CollectShown();
}

void TRecordListModel::Filter(const std::string& upperCaseText)
{
    beginResetModel();
    for (TEntry& entry : FEntries) {
        // The text is kept for later filters, but an empty one is asked for again each time. An
        // empty filter text is found at 0 and so shows all rows.
        if (entry.SearchText.empty())
            entry.SearchText = SearchText(entry.Record);
        entry.Shown = entry.SearchText.find(upperCaseText) != std::string::npos;
    }
    CollectShown();
    endResetModel();
}

void TRecordListModel::CollectShown()
{
    FShown.clear();
    // New entries start as shown and Sort leaves the flags alone, so a filter outlasts a sort but
    // not SetRecords.
    std::ranges::copy_if(FOrdered, std::back_inserter(FShown), &TEntry::Shown);
}

void TRecordListModel::SetCaption(int column, const QString& caption)
{
    // The caption in FColumns stays as it was built.
    FCaptions[column] = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

std::string TRecordListModel::CellText(int row, int column) const
{
    return FColumns[size_t(column)].Cell.Text(FShown[size_t(row)]->Record);
}

QVariant TRecordListModel::data(const QModelIndex& index, int role) const
{
    if (index.isValid() && role == Qt::DisplayRole)
        return Qs(CellText(index.row(), index.column()));
    if (index.isValid() && role == Qt::BackgroundRole && RowColour)
        return RowColour(FShown[size_t(index.row())]->Record);
    if (index.isValid() && role == Qt::BackgroundRole)
        return BandColour(FColumns[size_t(index.column())].Band);
    return {};
}

QVariant TRecordListModel::headerData(int column, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return FCaptions.value(column);
    if (orientation == Qt::Horizontal && role == Qt::DecorationRole && SortList.HasColumn(column)) {
        // Without ranked glyphs, a sorted column shows the direction of the first sort item.
        const int plainWedge = SortList.Items[0].SortState == TSortState::Ascending ? 0 : 1;
        return Resources->il_NumSort[size_t(RankedGlyphs ? SortList.ImageIndexOf(column) : plainWedge)];
    }
    return {};
}
