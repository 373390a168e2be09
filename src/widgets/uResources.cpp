/*
 * Makes the shared icons from drawing functions wrapped in an icon engine, so a picture is drawn
 * at the size asked for rather than scaled from a bitmap. The colour is picked at each painting,
 * from the palette and the icon mode of that moment. The constructor of TResources fills the glyph
 * map from the table, then lays out the sort wedges in the order by which TSortList::ImageIndexOf
 * counts them.
 */
#include "widgets/uResources.h"

#include "platform/base/Files.h"
#include "widgets/Theme.h"
#include "widgets/uSortList.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QSvgRenderer>

namespace {

// Plain doubles as the mark for no tint, so black itself cannot be a tint. The others are
// 0xRRGGBB; QColor ignores the missing alpha and makes them opaque.
constexpr QRgb Plain = 0, Green = 0x1E8E3E, Red = 0xC5221F, Blue = 0x1A6FC4, Amber = 0xC77700;

struct TGlyphFile {
    TGlyph Glyph;
    const char* File;
    QRgb Tint;
};

// The build compiles in the files of bootstrap-icons that are named here, one to a line.
constexpr TGlyphFile GlyphFiles[] = {
    {TGlyph::Add, "plus-circle.svg", Green},
    {TGlyph::Edit, "pencil-square.svg", Blue},
    {TGlyph::Delete, "trash3.svg", Red},
    {TGlyph::Ok, "check-lg.svg", Green},
    {TGlyph::Cancel, "x-lg.svg", Red},
    {TGlyph::Site, "buildings.svg", Blue},
    {TGlyph::Refresh, "arrow-repeat.svg", Blue},
    {TGlyph::Series, "list-ol.svg", Plain},
    {TGlyph::Export, "file-earmark-arrow-down.svg", Green},
    {TGlyph::Generate, "file-earmark-spreadsheet.svg", Green},
    {TGlyph::Check, "clipboard2-check.svg", Amber},
    {TGlyph::Print, "printer.svg", Plain},
    {TGlyph::Copy, "clipboard.svg", Plain},
    {TGlyph::ZoomIn, "zoom-in.svg", Plain},
    {TGlyph::ZoomOut, "zoom-out.svg", Plain},
    {TGlyph::SelectAll, "check-square.svg", Plain},
    {TGlyph::SelectNone, "square.svg", Plain},
    {TGlyph::SelectInvert, "square-half.svg", Plain},
    {TGlyph::StatusOk, "check-circle-fill.svg", Green},
    {TGlyph::StatusWarning, "exclamation-triangle-fill.svg", Amber},
    {TGlyph::StatusError, "x-circle-fill.svg", Red},
};

class TVectorIcon : public QIconEngine {
public:
    using TDraw = std::function<void(QPainter&, const QRectF&, const QColor&)>;

    TVectorIcon(TDraw draw, QRgb tint) : FDraw(std::move(draw)), FTint(tint) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        const QColor text = QGuiApplication::palette().color(QPalette::WindowText);
        const bool disabled = mode == QIcon::Disabled;
        // The drawing functions may move, scale and set pens on the painter, as SortIcon does, so
        // its state is put back afterwards.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setOpacity(disabled ? 0.3 : 1);
        // A disabled icon loses its tint as well as most of its opacity. A factor of 100 leaves
        // the colour as it is, 150 makes it half as bright again.
        FDraw(*painter, rect, disabled || FTint == Plain ? text : QColor(FTint).lighter(IsDarkMode() ? 150 : 100));
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // A size of 24 by 16 gives a 16 by 16 pixmap. At size 0 the pixmap is null, and no painter
        // can be opened on it.
        const int side = std::min(size.width(), size.height());
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        if (side > 0) {
            QPainter painter(&pixmap);
            paint(&painter, pixmap.rect(), mode, state);
        }
        return pixmap;
    }

    QIconEngine* clone() const override { return new TVectorIcon(FDraw, FTint); }

private:
    TDraw FDraw;
    QRgb FTint;
};

QIcon SvgIcon(const QString& resource, QRgb tint)
{
    const auto draw = [resource](QPainter& painter, const QRectF& rect, const QColor& colour) {
        // The file is read and parsed at each drawing. One that cannot be read counts as empty and
        // draws nothing.
        QByteArray svg = ReadWholeFile(resource).value_or(QByteArray());
        // The colour goes in as #rrggbb before parsing. Parts of a picture that do not use
        // currentColor keep their own colours.
        QSvgRenderer(svg.replace("currentColor", colour.name().toLatin1())).render(&painter, rect);
    };
    return QIcon(new TVectorIcon(draw, tint));
}

// A wedge, followed by the sort column's rank unless that is 0.
QIcon SortIcon(bool ascending, int rank)
{
    const auto draw = [=](QPainter& painter, const QRectF& rect, const QColor& colour) {
        // From here on the icon is a grid of 16 by 16 units, whatever its real size.
        painter.translate(rect.topLeft());
        painter.scale(rect.width() / 16, rect.height() / 16);
        // As y grows downwards, a tip at 4.5 over a base at 11.5 points up; descending swaps the
        // two.
        const qreal tip = ascending ? 4.5 : 11.5, base = 16 - tip;
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPolygon(QPolygonF({{0, base}, {8, base}, {4, tip}}));
        QFont font;
        font.setPixelSize(10);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(QRectF(8, 0, 8, 16), Qt::AlignCenter, rank > 0 ? QString::number(rank) : QString());
    };
    return QIcon(new TVectorIcon(draw, Blue));
}

} // namespace

TResources::TResources() : il_App_128x128(SvgIcon(":/ductora.svg", Plain))
{
    for (const TGlyphFile& file : GlyphFiles)
        il_MultiSize[file.Glyph] = SvgIcon(QString(":/glyphs/") + file.File, file.Tint);

    // Places 0 and 1 are the wedges without a number. With 8 numbered ranks, ascending takes
    // places 2 to 9 and descending 10 to 17. A change here must be matched in ImageIndexOf.
    il_NumSort = {SortIcon(true, 0), SortIcon(false, 0)};
    for (const bool ascending : {true, false}) {
        for (int rank = 1; rank <= TSortList::NumberedRanks; ++rank)
            il_NumSort.push_back(SortIcon(ascending, rank));
    }
}
