/*
 * Times sorting, filtering and two dialogs of the patch page. InDialog drives a modal dialog from
 * a timer, since the call that opens it blocks until the dialog closes.
 */
#include "Bench.h"

#include "editors/patch/Patch.Add.h"
#include "widgets/RecordList.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

// Does `work` in the dialog that `open` shows, and closes it.
void InDialog(const std::function<void()>& open, const std::function<void(QDialog&)>& work)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.callOnTimeout([&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            Paint();
            work(*dialog);
            dialog->reject();
        }
    });
    // Started before open, because the callback can only run inside the event loop of the dialog
    // that open shows.
    timer.start(0);
    open();
    // A timer that is still active never fired, so open returned without running an event loop.
    if (timer.isActive())
        throw std::runtime_error("A dialog did not open");
}

} // namespace

void MeasurePatches(TDuctora_Main& window)
{
    auto& patches = Find<TRecordListBase>(window, "vstPatch");
    ShowTabOf(patches);
    Measure("sort_ms", [&] { QTest::mouseClick(patches.Header().viewport(), Qt::LeftButton, {}, {40, 8}); });

    auto& filter = Find<QLineEdit>(*patches.parent(), "edt_Filter");
    // The preparation puts the text back to "o", so that each run types the same change, from "o"
    // to "oe".
    Measure(
        "filter_ms", [&] { QTest::keyClick(&filter, 'e'); }, [&] { filter.setText("o"); });
    filter.clear();

    if (SiteData->Ports.empty())
        throw std::runtime_error("The site has no ports");
    Measure("patch_dialog_ms", [&] {
        InDialog([&] { TPatch_Add::Execute(&window, {&SiteData->Ports.front()}, [] {}); }, [](QDialog&) {});
    });

    // Measure runs inside one open dialog here, so opening it is not timed; the patch dialog above
    // is opened anew, and timed, in each run.
    InDialog([&] { Find<QAction>(window, "act_SiteErrorCheck").trigger(); },
             [](QDialog& dialog) { Measure("check_ms", [&] { Find<QPushButton>(dialog, "btn_Ok").click(); }); });
}
