// Label pages: each as high as the tape and as long as it needs to be, with fields of one line of text.
// All measures are millimetres. Texts are measured, shown and printed in one and the same font.
#pragma once

#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

inline constexpr double TapeWidth = 9;

struct TMemoView {
    QRectF Box; // from the page's top left corner
    QString Text;
    double FontSize; // in points
    Qt::AlignmentFlag HAlign;
    double GapX; // kept free at both ends of the box

    // The box that the text needs.
    double CalcWidth() const;
};

struct TReportPage {
    double PaperWidth; // the label's length
    std::vector<TMemoView> Memos;
};

using TReport = std::vector<TReportPage>;

// With the painter's origin at the page's corner and a millimetre as its unit. A text that is too long for its box is
// set smaller: a label must never lose a character.
void PaintPage(QPainter& painter, const TReportPage& page);
