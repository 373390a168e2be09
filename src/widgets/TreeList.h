// A tree with the record lists' header and stored layout. It is not sorted, and its rows are of one height.
#pragma once

#include "widgets/ListHeader.h"

#include <QTreeView>

#include <optional>

class TTreeList : public QTreeView {
public:
    // The name also names the layout file.
    TTreeList(const QString& name, QAbstractItemModel* model, std::vector<THeaderColumn> columns,
              QString emptyText = {});

    TListHeader& Header() const { return *FHeader; }

    // Modest, so that on a small screen the tree gives way before its dialog has to scroll.
    QSize sizeHint() const override { return {256, 110}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

private:
    TListHeader* FHeader;
    QString FEmptyText;
    std::optional<TStoredLayout> FLayout;
};
