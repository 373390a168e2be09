/*
 * Presents the findings of a site check to a tree view in three levels: sections, faults and
 * items. An index carries only the rows of its ancestors, packed into its internal id, and no
 * pointer into the data. PathOf turns these rows back into pointers, and rowCount, flags and data
 * all start from it. SetSections replaces the data inside a model reset, so that views drop their
 * old indexes.
 */
#include "editors/check/FindingsModel.h"

#include "widgets/uResources.h"

namespace {

// An index holds the rows of its ancestors, each counted from 1, as the digits of a number in this base.
constexpr quintptr Base = 256;

QVariant HeadingData(const std::string& text, const char* hint, TCheckStatus status, int role)
{
    // Picked by the status's number, so the order must be that of TCheckStatus.
    constexpr TGlyph glyphs[] = {TGlyph::StatusOk, TGlyph::StatusWarning, TGlyph::StatusError};
    switch (role) {
    case Qt::DisplayRole:
        return Qs(text);
    case Qt::ToolTipRole:
        return hint;
    case Qt::DecorationRole:
        return Glyph(glyphs[int(status)]);
    default:
        return {};
    }
}

} // namespace

void TFindingsModel::SetSections(TSections sections)
{
    beginResetModel();
    FSections = std::move(sections);
    endResetModel();
}

TFindingsModel::TPath TFindingsModel::PathOf(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    // Goes up to the root first; on the way back each level fills the next pointer.
    TPath path = PathOf(index.parent());
    const auto row = size_t(index.row());
    if (path.Fault)
        path.Item = &path.Fault->Items[row];
    else if (path.Section)
        path.Fault = &path.Section->Faults[row];
    else
        path.Section = &FSections[row];
    return path;
}

QModelIndex TFindingsModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    // A top row gets 0, as an invalid parent has id 0 and row -1. Faults of the first section get
    // 1, and items of its second fault get 1 * 256 + 2 = 258.
    return createIndex(row, column, parent.internalId() * Base + quintptr(parent.row() + 1));
}

QModelIndex TFindingsModel::parent(const QModelIndex& index) const
{
    const quintptr ancestors = index.internalId();
    // For 258 the parent is row 258 % 256 - 1 = 1 with the id 258 / 256 = 1: the second fault
    // again.
    return ancestors == 0 ? QModelIndex() : createIndex(int(ancestors % Base) - 1, 0, ancestors / Base);
}

int TFindingsModel::rowCount(const QModelIndex& parent) const
{
    const auto [section, fault, item] = PathOf(parent);
    if (item || parent.column() > 0)
        return 0;
    return int(fault ? fault->Items.size() : section ? section->Faults.size() : FSections.size());
}

// Without this the tree keeps track of every finding that it has been asked to open.
Qt::ItemFlags TFindingsModel::flags(const QModelIndex& index) const
{
    return QAbstractItemModel::flags(index).setFlag(Qt::ItemNeverHasChildren, PathOf(index).Item != nullptr);
}

QVariant TFindingsModel::data(const QModelIndex& index, int role) const
{
    const auto [section, fault, item] = PathOf(index);
    if (item && role == Qt::DisplayRole)
        return Qs(index.column() == 0 ? item->Text : item->Info);
    if (item && role == Qt::ToolTipRole)
        return item->Hint;
    // Also answers for an invalid index, whose column is -1, before section is used.
    if (item || index.column() != 0)
        return {};
    return fault ? HeadingData(fault->Title(), fault->Hint, fault->Status(), role)
                 : HeadingData(section->Name, section->Hint, section->Status(), role);
}

QVariant TFindingsModel::headerData(int column, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return column == 0 ? "Check" : "Info";
}
