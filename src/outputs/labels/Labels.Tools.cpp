/*
 * Builds each label as a page of text memos and appends it to the caller's report. The public
 * label functions choose the positions, then pass their memos to AddPage directly or through
 * AddLegend, and hand back the page length they get. Where the length depends on the text, Measure
 * sizes it first with a temporary memo. TotalLength works afterwards on the finished pages.
 */
#include "outputs/labels/Labels.Tools.h"

#include "platform/base/Text.h"

#include <cmath>

namespace {

constexpr double Margin = 1;
constexpr double NarrowGap = 1 / 3.77953, UsualGap = 2 * NarrowGap;

enum class TLine { Both, Upper, Lower };

// A full-height memo runs from 1 to 8. Upper takes 1 to 4.5 and Lower 4.5 to 8, so the two lines
// together fill the same band.
TMemoView Memo(double left, double width, TLine line, const std::string& text, double fontSize, Qt::AlignmentFlag align,
               double gap = NarrowGap)
{
    const double height = line == TLine::Both ? 7 : 3.5;
    return {{left, Margin + (line == TLine::Lower ? height : 0), width, height}, Qs(text), fontSize, align, gap};
}

double Measure(const std::string& text, double fontSize)
{
    // The memo here has the default gap, as the memos of the fitted and tail labels do. A label
    // drawn with another gap would not match this measurement.
    return Memo(0, 0, TLine::Both, text, fontSize, Qt::AlignLeft).CalcWidth();
}

double AddPage(TReport& report, double length, std::vector<TMemoView> memos)
{
    report.push_back({length, std::move(memos)});
    return length;
}

// Two lines in the middle of the label.
double AddLegend(TReport& report, double length, double textWidth, const std::string& line1, const std::string& line2)
{
    // A length of 40 with a text width of 22 leaves 9 on either side.
    const double left = (length - textWidth) / 2;
    return AddPage(report, length,
                   {Memo(left, textWidth, TLine::Upper, line1, 8, Qt::AlignHCenter, UsualGap),
                    Memo(left, textWidth, TLine::Lower, line2, 8, Qt::AlignHCenter, UsualGap)});
}

} // namespace

double AddFittedLabel(TReport& report, const std::string& text, double fontSize)
{
    const double width = Measure(text, fontSize);
    // The text starts at 4 and the page is 8 longer than the text, which leaves 4 at each end.
    return AddPage(report, width + 8, {Memo(4, width, TLine::Both, text, fontSize, Qt::AlignHCenter)});
}

double AddIFCCableLabel(TReport& report, const std::string& title, const std::string& line1, const std::string& line2)
{
    // The title ends at 24 and the lines begin at 28. Their width comes to 37, so they end at 65,
    // one Margin before the end.
    constexpr double length = 66, linesLeft = Margin + 27, linesWidth = length - Margin - linesLeft;
    return AddPage(report, length,
                   {Memo(Margin, 23, TLine::Both, title, 16, Qt::AlignRight),
                    Memo(linesLeft, linesWidth, TLine::Upper, line1, 9, Qt::AlignLeft),
                    Memo(linesLeft, linesWidth, TLine::Lower, line2, 9, Qt::AlignLeft)});
}

double AddTailLabel(TReport& report, const std::string& topLeft, const std::string& bottomLeft,
                    const std::string& topRight, const std::string& bottomRight)
{
    constexpr double margin = 3, bar = 14, size = 9;
    const double width = std::max(
        {Measure(topLeft, size), Measure(bottomLeft, size), Measure(topRight, size), Measure(bottomRight, size)});
    // If the widest text measures 20, the left half runs from 3 to 23, the bar to 37, the right
    // half to 57, and the page is 60 long. The middle of the bar is then at 30, the middle of the
    // page.
    const double right = margin + width + bar;
    return AddPage(report, right + width + margin,
                   {Memo(margin, width, TLine::Upper, topLeft, size, Qt::AlignRight),
                    Memo(margin, width, TLine::Lower, bottomLeft, size, Qt::AlignRight),
                    Memo(margin + width, bar, TLine::Both, "|", size, Qt::AlignHCenter),
                    Memo(right, width, TLine::Upper, topRight, size, Qt::AlignLeft),
                    Memo(right, width, TLine::Lower, bottomRight, size, Qt::AlignLeft)});
}

double AddSystemLegendLabel(TReport& report, const std::string& line1, const std::string& line2)
{
    const double length = AddLegend(report, 40, 22, line1, line2);
    // A long position starts at the legend's left edge, so that its beginning shows, and runs on to the label's end.
    if (TMemoView& position = report.back().Memos[0]; position.CalcWidth() > position.Box.width()) {
        position.HAlign = Qt::AlignLeft;
        // The left edge stays at 9 while the right edge moves from 31 to 39, so the box grows from
        // 22 to 30.
        position.Box.setRight(length - Margin);
    }
    return length;
}

double AddDrawerLegendLabel(TReport& report, const std::string& line1, const std::string& line2)
{
    return AddLegend(report, 35, 30, line1, line2);
}

double AddShelfLegendLabel(TReport& report, const std::string& line1, const std::string& line2)
{
    return AddLegend(report, 21, 21, line1, line2);
}

std::int64_t TotalLength(const TReport& report)
{
    // Summed in ten-thousandths, so that a half is exactly a half; llrint rounds it to even.
    std::int64_t total = 0;
    // Each width becomes a whole number before it is added, so the sum gathers no binary
    // fractions. Two pages of 10.25 give 205,000, which is 20.5 and comes out as 20, while 21.5
    // would come out as 22.
    for (const TReportPage& page : report)
        total += std::llrint(page.PaperWidth * 10'000);
    return std::llrint(double(total) / 10'000);
}
