/*
 * Runs the site check on a generated site, where it must find nothing, and on a site damaged by
 * SQL, where the whole report is compared. The damage is done before the window opens, because the
 * check reads the site data that the window has loaded. The dialog's tree is examined while it is
 * open, and its report is then read from the clipboard.
 */
#include "editors/check/SiteCheck.h"
#include "sample/SiteGenerator.h"
#include "support/WindowTest.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QGuiApplication>
#include <QTreeView>

namespace {

using SiteCheck = TWindowTest;

TEST_F(SiteCheck, FindsNothingInTheSampleSite)
{
    // The window opens on SiteID, so it has to be replaced before Open.
    SiteID = *GenerateSite(*Client, SampleSitePorts, "admin");
    Open();
    for (const TSectionNode& section : CheckSite(*SiteData))
        EXPECT_EQ(section.Status(), TCheckStatus::Ok) << ReportText({section});
}

TEST_F(SiteCheck, FindsEachKindOfFault)
{
    AddNode(SiteID, enOSP, "short", 8); // ports 1 to 8
    AddNode(SiteID, enIFC, "tie", 2);   // 9 to 12
    // The names differ only in case and still count as duplicates. Three of them give one finding
    // for each kind, not one for each name.
    for (const char* name : {"twin", "TWIN", "twin"}) {
        for (const TEnumNode kind : {enOSP, enIFC, enSYS})
            AddNode(SiteID, kind, name, 0);
    }
    for (const char* name : {"AAA-KBTX OEG 0001", "ZZZ-KBTX OEG 0002", "Pre Patch"})
        AddTraffic(SiteID, name);
    // Equal STACs are accepted as being in order. The next statement then spoils just the first
    // two nodes, "short" and "tie".
    Sql("UPDATE Node SET StacA='KBTX', StacB='KBTX'");
    Sql("UPDATE Node SET StacA='XYZ', StacB='ABC' WHERE ID<=2");
    // One port less leaves "short" with 7 of 8. The tie cable loses one side of its second port,
    // and that port no longer counts: 1 of 2.
    Sql("DELETE FROM Port WHERE ID IN (8,12)");
    // Port 9 is one side of the first tie port and its other side 10 has no traffic, which is the
    // reported mismatch. Port 11 has lost its other side and gives no such finding.
    Sql("UPDATE Port SET TrafficID=1 WHERE ID IN (9,11)");
    // The row is read from the front of the rack: 12A01 is in row 12 and 14B01 in row 14. The
    // patch from 1 to 2 crosses rows and is reported from both ends. That from 3 to 4 crosses them
    // too, but port 4 has a custom name and no warning comes.
    Sql("UPDATE Port SET Rack=IIF(ID IN (2,4),'14B01','12A0'||ID), CustPort=IIF(ID=4,'custom','')");
    Patch(1, 2);
    Patch(3, 4);
    // Port 5 points at a port that does not exist, and 6 at port 1, which is patched to 2.
    Sql("UPDATE Port SET PatchedToID=IIF(ID=5,99,1) WHERE ID IN (5,6)");
    Open("Reader");

    Trigger(*Window, "act_SiteErrorCheck", {Dialog("Verify Site Data", [](QWidget& dialog) {
        auto& tree = Find<QTreeView>(dialog, "vstErrors");
        // The tester watches the model while it is filled. The check is run twice, and the second
        // run must replace the first: were it to append, the sections would be listed double.
        const QAbstractItemModelTester tester(tree.model());
        Click(dialog, "btn_Ok");
        Click(dialog, "btn_Ok");
        EXPECT_THAT(ColumnTexts(tree, 0), ElementsAre("OSP`s", "IFC`s", "SYS`s", "TRAFFIC", "PATCH"));
        // The first group of the fifth section, PATCH. Its first finding is the port with the
        // missing target.
        const QModelIndex fault = tree.model()->index(0, 0, tree.model()->index(4, 0));
        const QModelIndex info = tree.model()->index(0, 1, fault);
        EXPECT_EQ(fault.data().toString(), "Patches with faults  (Errors = 2)");
        EXPECT_EQ(info.data().toString(), "Target port missing");
        EXPECT_EQ(info.data(Qt::ToolTipRole).toString(),
                  "Target port missing - Delete patch and patch again to recitfy");
        MouseClick(*tree.viewport(), tree.visualRect(fault.parent().siblingAtColumn(1)).center(), 2);
        EXPECT_TRUE(tree.isExpanded(fault.parent()));
        tree.expandRecursively(fault.parent());
        Snapshot(dialog, "Findings");
        Click(dialog, "btn_CopyText");
    })});
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), QString(R"(OSP`s
   Port count mismatch  (Errors = 1)  (Errors = 1)
      short   --   Cable=8    Actual=7
   STAC`s not alphabetically correct  (Errors = 1)  (Errors = 1)
      short   --   STAC A=XYZ    STAC B=ABC
   Duplicates  (Errors = 1)  (Errors = 1)
      twin   --   More than one twin found
   Bad STAC`s  (Errors = 1)  (Errors = 1)
      short   --   STAC A=XYZ    STAC B=ABC
IFC`s
   Port count mismatch  (Errors = 1)  (Errors = 1)
      tie   --   Cable=2    Actual=1
   STAC`s not alphabetically correct  (Errors = 1)  (Errors = 1)
      tie   --   STAC A=XYZ    STAC B=ABC
   Traffic mismatch on ports  (Errors = 1)  (Errors = 1)
      tie Port 1   --   OSP Side=AAA-KBTX OEG 0001    EQU Side=
   Duplicates  (Errors = 1)  (Errors = 1)
      twin   --   More than one twin found
SYS`s
   Duplicates  (Errors = 1)  (Errors = 1)
      twin   --   More than one twin found
TRAFFIC
   STAC`s not alphabetically correct  (Errors = 1)  (Errors = 1)
      ZZZ-KBTX OEG 0002   --   STAC A=ZZZ    STAC B=KBTX
PATCH
   Patches with faults  (Errors = 2)  (Errors = 2)
      12A05S1D1P5 to (missing)   --   Target port missing
      12A06S1D1P6 to 12A01S1D1P1   --   short - F6 to short - F1
   Patches across rows  (Warnings = 2)  (Errors = 2)
      12A01S1D1P1 to 14B01S1D1P2   --   ROW=12 to ROW=14
      14B01S1D1P2 to 12A01S1D1P1   --   ROW=14 to ROW=12
)")
                                                                      .replace("\n", "\r\n")
                                                                      .toStdString());

    // With both faults gone, the patch across rows is all that is left, so the section falls from
    // errors to a warning.
    Sql("UPDATE Port SET PatchedToID=0 WHERE ID IN (5,6)");
    Trigger(*Window, "act_SiteRefresh");
    EXPECT_EQ(CheckSite(*SiteData).back().Status(), TCheckStatus::Warning);
}

} // namespace
