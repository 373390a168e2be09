// What the benchmark's figures are measured with: the real main window, with the site loaded.
#pragma once

#include "shell/Ductora.Main.h"

#include <stdexcept>

// Prints "name value".
void Report(const char* name, double value);

// Reports the median of what several runs give.
void ReportMedian(const char* name, const std::function<double()>& run);

// Reports the median time of several runs of `work`, each with the painting that it causes. `prepare` is not timed.
void Measure(const char* name, const std::function<void()>& work, const std::function<void()>& prepare = {});

// Handles what is pending, which paints the windows that need it.
void Paint();

// Brings the tab that holds this widget to the front.
void ShowTabOf(QWidget& widget);

template <class T>
T& Find(const QObject& parent, const QString& name)
{
    auto* found = dynamic_cast<T*>(parent.findChild<QObject*>(name));
    if (!found)
        throw std::runtime_error("The window has no " + name.toStdString());
    return *found;
}

// The groups of figures, in the order in which they run. `keepFolder` is empty unless files are to be left there.
void MeasurePages(TDuctora_Main& window);
void MeasurePatches(TDuctora_Main& window);
void MeasureLabels(TDuctora_Main& window, const QString& keepFolder);
void MeasureWorkbook(TDuctora_Main& window, const QString& keepFolder);
// A small read alone, and while another client loads the site again and again; whole loads side by side, each from an
// address of its own, reads of one port beside 24 such loaders, and an edit while loads go on.
void MeasureServer(TID siteID);
