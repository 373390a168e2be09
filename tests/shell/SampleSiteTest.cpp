// What a new user finds in the sample site. scripts/screenshots takes the README's pictures from this test.

#include "platform/report/ReportView.h"
#include "sample/SiteGenerator.h"
#include "support/WindowTest.h"

#include <QApplication>

namespace {

using SampleSite = TWindowTest;

TEST_F(SampleSite, HasSomethingOnEveryPage)
{
    SiteID = *GenerateSite(*Client, SampleSitePorts, "admin");
    Open("Admin");
    for (const char* list : {"vstOSPPorts", "vstIFCPorts", "vstSYSPorts", "vstTraffic", "vstPatch"}) {
        EXPECT_GT(List(list).model()->rowCount(), 0) << list;
        Snapshot(*Window, list);
    }

    SelectRows(List("vstOSPPorts"), {0, 1});
    const TStep preview = Dialog("Label Preview", [](QWidget& window) {
        EXPECT_EQ(Find<TReportView>(window, "ReportView").Report().size(), 7u); // four tails and three legends
    });
    PickFromMenu(List("vstOSPPorts"), "Print Patch Tail Labels",
                 {Dialog("Print Tails Labels Select", [&](QWidget& dialog) { Click(dialog, "btn_OK", {preview}); }),
                  [](QWidget& /*the length used*/) {}});

    Trigger(*Window, "act_GenerateRecords");
    EXPECT_TRUE(Find<QAction>(*Window, "act_ExportRecords").isEnabled());
    QApplication::processEvents();
    Snapshot(*Window, "Workbook");
}

} // namespace
