// The rows of the site check's tree: its sections, their kinds of fault, and the findings of each.
#pragma once

#include "editors/check/SiteCheck.h"

#include <QAbstractItemModel>

class TFindingsModel : public QAbstractItemModel {
public:
    using QAbstractItemModel::QAbstractItemModel;

    void SetSections(TSections sections);
    const TSections& Sections() const { return FSections; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& = {}) const override { return 2; }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int column, Qt::Orientation orientation, int role) const override;

private:
    // What a row shows, and what it stands under. Null below its own level.
    struct TPath {
        const TSectionNode* Section = nullptr;
        const TFaultNode* Fault = nullptr;
        const TFaultItem* Item = nullptr;
    };

    TPath PathOf(const QModelIndex& index) const;

    TSections FSections;
};
