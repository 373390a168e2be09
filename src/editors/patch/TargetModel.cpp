/*
 * Presents a flat run of ports as a tree of two levels without building any tree items. SetPorts
 * keeps pointers to the ports that pass the filter and cuts them into one stretch for each node.
 * The view's indexes carry only row numbers, and PortRecOf turns them back into a port. The ports
 * must therefore stay in place until the next SetPorts.
 */
#include "editors/patch/TargetModel.h"

#include "widgets/Theme.h"

namespace {

std::string NodeText(const TOrmNode& node)
{
    return fmt::sprintf("%s : %s (%s)", node.GetNodeText(), node.NodeName, node.NodeType);
}

std::string PortNodeText(const TOrmPort& port)
{
    const char* side = port.PortType == ptIFC_OSP ? "OSP SIDE - " : port.PortType == ptIFC_EQU ? "SYS SIDE - " : "";
    return port.OwnerNode ? fmt::sprintf("%s%s (%s)", side, port.OwnerNode->NodeName, port.OwnerNode->NodeType) : "";
}

QColor NodeColour(const TOrmNode& node)
{
    // Node is the place in the array and must lie between 0 and 2, as nothing checks it.
    return std::array{ThemeGreen, ThemeBlue, ThemeRed}[node.Node];
}

QColor PortColour(const TOrmPort& port)
{
    // Likewise PortType must lie between 0 and 3, and the order of the colours follows its values.
    return std::array{ThemeGreen, ThemeBlue, ThemeGrey, ThemeRed}[port.PortType];
}

// The order here is the column number for the whole model: count, captions, widths and texts are
// all read from this table. The function type lets lambdas, methods and the plain field Notes
// stand side by side.
const struct {
    const char* Caption;
    int Width;
    std::function<std::string(const TOrmPort&)> Text;
    TAlign Align = TAlign::Left;
} Columns[] = {
    {"Node", 350, PortNodeText, TAlign::Centre},
    {"Port No", 60, [](const TOrmPort& port) { return std::to_string(port.PortNo); }, TAlign::Centre},
    {"Position", 180, &TOrmPort::GetPortLabel, TAlign::Centre},
    {"Traffic", 200, &TOrmPort::GetTrafficName},
    {"Patched To Position", 200, &TOrmPort::GetPatchedToLabel},
    {"Patched To Node", 200, &TOrmPort::GetPatchedToDescription},
    {"Notes", 120, &TOrmPort::Notes},
};

} // namespace

std::vector<THeaderColumn> TTargetModel::HeaderColumns()
{
    std::vector<THeaderColumn> columns;
    for (const auto& column : Columns)
        columns.push_back({.Width = column.Width, .Align = column.Align});
    return columns;
}

void TTargetModel::SetPorts(std::span<const TOrmPort> ports, std::optional<TPortType> type)
{
    // Existing indexes hold row numbers that mean other ports afterwards, so the views must drop
    // them.
    beginResetModel();
    FPorts.clear();
    FNodeRows.clear();
    for (const TOrmPort& port : ports) {
        if (type && port.PortType != *type)
            continue;
        // Kept ports of the nodes 4, 4 and 7 give the stretches {0, 2} and {2, 1}. A node whose
        // ports are all filtered out gets no row, and ports not standing node by node would give a
        // node several rows.
        if (FPorts.empty() || FPorts.back()->NodeID != port.NodeID)
            FNodeRows.push_back({FPorts.size(), 0});
        FPorts.push_back(&port);
        ++FNodeRows.back().Count;
    }
    endResetModel();
}

const TOrmPort* TTargetModel::PortRecOf(const QModelIndex& index) const
{
    // With those stretches, the index with number 2 and row 0 leads to FPorts[2 + 0]. An invalid
    // index also holds 0 and gives null.
    return index.internalId() == 0 ? nullptr : FPorts[FNodeRows[index.internalId() - 1].First + size_t(index.row())];
}

QString TTargetModel::LongestText(int column) const
{
    constexpr size_t sampleSize = 256;
    std::string longest;
    // The step keeps the sample to 256 texts at most: 1000 ports give 1000 / 256 + 1 = 4 and so
    // 250 texts, while fewer than 256 ports are all read.
    for (size_t i = 0; i < FPorts.size(); i += FPorts.size() / sampleSize + 1) {
        if (std::string text = Columns[column].Text(*FPorts[i]); text.size() > longest.size())
            longest = std::move(text);
    }
    return Qs(longest);
}

QModelIndex TTargetModel::index(int row, int column, const QModelIndex& parent) const
{
    return hasIndex(row, column, parent) ? createIndex(row, column, parent.isValid() ? quintptr(parent.row()) + 1 : 0)
                                         : QModelIndex();
}

QModelIndex TTargetModel::parent(const QModelIndex& index) const
{
    // Children hang on column 0 of their node, which is also the only column for which rowCount
    // reports them.
    return index.internalId() == 0 ? QModelIndex() : createIndex(int(index.internalId() - 1), 0);
}

int TTargetModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(FNodeRows.size());
    return parent.internalId() == 0 && parent.column() == 0 ? FNodeRows[size_t(parent.row())].Count : 0;
}

int TTargetModel::columnCount(const QModelIndex&) const
{
    return int(std::size(Columns));
}

// Without this the tree keeps track of every port that it has been asked to open.
Qt::ItemFlags TTargetModel::flags(const QModelIndex& index) const
{
    return QAbstractItemModel::flags(index).setFlag(Qt::ItemNeverHasChildren, PortRecOf(index) != nullptr);
}

QVariant TTargetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::BackgroundRole))
        return {};
    if (const TOrmPort* port = PortRecOf(index))
        return role == Qt::DisplayRole ? QVariant(Qs(Columns[index.column()].Text(*port))) : PortColour(*port);

    // A node's row finds its node through the first port of its stretch, which exists because
    // SetPorts opens a stretch only for a port it adds. Ports without a node get a blank row.
    const TOrmNode* node = FPorts[FNodeRows[size_t(index.row())].First]->OwnerNode;
    if (node && role == Qt::BackgroundRole)
        return NodeColour(*node);
    return node && index.column() == 0 ? Qs(NodeText(*node)) : QVariant();
}

QVariant TTargetModel::headerData(int column, Qt::Orientation orientation, int role) const
{
    return orientation == Qt::Horizontal && role == Qt::DisplayRole ? Columns[column].Caption : QVariant();
}
