/*
 * Times the label preview by driving two modal dialogs from timers, because the call that shows
 * them holds up the caller until they close. The first timer confirms the selection dialog, and
 * the second measures and closes the preview.
 */
#include "Bench.h"

#include "outputs/labels/Patch.Labels.Select.h"
#include "platform/report/Printing.h"
#include "platform/report/ReportView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace {

// From OK in the label dialog until the preview is painted.
double TimePreview(QWidget& window, const TPortArray& ports, const QString& pdfFile)
{
    QElapsedTimer timer;
    double milliseconds = 0;
    // A failed save is kept here and thrown after the dialogs have closed, rather than out of a
    // timer's callback.
    TStatus saved;
    const auto inPreview = [&] {
        Paint();
        milliseconds = double(timer.nsecsElapsed()) / 1e6;
        QWidget* preview = QApplication::activeModalWidget();
        if (!pdfFile.isEmpty())
            saved = SaveReportAsPdf(Find<TReportView>(*preview, "ReportView").Report(), pdfFile);
        preview->close();
    };
    QTimer::singleShot(0, &window, [&] {
        Paint();
        // Queued before the click, since the click may not return until the preview closes; the
        // preview's own event loop then runs it.
        QTimer::singleShot(0, &window, inPreview);
        timer.start();
        Find<QPushButton>(*QApplication::activeModalWidget(), "btn_OK").click();
    });
    TLabelsPatchTailsSelect::ShowLabelsSelect(&window, ports);
    if (!saved)
        throw std::runtime_error(saved.Failure().Message);
    return milliseconds;
}

} // namespace

void MeasureLabels(TDuctora_Main& window, const QString& keepFolder)
{
    TPortArray ports;
    for (const TOrmPort& port : SiteData->Ports) {
        // Takes the first 1000 patched ports at most, so that a larger site does not lengthen this
        // figure further.
        if (port.IsPatched() && ports.size() < 1000)
            ports.push_back(&port);
    }
    ReportMedian("labels_ms", [&] { return TimePreview(window, ports, {}); });
    if (!keepFolder.isEmpty())
        TimePreview(window, ports, keepFolder + "/labels.pdf");
}
