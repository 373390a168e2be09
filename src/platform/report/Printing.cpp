#include "platform/report/Printing.h"

#include "platform/base/Files.h"
#include "platform/os/PrintService.h"

#include <QBuffer>
#include <QMap>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinter>
#include <fmt/printf.h>

#include <span>

namespace {

// A PDF and a print job know a size only to the nearest point.
QSize PointsOf(const TReportPage& page)
{
    return PageLayoutOf(page).pageSize().sizePoints();
}

bool EquallyLong(const TReportPage& a, const TReportPage& b)
{
    return PointsOf(a) == PointsOf(b);
}

// Where Qt keeps what its dialog has to tell CUPS: names and values in turn. Other print engines ignore the key.
const auto CupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

QMap<QString, QString> CupsOptions(const QPrinter& printer)
{
    const QStringList list = printer.printEngine()->property(CupsOptionsKey).toStringList();
    QMap<QString, QString> options;
    for (qsizetype i = 0; i + 1 < list.size(); i += 2)
        options[list[i]] = list[i + 1];
    return options;
}

// Has the next job printed as it is sent: all of it, once, in its order and at full size, on tape of this length. That
// overrides both the dialog and the queue's defaults; their other options stay.
void SetUpJob(QPrinter& printer, const TReportPage& page)
{
    printer.setFullPage(true);
    printer.setCopyCount(1);

    QMap<QString, QString> options = CupsOptions(printer);
    options.remove("page-ranges");
    options.insert({{"page-set", "all"},
                    {"copies", "1"},
                    {"outputorder", "normal"},
                    {"number-up", "1"},
                    {"print-scaling", "none"}});
    // Qt only names the "media", for which CUPS takes any size of the driver's that is within 1.8 mm.
    const QSize size = PointsOf(page);
    options["PageSize"] = QString("Custom.%1x%2").arg(size.width()).arg(size.height());

    QStringList list;
    for (const auto& [name, value] : options.asKeyValueRange())
        list << name << value;
    printer.printEngine()->setProperty(CupsOptionsKey, list);
}

// The preview's numbers of the labels that one copy holds, in the order in which they are printed.
std::vector<int> ChosenNumbers(const TReport& report, const QPrinter& printer)
{
    const QPageRanges ranges = printer.printRange() == QPrinter::PageRange ? printer.pageRanges() : QPageRanges();
    const int first = ranges.isEmpty() ? 1 : ranges.firstPage();
    // The user chooses odd or even numbers, but Qt restates that as counted from the range's first page.
    const QString pageSet = CupsOptions(printer).value("page-set");

    std::vector<int> numbers;
    for (int number = first; number <= int(report.size()); ++number) {
        const bool inOtherSet = pageSet == ((number - first) % 2 == 0 ? "even" : "odd");
        if (!inOtherSet && (ranges.isEmpty() || ranges.contains(number)))
            numbers.push_back(number);
    }
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::ranges::reverse(numbers);
    return numbers;
}

TStatus PaintReport(std::span<const TReportPage> pages, QPagedPaintDevice& device)
{
    QPainter painter;
    for (const TReportPage* previous = nullptr; const TReportPage& page : pages) {
        // Not every printer lets its layout be set in the middle of a job, even to what it is.
        if (!(previous && EquallyLong(*previous, page)) && !device.setPageLayout(PageLayoutOf(page)))
            return Refused("The printer does not take pages of this size.");
        if (!(previous ? device.newPage() : painter.begin(&device)))
            return Refused("The printer did not take the page.");
        painter.setTransform(QTransform::fromScale(device.logicalDpiX() / 25.4, device.logicalDpiY() / 25.4));
        PaintPage(painter, page);
        previous = &page;
    }
    if (!painter.end())
        return Refused("The printer did not take the labels.");
    return {};
}

TStatus SendJob(std::span<const TReportPage> pages, QPrinter& printer)
{
    SetUpJob(printer, pages.front());
    if (TStatus painted = PaintReport(pages, printer); !painted)
        return painted;
    if (printer.printerState() == QPrinter::Error)
        return Refused("The printer reported an error.");
    return LastPrintJobStatus();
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
    const std::vector<int> numbers = ChosenNumbers(report, printer);
    if (numbers.empty())
        return Refused("There is nothing to print.");

    // Collated copies repeat the whole run; others repeat each label.
    const auto copies = size_t(printer.copyCount());
    const bool collated = copies > 1 && printer.collateCopies();
    const auto numberAt = [&](size_t place) { return numbers[collated ? place % numbers.size() : place / copies]; };
    TReport run;
    for (size_t place = 0; place < numbers.size() * copies; ++place)
        run.push_back(report[size_t(numberAt(place) - 1)]);

    // QPrinter would write the file in place, and not notice a full disk.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return SaveReportAsPdf(run, printer.outputFileName());

    // A job has one size of paper, so each stretch of equally long labels is a job of its own.
    for (auto start = run.begin(); start != run.end();) {
        const auto end = std::find_if_not(start, run.end(), std::bind_front(EquallyLong, *start));
        if (const TStatus status = SendJob({start, end}, printer); !status) {
            const auto sent = size_t(start - run.begin());
            const std::string copy = collated ? fmt::sprintf(" of copy %d", sent / numbers.size() + 1) : "";
            return Refused(fmt::sprintf("%s\n\n%d of %d labels were sent. The next to print is page %d%s.",
                                        status.Failure().Message, sent, run.size(), numberAt(sent), copy));
        }
        start = end;
    }
    return {};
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
