#include "platform/sheet/SheetGrid.h"

#include "platform/base/Text.h"
#include "platform/sheet/RowFitting.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

constexpr double PixelsPerPoint = 96.0 / 72;
constexpr double SparePoints = 1000; // of empty rows and columns, so that a small sheet still fills the window
constexpr int LongestToolTip = 2'000;

int Pixels(double points)
{
    return qRound(points * PixelsPerPoint);
}

// A header whose labels shrink to fit sections as small as those of a drawing.
class TSheetHeader : public QHeaderView {
public:
    explicit TSheetHeader(Qt::Orientation orientation) : QHeaderView(orientation)
    {
        setSectionsClickable(true);
        setMinimumSectionSize(4);
        setResizeContentsPrecision(0);
    }

    void SetSizes(const TSizes& sizes)
    {
        setDefaultSectionSize(Pixels(sizes.Default));
        for (const auto& [index, size] : sizes.Custom)
            resizeSection(index, Pixels(size));
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int section) const override
    {
        painter->fillRect(rect, palette().button());
        painter->setPen(palette().color(QPalette::Mid));
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());

        const QString label = model()->headerData(section, orientation()).toString();
        // Not the label's own size, so that neighbours shrink alike.
        const QSizeF size = fontMetrics().size(Qt::TextSingleLine, QString(std::max<qsizetype>(label.size(), 2), 'X'));
        const double scale = std::min({1.0, (rect.width() - 2) / size.width(), rect.height() / size.height()});
        painter->setPen(palette().color(QPalette::ButtonText));
        painter->translate(QRectF(rect).center());
        painter->scale(scale, scale);
        painter->drawText(QRectF(), Qt::AlignCenter | Qt::TextDontClip, label);
    }
};

void PaintText(QPainter& painter, const QRect& cell, const TCellValue& value, const TCellFormat& format)
{
    QFont font(SheetFontName);
    font.setBold(format.Bold);

    const QString text = Qs(CellText(value)).left(LongestShownText).replace('\t', ' '); // a cell has no tab stops
    const QRect rect = cell.adjusted(1, 0, -2, 0);
    const Qt::Alignment side = std::holds_alternative<double>(value) ? Qt::AlignRight : Qt::AlignLeft;
    QTextOption layout(format.Centred ? Qt::AlignCenter : side | Qt::AlignBottom);
    layout.setWrapMode(format.Wrapped ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);

    // A text that is too high for its cell is set a little smaller. If that is not enough, its beginning shows.
    const auto fitsAt = [&](double scale) {
        font.setPixelSize(Pixels(format.FontSize * scale));
        painter.setFont(font);
        return painter.boundingRect(rect, text, layout).height() <= rect.height();
    };
    if (!fitsAt(1) && !fitsAt(0.9) && !fitsAt(0.8))
        layout.setAlignment(layout.alignment() & Qt::AlignHorizontal_Mask);
    painter.setClipRect(cell);
    painter.drawText(rect, text, layout);
    painter.setClipping(false);
}

} // namespace

class TSheetGrid::TModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetSheet(const TWorksheet* sheet)
    {
        beginResetModel();
        FSheet = sheet;
        FRows = sheet ? sheet->RowCount() + int(SparePoints / sheet->RowHeights.Default) : 0;
        endResetModel();
    }

    void AddRow()
    {
        beginInsertRows({}, FRows, FRows);
        ++FRows;
        endInsertRows();
    }

    int rowCount(const QModelIndex& = {}) const override { return FRows; }
    int columnCount(const QModelIndex& = {}) const override
    {
        return FSheet ? FSheet->ColumnCount() + int(SparePoints / FSheet->ColumnWidths.Default) : 0;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return orientation == Qt::Horizontal ? Qs(ColumnName(section)) : QString::number(section + 1);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
            return {};
        const TBlock block = FSheet->BlockAt(index.row(), index.column());
        const QString text = Qs(CellText(FSheet->Value(block.Top, block.Left)));
        if (role == Qt::DisplayRole || text.isEmpty())
            return text;
        // In a row of fixed height, a long text can be read in full only here.
        return "<p style='white-space:pre-wrap'>" + text.left(LongestToolTip).toHtmlEscaped() +
               (text.size() > LongestToolTip ? "…" : "") + "</p>";
    }

private:
    const TWorksheet* FSheet = nullptr;
    int FRows = 0;
};

TSheetGrid::TSheetGrid() : FModel(new TModel(this))
{
    setHorizontalHeader(new TSheetHeader(Qt::Horizontal));
    setVerticalHeader(new TSheetHeader(Qt::Vertical));
    setModel(FModel);
    setSelectionMode(ContiguousSelection);
    // The grid lines are painted with the cells. Qt's would take a cell's last pixels away from what it repaints when
    // the selection changes, and that row and column would keep the highlight.
    setShowGrid(false);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    setTabKeyNavigation(false);

    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int pixels) {
        if (!FSheet)
            return;
        FSheet->ColumnWidths.Custom[column] = pixels / PixelsPerPoint;
        ShowRowHeights();
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int pixels) {
        if (FSheet)
            FSheet->RowHeights.Custom[row] = pixels / PixelsPerPoint;
    });
}

void TSheetGrid::ShowSheet(TWorksheet* sheet)
{
    FSheet = nullptr; // the sizes that are set here are not the user's
    clearSpans();
    FModel->SetSheet(sheet);
    if (!sheet)
        return;
    static_cast<TSheetHeader*>(horizontalHeader())->SetSizes(sheet->ColumnWidths);
    FSheet = sheet;
    ShowRowHeights();
    for (const TBlock& block : sheet->Merges())
        setSpan(block.Top, block.Left, block.RowCount(), block.ColumnCount());
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

void TSheetGrid::ShowRowHeights()
{
    TWorksheet* sheet = std::exchange(FSheet, nullptr); // or a grown row would count as fixed by the user
    static_cast<TSheetHeader*>(verticalHeader())->SetSizes(FitRows(*sheet).Heights);
    FSheet = sheet;
}

QModelIndex TSheetGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (FSheet && action == MoveDown && currentIndex().row() == FModel->rowCount() - 1)
        FModel->AddRow();
    return QTableView::moveCursor(action, modifiers);
}

// QTableView selects a rectangle across merged cells as one range a cell, which takes minutes for a drawing of a
// thousand blocks and makes painting grow with the cells. No section can be moved here, so the rectangle, grown until
// it cuts no block, is one range.
void TSheetGrid::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    // Not QRect::normalized(), which moves each corner of a reversed rectangle one pixel inward: a drag up or to the
    // left from a cell's first pixel would leave that cell out.
    const QModelIndex first = indexAt({std::min(rect.left(), rect.right()), std::min(rect.top(), rect.bottom())});
    const QModelIndex last = indexAt({std::max(rect.left(), rect.right()), std::max(rect.top(), rect.bottom())});
    if (!FSheet || !first.isValid() || !last.isValid())
        return;

    TBlock grown{first.row(), first.column(), last.row(), last.column()};
    for (TBlock before; before != grown;) {
        before = grown;
        const auto take = [&](int row, int column) {
            const TBlock block = FSheet->BlockAt(row, column);
            grown = {std::min(grown.Top, block.Top), std::min(grown.Left, block.Left),
                     std::max(grown.Bottom, block.Bottom), std::max(grown.Right, block.Right)};
        };
        for (int row = before.Top; row <= before.Bottom; ++row) {
            take(row, before.Left);
            take(row, before.Right);
        }
        for (int column = before.Left; column <= before.Right; ++column) {
            take(before.Top, column);
            take(before.Bottom, column);
        }
    }
    const QItemSelection selection(FModel->index(grown.Top, grown.Left), FModel->index(grown.Bottom, grown.Right));
    selectionModel()->select(selection, command);
}

// Qt's extended selection takes Ctrl with a key that moves for "move, and leave the selection", and the contiguous one
// then starts afresh where the move ended. Here, as in a spreadsheet program, Shift always grows the selection.
QItemSelectionModel::SelectionFlags TSheetGrid::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    constexpr Qt::Key moves[] = {Qt::Key_Up,   Qt::Key_Down, Qt::Key_Left,   Qt::Key_Right,
                                 Qt::Key_Home, Qt::Key_End,  Qt::Key_PageUp, Qt::Key_PageDown};
    if (event && event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (key.modifiers().testFlags(Qt::ShiftModifier | Qt::ControlModifier) &&
            std::ranges::find(moves, key.key()) != std::end(moves))
            return QItemSelectionModel::SelectCurrent;
    }
    return QTableView::selectionCommand(index, event);
}

QRect TSheetGrid::RectOf(const TBlock& block) const
{
    return {QPoint(columnViewportPosition(block.Left), rowViewportPosition(block.Top)),
            QPoint(columnViewportPosition(block.Right) + columnWidth(block.Right) - 1,
                   rowViewportPosition(block.Bottom) + rowHeight(block.Bottom) - 1)};
}

// The single cells and merged blocks that reach into the area, each once.
std::vector<TBlock> TSheetGrid::BlocksWithin(const QRect& area) const
{
    const auto orEnd = [](int index, int end) { return index < 0 ? end : index; };
    const int top = orEnd(rowAt(area.top()), FModel->rowCount());
    const int left = orEnd(columnAt(area.left()), FModel->columnCount());
    const int bottom = orEnd(rowAt(area.bottom()), FModel->rowCount() - 1);
    const int right = orEnd(columnAt(area.right()), FModel->columnCount() - 1);

    std::vector<TBlock> blocks;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const TBlock block = FSheet->BlockAt(row, column);
            if (row == std::max(block.Top, top) && column == std::max(block.Left, left))
                blocks.push_back(block);
        }
    }
    return blocks;
}

// Not cell by cell through a delegate: neighbours share their borders, and a drawing shows ten thousand cells at once.
void TSheetGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), Qt::white);
    if (!FSheet)
        return;

    // A border lies on a cell's last pixels and on those before its first, which belong to its neighbours.
    const auto outline = [this](const TBlock& block) { return RectOf(block).adjusted(-1, -1, -1, -1); };
    QList<QRect> borders;
    for (const TBlock& block : BlocksWithin(event->rect().adjusted(0, 0, 1, 1))) {
        const TCellFormat& format = FSheet->Format(block.Top, block.Left);
        const TCellValue& value = FSheet->Value(block.Top, block.Left);
        if (format.Fill) {
            painter.fillRect(RectOf(block), QColor(Qs(HtmlColour(*format.Fill))));
        } else if (FSheet->ShowGridLines) {
            painter.setPen(Qt::lightGray);
            painter.drawRect(outline(block));
        }
        if (format.Bordered)
            borders.append(outline(block));
        painter.setPen(Qt::black);
        if (!std::holds_alternative<std::monostate>(value))
            PaintText(painter, RectOf(block), value, format);
    }
    painter.drawRects(borders);

    QColor highlight = palette().color(QPalette::Active, QPalette::Highlight);
    if (const QModelIndex current = currentIndex(); current.isValid()) {
        painter.setPen(QPen(highlight, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(RectOf(FSheet->BlockAt(current.row(), current.column())).adjusted(1, 1, -2, -2));
    }
    highlight.setAlpha(60);
    for (const QItemSelectionRange& range : selectionModel()->selection())
        painter.fillRect(RectOf({range.top(), range.left(), range.bottom(), range.right()}), highlight);
}
