/*
 * Times work against the application's windows: Measure turns a piece of work into a run that
 * gives milliseconds, ReportMedian repeats the run, and Report prints the middle value at once.
 */
#include "Bench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>

void Report(const char* name, double value)
{
    fmt::print("{} {:.1f}\n", name, value);
    std::fflush(stdout);
}

void ReportMedian(const char* name, const std::function<double()>& run)
{
    std::array<double, 5> values{};
    std::ranges::generate(values, run);
    std::ranges::sort(values);
    // Five sorted values put the median at index 2, so one slow run does not become the figure.
    Report(name, values[values.size() / 2]);
}

void Measure(const char* name, const std::function<void()>& work, const std::function<void()>& prepare)
{
    ReportMedian(name, [&] {
        if (prepare)
            prepare();
        // Drains painting left by the preparation or the run before, so that the timer does not
        // count it.
        Paint();
        QElapsedTimer timer;
        timer.start();
        work();
        Paint();
        return double(timer.nsecsElapsed()) / 1e6;
    });
}

void Paint()
{
    // Views lay themselves out from a timer, and only then ask to be painted.
    for (int round = 0; round < 3; ++round)
        QApplication::processEvents();
}

void ShowTabOf(QWidget& widget)
{
    auto& tabs = Find<QTabWidget>(*widget.window(), "PageControl1");
    for (int tab = 0; tab < tabs.count(); ++tab) {
        if (tabs.widget(tab)->isAncestorOf(&widget))
            tabs.setCurrentIndex(tab);
    }
}
