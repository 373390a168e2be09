#include "platform/report/Printing.h"

#include "platform/base/Files.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace {

TStatus PaintReport(const TReport& report, QPagedPaintDevice& device)
{
    if (report.empty())
        return Refused("There is nothing to print.");

    QPainter painter;
    for (const TReportPage& page : report) {
        if (!device.setPageLayout(PageLayoutOf(page)))
            return Refused("The printer does not take pages of this size.");
        if (!(painter.isActive() ? device.newPage() : painter.begin(&device)))
            return Refused("The printer did not take the page.");
        painter.setTransform(QTransform::fromScale(device.logicalDpiX() / 25.4, device.logicalDpiY() / 25.4));
        PaintPage(painter, page);
    }
    if (!painter.end())
        return Refused("The printer did not take the labels.");
    return {};
}

TReport ChosenPages(const TReport& report, const QPrinter& printer)
{
    const QPageRanges ranges = printer.printRange() == QPrinter::PageRange ? printer.pageRanges() : QPageRanges();
    TReport pages;
    for (int copy = printer.supportsMultipleCopies() ? 1 : printer.copyCount(); copy > 0; --copy) {
        for (int number = 0; const TReportPage& page : report) {
            if (ranges.isEmpty() || ranges.contains(++number))
                pages.push_back(page);
        }
    }
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::ranges::reverse(pages);
    return pages;
}

} // namespace

QPageLayout PageLayoutOf(const TReportPage& page)
{
    const QPageSize size(QSizeF(TapeWidth, page.PaperWidth), QPageSize::Millimeter, {}, QPageSize::ExactMatch);
    QPageLayout layout(size, QPageLayout::Landscape, {});
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

TStatus PrintReport(const TReport& report, QPrinter& printer)
{
    const TReport pages = ChosenPages(report, printer);
    // QPrinter would write the file in place, and not notice a full disk.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return SaveReportAsPdf(pages, printer.outputFileName());

    printer.setFullPage(true);
    TStatus painted = PaintReport(pages, printer);
    if (painted && printer.printerState() == QPrinter::Error)
        return Refused("The printer reported an error.");
    return painted;
}

TStatus SaveReportAsPdf(const TReport& report, const QString& fileName)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setTitle("Labels");
    if (TStatus painted = PaintReport(report, writer); !painted)
        return painted;
    return WriteWholeFile(fileName, pdf.data());
}
