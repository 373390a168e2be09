// The rows of the tree in which a patch's target is picked: the site's nodes, each with its ports under it.
#pragma once

#include "model/Model.Ports.h"
#include "widgets/ListHeader.h"

#include <QAbstractItemModel>

#include <optional>
#include <span>

class TTargetModel : public QAbstractItemModel {
public:
    using QAbstractItemModel::QAbstractItemModel;

    static std::vector<THeaderColumn> HeaderColumns();

    // Borrows the ports, which stand node by node, and shows those of one type or all of them.
    void SetPorts(std::span<const TOrmPort> ports, std::optional<TPortType> type = {});

    // Null for a node's row.
    const TOrmPort* PortRecOf(const QModelIndex& index) const;
    // Among a sample of the ports.
    QString LongestText(int column) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int column, Qt::Orientation orientation, int role) const override;

private:
    // A stretch of FPorts. A port's index holds the number of its node's row, from 1; a node's index holds 0.
    struct TNodeRow {
        size_t First;
        int Count;
    };

    TPortArray FPorts;
    std::vector<TNodeRow> FNodeRows;
};
