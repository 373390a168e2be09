/*
 * Times a full refresh and a change of row in one list, then reports the peak memory reached by
 * then.
 */
#include "Bench.h"

#include "platform/os/Os.h"
#include "widgets/RecordList.h"

void MeasurePages(TDuctora_Main& window)
{
    auto& cables = Find<TRecordListBase>(window, "vstOSPNodes");
    ShowTabOf(cables);
    Measure("refresh_ms", [&] { window.RefreshAll(); });
    // Moves two rows on and wraps around: of 10 rows, row 9 leads to row 1. The max keeps an empty
    // list from dividing by zero.
    Measure("select_ms",
            [&] { cables.selectRow((cables.currentIndex().row() + 2) % std::max(cables.ShownCount(), 1)); });
    Report("loaded_mb", PeakMemoryMegabytes());
}
