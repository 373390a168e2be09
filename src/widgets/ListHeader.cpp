/*
 * Manages and paints the columns of a list's header. SetColumns stores the design and Arrange
 * applies it; MakeRoom then widens columns for their texts, except those that the user has sized.
 * FWidths ties this together: it holds the width of each column, hidden or not, and who chose it.
 * SaveHeader and LoadHeader turn that state into JSON and back, at the end and the start of a
 * TStoredLayout's life.
 */
#include "widgets/ListHeader.h"

#include "model/uGlobals.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPainter>

#include <numeric>

namespace {

constexpr int Margin = 5;
constexpr int GlyphSide = 16;
constexpr int WidestUnasked = 440;

// The narrowest that a caption can be when it may break once, at a blank.
int TwoLineWidth(const QFontMetrics& metrics, const QString& caption)
{
    int narrowest = metrics.horizontalAdvance(caption);
    // At 10 pixels a character, "Unit Price Net" is 140 wide. Broken after "Unit" it needs 90,
    // after "Price" 100, so the result is 90. A caption without a blank keeps its full width.
    for (qsizetype blank = 0; (blank = caption.indexOf(' ', blank + 1)) > 0;) {
        narrowest = std::min(narrowest, std::max(metrics.horizontalAdvance(caption.left(blank)),
                                                 metrics.horizontalAdvance(caption.mid(blank + 1))));
    }
    return narrowest;
}

} // namespace

TListHeader::TListHeader(QWidget* list) : QHeaderView(Qt::Horizontal, list)
{
    setSectionsMovable(true);
    setSectionsClickable(true);
    setResizeContentsPrecision(200);
    connect(this, &QHeaderView::sectionClicked, this, [this](int column) { emit ColumnClicked(column, FModifiers); });
    connect(this, &QHeaderView::sectionResized, this, [this](int column, int before, int after) {
        // Hiding and showing are reported as resizing to or from 0. They are left out so that a
        // hidden column keeps its width and its mark.
        const bool hiddenOrShown = before == 0 || after == 0;
        if (!hiddenOrShown && size_t(column) < FWidths.size())
            FWidths[size_t(column)] = {after, true};
    });
}

// An order that is given has to name each column once, since Arrange places only the columns it
// finds there.
void TListHeader::SetColumns(std::vector<THeaderColumn> columns, std::vector<int> order)
{
    FColumns = std::move(columns);
    FOrder = std::move(order);
    if (FOrder.empty()) {
        FOrder.resize(FColumns.size());
        std::iota(FOrder.begin(), FOrder.end(), 0);
    }
    Arrange(false);
}

void TListHeader::ResetGrid()
{
    Arrange(true);
}

void TListHeader::Arrange(bool resetWidths)
{
    FWidths.resize(FColumns.size());
    for (int position = 0; const int column : FOrder) {
        const THeaderColumn& design = FColumns[size_t(column)];
        // Positions are filled from the left, so a later move does not disturb an earlier one. The
        // visual index is read anew because each move shifts other columns. For the order 2, 0, 1,
        // moving column 2 to the front already puts all three in place.
        moveSection(visualIndex(column), position++);
        // Comes before MakeRoom, which skips hidden columns.
        showSection(column);
        SetWidth(column, resetWidths && design.ResetWidth > 0 ? design.ResetWidth : design.Width);
        MakeRoom(column);
    }
}

void TListHeader::SetWidth(int column, int width, bool byUser)
{
    resizeSection(column, width);
    // Has to follow resizeSection, whose sectionResized signal has just marked the width as the
    // user's.
    FWidths[size_t(column)] = {width, byUser};
}

void TListHeader::MakeRoom(int column, int textWidth)
{
    if (FWidths[size_t(column)].ByUser || isSectionHidden(column))
        return;
    const QString caption = model()->headerData(column, Qt::Horizontal).toString();
    int captionWidth = FTwoLines ? TwoLineWidth(fontMetrics(), caption) : fontMetrics().horizontalAdvance(caption);
    if (model()->headerData(column, Qt::Horizontal, Qt::DecorationRole).isValid())
        captionWidth += GlyphSide;
    // A caption of 60 and a text of 90 ask for 90 + 10 + 2 = 102 pixels. A text of 500 would ask
    // for 512 and gets 440. The column is only ever widened here, never narrowed.
    const int wanted = std::min(std::max(captionWidth, textWidth) + 2 * Margin + 2, WidestUnasked);
    if (wanted > sectionSize(column))
        SetWidth(column, wanted);
}

QByteArray TListHeader::SaveHeader() const
{
    QJsonArray columns;
    // Entries are written from left to right, so their place in the array is the column order.
    for (int position = 0; position < count(); ++position) {
        const int column = logicalIndex(position);
        columns.append(QJsonObject{{"Index", column},
                                   {"Visible", !isSectionHidden(column)},
                                   {"Width", FWidths[size_t(column)].Pixels},
                                   {"SizedByUser", FWidths[size_t(column)].ByUser}});
    }
    return QJsonDocument(columns).toJson();
}

void TListHeader::LoadHeader(const QByteArray& layout)
{
    const QJsonArray entries = QJsonDocument::fromJson(layout).array();
    std::vector<int> order;
    for (const QJsonValue entry : entries)
        order.push_back(entry["Index"].toInt(-1));
    // A layout is taken whole or not at all. One with 5 entries for a list of 6 columns is
    // ignored, as is one with a repeated or missing Index, which reads as -1, or one that is not
    // JSON.
    if (!std::ranges::is_permutation(order, FOrder))
        return;

    for (int position = 0; const QJsonValue entry : entries) {
        const int column = order[size_t(position)];
        moveSection(visualIndex(column), position++);
        // A missing or zero width leaves the column as Arrange made it; 20000 is cut to 10000.
        if (const int width = entry["Width"].toInt(); width > 0)
            SetWidth(column, std::clamp(width, minimumSectionSize(), 10'000), entry["SizedByUser"].toBool());
        // Hidden only after its width is set, so that it comes back at that width. An entry
        // without "Visible" counts as shown.
        setSectionHidden(column, !entry["Visible"].toBool(true));
    }
}

QSize TListHeader::sizeHint() const
{
    // With a font 18 pixels high this gives 26 for one line and 42 for two.
    return {0, FTwoLines ? std::max(38, 2 * fontMetrics().height() + 6) : std::max(24, fontMetrics().height() + 8)};
}

void TListHeader::paintSection(QPainter* painter, const QRect& rect, int column) const
{
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = column;
    option.position = QStyleOptionHeader::Middle;
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);

    QRect room = rect.adjusted(Margin, 0, -Margin, 0);
    if (const QVariant glyph = model()->headerData(column, Qt::Horizontal, Qt::DecorationRole); glyph.isValid()) {
        // The caption gives up the space that MakeRoom added for the glyph. The glyph is drawn 3
        // pixels further right and so reaches 2 pixels into the margin.
        room.setRight(room.right() - GlyphSide);
        glyph.value<QIcon>().paint(painter, room.right() + 3, room.center().y() - GlyphSide / 2, GlyphSide, GlyphSide);
    }

    QString caption = model()->headerData(column, Qt::Horizontal).toString();
    const bool centred = size_t(column) < FColumns.size() && FColumns[size_t(column)].Align == TAlign::Centre;
    // A caption that fits when broken once stays whole and is wrapped by drawText. Otherwise it is
    // shortened to a single line, even in a header of two lines.
    if (!FTwoLines || TwoLineWidth(fontMetrics(), caption) > room.width())
        caption = fontMetrics().elidedText(caption, Qt::ElideRight, room.width());
    painter->setPen(palette().color(QPalette::WindowText));
    painter->drawText(room,
                      int(Qt::AlignVCenter | (centred ? Qt::AlignHCenter : Qt::AlignLeft)) |
                          (FTwoLines ? Qt::TextWordWrap : Qt::TextSingleLine),
                      caption);
}

// On a divider it fits the column to its texts. Anywhere else it is one more click.
void TListHeader::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The header shows this cursor while the mouse is over a divider that can be dragged.
    if (cursor().shape() == Qt::SplitHCursor)
        QHeaderView::mouseDoubleClickEvent(event);
    else
        mousePressEvent(event);
}

void TListHeader::mouseReleaseEvent(QMouseEvent* event)
{
    // Stored first, because the base class emits sectionClicked from within its handler, and
    // ColumnClicked passes these modifiers on.
    FModifiers = event->modifiers();
    QHeaderView::mouseReleaseEvent(event);
}

void TListHeader::contextMenuEvent(QContextMenuEvent* event)
{
    // With every column hidden there is none to click, and yet the chooser is the way back.
    const int column = hiddenSectionCount() == count() ? 0 : logicalIndexAt(event->pos());
    if (column >= 0)
        emit ColumnRightClicked(column);
}

// The header needs its columns by now, since LoadHeader compares the stored order with FOrder. A
// failure is logged and does not stop the list from opening.
TStoredLayout::TStoredLayout(TListHeader& header) : FHeader(header)
{
    if (const TStatus loaded = TConfig::LoadLayout(FHeader, SettingsFolder); !loaded)
        qWarning("%s", loaded.Failure().Message.c_str());
}

TStoredLayout::~TStoredLayout()
{
    if (const TStatus saved = TConfig::SaveLayout(FHeader, SettingsFolder); !saved)
        qWarning("%s", saved.Failure().Message.c_str());
}

void PaintEmptyText(QAbstractItemView& list, const QString& text)
{
    if (list.model()->rowCount() > 0)
        return;
    // A painter on the viewport works only during its paint event. The call belongs after the
    // view's own painting, so that the text ends up on top.
    QPainter painter(list.viewport());
    painter.setPen(list.palette().color(QPalette::PlaceholderText));
    painter.drawText(list.viewport()->rect(), Qt::AlignCenter, text);
}
