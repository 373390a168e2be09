// The header of every list and tree: its columns' widths, order and visibility, and the file that remembers them.
#pragma once

#include "model/uConfig.h"

#include <QHeaderView>

enum class TAlign { Left, Centre };

struct THeaderColumn {
    int Width;
    int ResetWidth = 0;          // after "Reset Grid"; 0 for the same
    TAlign Align = TAlign::Left; // of the caption
};

// Takes its captions from the model, and a sort glyph from its decoration role.
class TListHeader : public QHeaderView, public ILayoutOwner {
    Q_OBJECT

public:
    explicit TListHeader(QWidget* list);

    // Once the list has its model. `order` names the columns from left to right, where that is not their own order.
    void SetColumns(std::vector<THeaderColumn> columns, std::vector<int> order = {});
    void SetTwoLines(bool twoLines) { FTwoLines = twoLines; }
    void ResetGrid();

    // Widens a column for its caption and for a text of this width, unless the user has given it a width.
    void MakeRoom(int column, int textWidth = 0);

    QString LayoutName() const override { return parent()->objectName(); }
    QByteArray SaveHeader() const override;
    void LoadHeader(const QByteArray& layout) override;

    QSize sizeHint() const override;

signals:
    void ColumnClicked(int column, Qt::KeyboardModifiers modifiers);
    void ColumnRightClicked(int column);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int column) const override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct TWidth {
        int Pixels = 0;
        bool ByUser = false;
    };

    void Arrange(bool resetWidths);
    void SetWidth(int column, int width, bool byUser = false);

    std::vector<THeaderColumn> FColumns;
    std::vector<int> FOrder;
    std::vector<TWidth> FWidths; // a hidden column's too
    bool FTwoLines = false;
    Qt::KeyboardModifiers FModifiers;
};

// Loads the header's layout from the settings folder now, and saves it there at the end. A member of the list or of
// its window, so that it goes while the list is still whole.
class TStoredLayout {
public:
    explicit TStoredLayout(TListHeader& header);
    ~TStoredLayout();
    Q_DISABLE_COPY_MOVE(TStoredLayout)

private:
    TListHeader& FHeader;
};

// For a list's paintEvent: says so when it shows no rows.
void PaintEmptyText(QAbstractItemView& list, const QString& text);
