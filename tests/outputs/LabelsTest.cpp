/*
 * Drives the label dialogs and label builders and checks what reaches the preview and the printed
 * PDF. Most tests fill the database, open the window, select cables or ports and compare the texts
 * of the report that the preview shows. The printing tests then read the PDF back with pdftotext
 * and compare page sizes, words and ink positions with that report. Previewed leaves the last
 * previewed report in Shown, which the tests read afterwards.
 */
#include "outputs/labels/IFC.Labels.Select.h"
#include "outputs/labels/Labels.Tools.h"
#include "outputs/labels/TailLabels.h"
#include "platform/report/Printing.h"
#include "platform/report/ReportView.h"
#include "support/WindowTest.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

namespace {

// Each label's texts, joined by "/".
QStringList Texts(const TReport& report)
{
    QStringList labels;
    for (const TReportPage& page : report) {
        QStringList texts;
        for (const TMemoView& memo : page.Memos)
            texts += memo.Text;
        labels += texts.join('/');
    }
    return labels;
}

struct TPrintedPage {
    QSizeF Size; // millimetres
    QStringList Words;
    // The union of the word boxes, so it covers text but not lines or other drawing.
    QRectF Ink;
};

// As poppler reads it.
std::vector<TPrintedPage> ReadPdf(const QString& file)
{
    QProcess poppler;
    poppler.start("pdftotext", {"-raw", "-bbox", file, "-"});
    EXPECT_TRUE(poppler.waitForFinished());
    // One expression matches both pages and words, so a single pass keeps them in document order.
    // Groups 1 and 2 belong to a page, 3 to 7 to a word.
    const QRegularExpression item(
        R"re(<page width="(.*?)" height="(.*?)"|<word xMin="(.*?)" yMin="(.*?)" xMax="(.*?)" yMax="(.*?)">(.*?)<)re");
    std::vector<TPrintedPage> pages;
    for (const QRegularExpressionMatch& match : item.globalMatch(poppler.readAll())) {
        // PDF lengths are in points, 72 to the inch of 25.4 mm.
        const auto mm = [&](int group) { return match.captured(group).toDouble() * 25.4 / 72; };
        if (match.hasCaptured(1)) {
            pages.push_back({{mm(1), mm(2)}});
        } else {
            // A page's tag precedes its words, so there is a last page to add to.
            pages.back().Words += match.captured(7);
            pages.back().Ink |= QRectF(QPointF(mm(3), mm(4)), QPointF(mm(5), mm(6)));
        }
    }
    return pages;
}

class Labels : public TWindowTest {
protected:
    // Presses OK in a label dialog, after unticking or ticking these boxes, and keeps what the preview shows.
    TStep Previewed(const QString& title, const QStringList& toggled = {}, const TSteps& messages = {})
    {
        // The step runs after this function has returned, so the arguments are captured by copy.
        return Dialog(title, [=, this](QWidget& dialog) {
            for (const QString& box : toggled)
                Click(dialog, box);
            TSteps steps = messages;
            // The preview comes last, since any messages appear while the labels are still being
            // built.
            steps.push_back(Dialog("Label Preview", [this](QWidget& preview) {
                Shown = Find<TReportView>(preview, "ReportView").Report();
                // An empty report still opens the preview, but it cannot be printed.
                EXPECT_EQ(Find(preview, "btn_Ok").isEnabled(), !Shown.empty());
            }));
            Press(dialog, Qt::Key_Return, steps);
        });
    }

    TReport Shown;
};

TEST_F(Labels, OfOspCablesComeInOrderAndNeverSpanTwoCables)
{
    AddNode(SiteID, enOSP, "first", 6);
    AddNode(SiteID, enOSP, "second", 2);
    AddNode(SiteID, enOSP, "third", 2, stFMT);
    Sql("UPDATE Node SET StacA='ABC', StacB='DEF', NodeNo=ID");
    // Cable 1 has ports 1 to 6: fibres 1 and 2 in drawer 1, the rest in drawer 2. Fibre 3 has no
    // RSST and fibre 4 a different one, which breaks the fibre runs. The distance grows with the
    // cable, giving 1.500KM for the first and 3.000KM for the second.
    Sql("UPDATE Port SET SB=NodeID, CDFVR=IIF(ID<=2,1,2), RSST=IIF(ID=3,'',IIF(ID=4,'UVW','XYZ')), "
        "Distance=1.5*NodeID");
    Open("Reader");
    const auto print = [&](const QStringList& toggled, const TSteps& messages = {}) {
        SelectRows(List("vstOSPNodes"), {0, 1, 2});
        PickFromMenu(List("vstOSPNodes"), "Print OSP Cable Labels",
                     {Previewed("Select OSP Cable Labels", toggled, messages)});
        return Texts(Shown);
    };

    const QStringList shelves = {"SHELF 1", "SHELF 2"}, drawers = {"D1", "D2", "D2", "D2"};
    // A change of drawer splits a cable's label, so the first cable gives F1-2 and F3-6.
    const QStringList cables = {"ABC-DEF OFSO  1/ 6 F1-2", "ABC-DEF OFSO  1/ 6 F3-6", "ABC-DEF OFSO  2/ 2 F1-2",
                                "ABC-DEF OFSO  3/ 2 F1-2"};
    // The fibre without RSST gets no label, so runs 1-2, 4-4 and 5-6 remain of the first cable.
    // The second cable's 1-2 sorts between them and is not merged with the first's. The third
    // cable, on an FMT shelf, has none.
    const QStringList fibres = {"FIB 1-2 XYZ 1.500KM", "FIB 1-2 XYZ 3.000KM", "FIB 4-4 UVW 1.500KM",
                                "FIB 5-6 XYZ 1.500KM"};
    EXPECT_EQ(print({"cxcb_PrintShelfNos", "cxcb_PrintDrawerNos", "cxcb_PrintDoorLabels"}), cables + fibres);
    // One failed request costs the drawer and cable labels after a single message, while shelf and
    // fibre labels still come.
    FailRequest(1);
    EXPECT_EQ(print({}, {Message("Error reading the cable labels and drawer numbers")}), shelves + fibres);
    // With nothing unticked the cable labels come twice, the second set being the door labels. The
    // boxes unticked in the first run are ticked again here.
    EXPECT_EQ(print({}), shelves + drawers + cables + cables + fibres);
}

TEST_F(Labels, OfIfcCablesPairTheTwoSidesOfEachRunOfFibres)
{
    AddNode(SiteID, enIFC, "one-sided", 1);
    AddNode(SiteID, enIFC, "on two drawers", 4);
    AddNode(SiteID, enIFC, "on a system", 1, stODF);
    Sql("UPDATE Node SET StacA='ABC', StacB='DEF', NodeNo=ID+5, Route=ID-1");
    // The first cable loses one side of its only fibre. Without a pair it gets no TF label, so TF
    // 0006 is absent below, yet its shelf and route are still labelled.
    Sql("DELETE FROM Port WHERE ID=2");
    // Fibre 4 of the second cable moves to drawer 3, position 1, on one side only. The other side
    // still runs from 1 to 4 without a gap but is cut to match: P1-3 pairs with D1 and P4-4 with
    // D3P1.
    Sql("UPDATE Port SET CDFVR=3, PortPos=PortNo-3 WHERE NodeID=2 AND PortType=1 AND PortNo=4");
    // The third cable's second side lands on a shelf type without a position text, which prints as
    // "Shelf Type".
    Sql("UPDATE Port SET Rack='A9', SB=4, ShelfType=IIF(NodeID=2,7,9) WHERE PortType=2");
    Sql("UPDATE Port SET PortDir=1");
    Open();
    TOrmNodeArray cables;
    for (const TOrmNode& cable : SiteData->Nodes)
        cables.push_back(&cable);
    Drive([&] { TIFCLabelsSelect::ShowLabelsSelect(Window.get(), cables); }, {Previewed("Select IFC Cable Labels")});
    // Each run gives two labels, one for each end, with that end's own position first. Route B
    // comes three times because its cable sits in two drawers on one side and on one faceplate on
    // the other.
    EXPECT_THAT(Texts(Shown),
                ElementsAre("TF 0007/ABC  R1S1D1P1-3/DEF  A9S4F1P1-3", "TF 0007/DEF  A9S4F1P1-3/ABC  R1S1D1P1-3",
                            "TF 0007/ABC  R1S1D3P1-1/DEF  A9S4F1P4-4", "TF 0007/DEF  A9S4F1P4-4/ABC  R1S1D3P1-1",
                            "TF 0008/ABC  R1B1R1P1-1/Shelf Type", "TF 0008/Shelf Type/ABC  R1B1R1P1-1", "SHELF 1",
                            "SHELF 4", "ROUTE A", "ROUTE B", "ROUTE B", "ROUTE B", "ROUTE A-B", "ROUTE A-B", "1", "1",
                            "3"));
}

TEST(TailLabels, SayTheTrafficTheCircuitOrThePositions)
{
    const TOrmPort far{.Rack = "R7", .SB = 1, .CDFVR = 2, .PortPos = 9};
    // Without a circuit the name is split at its first space; with one, name and circuit take a
    // line each. A name without a space goes on the second line. "pre-patch", in either case of
    // letters, is no real traffic: the positions stand in for it, or blanks when both options are
    // off.
    const std::tuple<TOrmTraffic, TTailOptions, const char*> cases[] = {
        {{.TrafficName = "ABC XYZ 1", .CircuitName = "C-55"}, {true, false}, "ABC/XYZ 1"},
        {{.TrafficName = "ABC XYZ", .CircuitName = "C-55"}, {true, true}, "ABC XYZ/C-55"},
        {{.TrafficName = "ABC"}, {true, true}, "/ABC"},
        {{.TrafficName = "pre-patch", .CircuitName = "C-55"}, {true, true}, "R1S2D3P4/R7S1D2P9"},
        {{.TrafficName = "PRE-PATCH"}, {false, false}, "/"},
    };
    for (const auto& [traffic, options, left] : cases) {
        const TOrmPort port{.Rack = "R1", .SB = 2, .CDFVR = 3, .PortPos = 4, .PatchedTo = &far, .TrafficRow = &traffic};
        TReport report;
        BuildTailLabels(report, {&port}, options);
        EXPECT_THAT(Texts(report), ElementsAre(left + QString("/|/R1S2D3P4/R7S1D2P9")));
    }
    // The lengths are added first and rounded once: 157.5 gives 158, where rounding each piece
    // would give 156. A half goes to the even number, so 52.5 gives 52.
    EXPECT_EQ(TotalLength({{52.5}, {52.5}, {52.5}}), 158);
    EXPECT_EQ(TotalLength({{52.5}}), 52);
}

TEST_F(Labels, OfPatchesArePrintedOnPagesOfTheirOwnLengths)
{
    AddNode(SiteID, enOSP, "cable", 3);         // ports 1 to 3
    AddNode(SiteID, enSYS, "system", 2);        // 4, 5
    AddNode(SiteID, enOSP, "other", 1, stFOMS); // 6
    const TID traffic = AddTraffic(SiteID, "AAA-KBTX ÖEG 1");
    // Port 1 is patched to 4, 2 to 5 and 3 to 6, which makes two system ports and one on another
    // cable.
    for (const TID port : {1, 2, 3})
        Patch(port, port + 3, traffic);
    Sql("UPDATE Port SET SB=IIF(ID=3,12,1), CDFVR=IIF(ID=3,3,23) WHERE ID<=3");
    Sql("UPDATE Port SET Rack='R2' WHERE ID=6");
    Open();
    SelectRows(List("vstOSPPorts"), {0, 1, 2});

    const QString file = Home.filePath("labels.pdf");
    // The name is captured by copy, as the step outlives this call.
    const auto printTo = [](const QString& name) {
        return Dialog("Print", [name](QWidget& dialog) {
            Enter(dialog, "printers", "Print to File (PDF)");
            Find<QLineEdit>(dialog, "filename").setText(name);
            dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
    };
    const TStep preview = Dialog("Label Preview", [&](QWidget& window) {
        Shown = Find<TReportView>(window, "ReportView").Report();
        // The zoom belongs to the view alone. The page sizes checked below must not follow it.
        Click(window, "btn_ZoomIn");
        EXPECT_EQ(TextIn(window, "lbl_Zoom"), "200 %");
        Click(window, "btn_Ok", {printTo(file)});
    });
    QString total;
    PickFromMenu(List("vstOSPPorts"), "Print Patch Tail Labels",
                 {Dialog("Print Tails Labels Select", [&](QWidget& dialog) { Click(dialog, "btn_OK", {preview}); }),
                  [&](QWidget& message) { total = message.property("text").toString(); }});

    const QString legend = "AAA-KBTX/ÖEG 1";
    // Each patch gives two tail labels. The second has the two positions swapped, for the far end.
    EXPECT_EQ(Texts(Shown)[1], legend + "/|/R1S1C1P1/R1S1D23P1");
    EXPECT_THAT(Texts(Shown).mid(6), ElementsAre(legend, legend, legend, "R1S1C1P1/DWDM", "R1S1C1P1/DWDM"));

    const std::vector<TPrintedPage> pages = ReadPdf(file);
    ASSERT_EQ(pages.size(), 11u);
    double printed = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_NEAR(pages[i].Size.height(), 9, 0.2);
        // The six tails are as long as their reports say, while the legends have fixed lengths of
        // 35, 21 and 40 mm by kind.
        EXPECT_NEAR(pages[i].Size.width(), i < 6 ? Shown[i].PaperWidth : i < 8 ? 35 : i < 9 ? 21 : 40, 0.2);
        // The PDF may hold the words in another order than the label, so they are compared as a
        // set with repeats. Slashes and spaces are cut because pdftotext reports single words.
        EXPECT_THAT(pages[i].Words,
                    testing::UnorderedElementsAreArray(Texts(Shown)[int(i)].split(QRegularExpression("[/ ]"))));
        printed += pages[i].Size.width();
    }
    EXPECT_EQ(total, Format("Total label length used = %dmm", TotalLength(Shown)));
    // The tolerance of 0.2 mm for each page adds up over the run.
    EXPECT_NEAR(double(TotalLength(Shown)), printed, 0.2 * double(pages.size()));

    // With all three kinds unticked the report is empty, and the total is still announced, as 0
    // mm.
    PickFromMenu(List("vstOSPPorts"), "Print Patch Tail Labels",
                 {Previewed("Print Tails Labels Select", {"chbx_Tails", "chbx_Legends", "chbx_LegendsSystem"}),
                  Message("Total label length used = 0mm")});
}

TEST_F(Labels, FitTheirTextsAndNeverLoseAny)
{
    // Far too wide for the labels at normal size, so the texts have to be fitted.
    const std::string overlong = "WWWWWWWWWW-WWWWWWWWWW-WWWWWWWWWW";
    TReport report;
    AddFittedLabel(report, "ABC-DEF_OFSO_1/12");
    AddTailLabel(report, overlong, "b", "c", "d");
    AddIFCCableLabel(report, "TF_123456789", overlong, "b");
    AddShelfLegendLabel(report, overlong, "b");
    AddSystemLegendLabel(report, overlong, "b");

    QPrinter printer;
    printer.setOutputFileName(Home.filePath("labels.pdf"));
    ASSERT_OK(PrintReport(report, printer));
    const std::vector<TPrintedPage> pages = ReadPdf(printer.outputFileName());
    ASSERT_EQ(pages.size(), report.size());
    for (const TPrintedPage& page : pages)
        EXPECT_TRUE(QRectF({}, page.Size).contains(page.Ink)) << page.Words.join(' ').toStdString();
    // A fitted label's page grows with its text: the ink's width plus about 4.25 mm at either end.
    EXPECT_NEAR(pages[0].Size.width(), pages[0].Ink.width() + 8.5, 0.4);
    EXPECT_NEAR(pages[0].Ink.left(), 4.26, 0.1);
    EXPECT_NEAR(pages[1].Ink.left(), 3.26, 0.1);
    // This kind keeps its length of 66 mm even with an overlong text, so the text has to give way.
    EXPECT_NEAR(pages[2].Size.width(), 66, 0.2);
    EXPECT_NEAR(pages[4].Ink.left(), 9.5, 0.1);

    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(3, 4);
    printer.setCopyCount(2);
    // Two copies of pages 3 and 4 come as 3, 4, 3, 4 when collated and as 3, 3, 4, 4 otherwise, so
    // the second and third sheets tell the two apart.
    for (const bool collate : {true, false}) {
        printer.setCollateCopies(collate);
        ASSERT_OK(PrintReport(report, printer));
        const std::vector<TPrintedPage> copies = ReadPdf(printer.outputFileName());
        ASSERT_EQ(copies.size(), 4u);
        EXPECT_EQ(copies[1].Words, pages[collate ? 3 : 2].Words);
        EXPECT_EQ(copies[2].Words, pages[collate ? 2 : 3].Words);
    }
    // The folder does not exist, so the printer cannot create the file and PrintReport must report
    // it.
    printer.setOutputFileName(Home.filePath("missing/labels.pdf"));
    EXPECT_THAT(PrintReport(report, printer).Failure().Message, HasSubstr("Cannot write"));
}

} // namespace
