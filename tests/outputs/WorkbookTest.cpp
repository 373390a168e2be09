/*
 * Generates the workbook of a site's records through the main window and checks its cells, its
 * look on screen, the exported files and the messages of a failed build. A test first stores its
 * cables with AddCable and Sql, then calls Open and Generate; records changed later need a refresh
 * before the next Generate. Sheet reads from the workbook behind the view, and Row and Panels turn
 * its cells into texts to compare. The route drawings come first in the workbook, then the OSP
 * sheets, then the IFC sheets. Node and port IDs in the SQL count up from 1 in the order of
 * adding.
 */
#include "platform/base/Files.h"
#include "platform/sheet/WorkbookView.h"
#include "sample/SiteGenerator.h"
#include "support/SheetReaders.h"
#include "support/WindowTest.h"

#include <QComboBox>
#include <QFileDialog>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

// Red is in the lowest byte, so full red and green without blue is 0x00FFFF here, while a pixel of
// the grid reads "#ffff00".
constexpr TColour Yellow = 0x00FFFF;

// Checks the cause in the box's informative text and leaves the main text to Message. Both
// arguments are captured by value because the step runs after this function has returned, when
// references to temporaries would dangle.
TStep Failure(const QString& text, const std::string& cause)
{
    return [=](QWidget& window) {
        EXPECT_THAT(dynamic_cast<QMessageBox&>(window).informativeText().toStdString(), HasSubstr(cause));
        Message(text)(window);
    };
}

class Workbook : public TWindowTest {
protected:
    // A cable to "XYZ" with its ID for a number. `ports` is an SQL assignment for all its ports.
    TID AddCable(TEnumNode kind, const std::string& name, int fibres, TShelfType type,
                 const std::string& ports = "SB=1")
    {
        const TID id = AddNode(SiteID, kind, name, fibres, type);
        // Using the ID as the number keeps the sheet names of a test's cables apart: node 2 with
        // one fibre gets a name ending in "-O-02-01".
        Sql(fmt::format("UPDATE Node SET StacA='KBTX', StacB='XYZ', NodeNo=ID WHERE ID={}", id));
        // The text is pasted in behind SET, so it can hold several assignments, and expressions
        // over a port's own columns. It reaches the ports of both port types; a test that wants
        // one side follows up with an update on PortType.
        Sql(fmt::format("UPDATE Port SET {} WHERE NodeID={}", ports, id));
        return id;
    }

    // The steps answer the dialogs in the order in which they come up.
    void Generate(const TSteps& steps = {}) { Trigger(*Window, "act_GenerateRecords", steps); }

    void Export(const QString& filter, const QString& path, TSteps steps = {})
    {
        // The file dialog appears before anything the export has to say, so its step goes in front
        // of the caller's. It captures by reference and must not outlive this call.
        steps.insert(steps.begin(), Dialog("Export Records", [&](QWidget& window) {
                         // The filter is chosen before the name is typed, so that it cannot change
                         // the extension of the path.
                         dynamic_cast<QFileDialog&>(window).selectNameFilter(filter);
                         Find<QLineEdit>(window, "fileNameEdit").setText(path);
                         // QFileDialog declares accept as protected, so it is called through
                         // QDialog, where it is public.
                         dynamic_cast<QDialog&>(window).accept();
                     }));
        Trigger(*Window, "act_ExportRecords", steps);
    }

    TWorkbookView& View() const { return Find<TWorkbookView>(*Window, "sWorkbookTabControl1"); }
    // The reference points into the workbook that the view holds at this moment, so fetch the
    // sheet again after a new Generate.
    const TWorksheet& Sheet(int index) const { return View().Workbook()->Sheet(index); }

    // Tells whether there are records to show and export. The last tab and the export action must
    // agree on that, and a mismatch fails the test whichever answer the caller hopes for.
    bool IsOffered() const
    {
        const auto& tabs = Find<QTabWidget>(*Window, "PageControl1");
        const bool exportable = Find<QAction>(*Window, "act_ExportRecords").isEnabled();
        EXPECT_EQ(tabs.isTabVisible(tabs.count() - 1), exportable);
        return exportable;
    }

    TTexts SheetNames() const
    {
        TTexts names;
        for (int index = 0; index < View().Workbook()->SheetCount(); ++index)
            names.push_back(Sheet(index).Name);
        return names;
    }

    // Empty cells leave nothing between their bars, so a text can be placed by counting: an IFC
    // row has 14 columns and therefore 13 bars.
    static std::string Row(const TWorksheet& sheet, int row)
    {
        TTexts texts;
        for (int column = 0; column < sheet.ColumnCount(); ++column)
            texts.push_back(CellText(sheet.Value(row, column)));
        return fmt::to_string(fmt::join(texts, "|"));
    }

    // Each text of these rows with its block, row by row: "top,left-bottom,right text".
    static TTexts Panels(const TWorksheet& sheet, int top, int bottom)
    {
        TTexts panels;
        for (int row = top; row <= bottom; ++row) {
            for (int column = 0; column < sheet.ColumnCount(); ++column) {
                const TBlock block = sheet.BlockAt(row, column);
                const std::string text = CellText(sheet.Value(row, column));
                // A covered cell of a merged block can have a text of its own, as the rack "R1" in
                // row 6 of the IFC sheet, whose block starts in row 3. Counting the first cell
                // alone lists each block once.
                if (!text.empty() && block.StartsAt(row, column))
                    panels.push_back(fmt::format("{},{}-{},{} {}", row, column, block.Bottom, block.Right, text));
            }
        }
        return panels;
    }
};

TEST_F(Workbook, AnOspSheetListsTheFibresWithTheNotesBelowTheLast)
{
    // The distance is a little over 12.5 to show that the sheet rounds it, to "12.5KM".
    AddCable(enOSP, "cable", 3, st3M, "RSST='XYZ', Distance=12.50004, EditedOn=136012023953");
    AddNode(SiteID, enSYS, "system", 1);
    // The cable's three ports have the IDs 1 to 3, so port 4 is the one of the system.
    Patch(1, 4, AddTraffic(SiteID, "KBTX-XYZ OEG 0001"));
    // A note that starts with "=" has to come out as plain text. A distance of 0 is a value and
    // shows as "0KM". EditedOn is set again so that the expected date does not hang on what Patch
    // writes.
    Sql("UPDATE Port SET Notes='=bent', Distance=0, EditedOn=136012023953 WHERE ID=1");
    // The count now says two fibres although three ports exist. The heading and the sheet's name
    // follow the count, but the third port still has its row, with the first column empty.
    Sql("UPDATE Node SET NumPorts=2, Notes='one'||char(13,10)||'two'||char(10) WHERE ID=1");
    Open("Reader");
    Generate();

    ASSERT_THAT(SheetNames(), ElementsAre("A-Route", "XYZ-O-01-02"));
    const TWorksheet& sheet = Sheet(1);
    EXPECT_THAT(Panels(sheet, 0, 0), ElementsAre("0,0-0,10 (3M) KBTX-XYZ OFSO 01/02"));
    // Rows 0 to 2 are headings, so the port with number n is in row n + 2.
    EXPECT_EQ(Row(sheet, 3), "1|LC/PC|R1S1D1P1|1|XYZ|0KM|KBTX-XYZ OEG 0001|2026-12-26||system - R1S1C1P1|=bent");
    EXPECT_EQ(Row(sheet, 5), "|LC/PC|R1S1D1P3|3|XYZ|12.5KM||2026-12-26|||");
    EXPECT_EQ(sheet.Format(4, 4).Fill, 0xC0DCC0);
    // The last port is in row 5, row 6 stays empty and the notes begin in row 7. Each CR LF has
    // become a single LF, and the line break at the end is kept.
    EXPECT_THAT(Panels(sheet, 6, 20), ElementsAre("7,0-7,1 Notes", "7,2-8,10 one\ntwo\n"));
}

TEST_F(Workbook, AnIfcSheetMergesOnlyRunsOfOneRackOrShelf)
{
    // Integer division gives ports 1 and 2 the shelf 1, and ports 3 and 4 the shelf 2.
    AddCable(enIFC, "cable", 4, stFOMS, "SB=1+PortNo/3");
    // The equipment racks become E0, E1, E1 and E2 for ports 1 to 4, so their runs are cut at
    // other rows than those of the shelves.
    Sql("UPDATE Port SET Rack='E'||(PortNo/2), ShelfType=5, CDFVR=7 WHERE PortType=2");
    // Fibre 4 loses its equipment side, which leaves five empty cells in row 6 that must not be
    // merged with anything.
    Sql("DELETE FROM Port WHERE PortType=2 AND PortNo=4");
    AddCable(enIFC, "no fibres", 0, stFOMS);
    Open();
    Generate();

    ASSERT_THAT(SheetNames(), ElementsAre("A-Route", "KBTX-XYZ TF01", "KBTX-XYZ TF02"));
    const TWorksheet& sheet = Sheet(1);
    EXPECT_EQ(Row(sheet, 1), "Fibre|OSP Side Termination|||||(ODF) EQU Side Termination||||||Traffic|Notes");
    EXPECT_EQ(Row(sheet, 2), "|Rack|Shelf|NA|Pos|Term|Rack|Block|Row|Pos|Term|Equipment||");
    EXPECT_EQ(Row(sheet, 3), "1|R1|1|FOMS|1|LC/PC|E0|1|7|1|LC/PC|DWDM||");
    EXPECT_EQ(Row(sheet, 6), "4|R1|2|FOMS|4|LC/PC||||||DWDM||");
    std::vector<TBlock> runs = sheet.Merges();
    // Blocks that start in the three heading rows are left out of the comparison.
    std::erase_if(runs, [](const TBlock& block) { return block.Top < 3; });
    // A block is given as top, left, bottom, right. Column 3 has "FOMS" in all four rows and
    // column 8 has 7 in three of them, yet neither is merged. In column 7 the run of block 1 spans
    // rows 3 and 4 although their racks differ.
    EXPECT_THAT(runs, ElementsAre(TBlock{3, 1, 6, 1}, TBlock{3, 2, 4, 2}, TBlock{5, 2, 6, 2}, TBlock{4, 6, 5, 6},
                                  TBlock{3, 7, 4, 7}));
    // A cable without fibres still gets its sheet, with nothing but the headings.
    EXPECT_EQ(Sheet(2).RowCount(), 3);
}

TEST_F(Workbook, RowsOnShowGrowWithTheirNotesAndFollowTheColumnWidths)
{
    // Ports 1 and 3 get notes of three lines and port 2 gets none, so a tall row can be compared
    // with a usual one on the same sheet.
    const std::string notes = "Notes=CASE PortNo WHEN 2 THEN '' ELSE 'DO NOT USE'||char(13,10)||'spliced at manhole 14'"
                              "||char(13,10)||'ticket 48213' END";
    AddCable(enOSP, "osp", 3, st3M, notes);
    AddCable(enIFC, "ifc", 3, stFOMS, notes);
    // SQLite has no function to repeat a text: 12 zero bytes give 24 hex digits "0", each of which
    // is replaced by the sentence. The result is one long line that wraps by width alone.
    Sql("UPDATE Node SET NumPorts=2, Notes=replace(hex(zeroblob(12)),'0','Joint at manhole 14. ')");
    Open();
    Generate();

    auto& grid = Find<QTableView>(View(), "sWorksheetGrid1");
    constexpr int usual = 27, threeLines = 57, fixed = 60; // pixels
    for (const int sheet : {1, 2}) {
        View().ShowSheet(sheet);
        Snapshot(*Window, Format("Workbook notes %d", sheet));
        const auto heights = [&] {
            // These are the first heading row, the three ports and the notes of the cable.
            return std::vector{grid.rowHeight(0), grid.rowHeight(3), grid.rowHeight(4), grid.rowHeight(5),
                               grid.rowHeight(7)};
        };
        EXPECT_THAT(heights(), ElementsAre(fixed, threeLines, usual, threeLines, threeLines));

        const int last = Sheet(sheet).ColumnCount() - 1;
        // A height set by hand has to survive the changes of width that follow, while the other
        // rows adapt.
        grid.setRowHeight(5, 30);
        grid.setColumnWidth(last, 100);
        EXPECT_GT(grid.rowHeight(3), threeLines);
        grid.setColumnWidth(last, 3000);
        // In a very wide column row 3 keeps its three lines, since those are real line breaks,
        // whereas the cable's notes in row 7 now fit on one line.
        EXPECT_THAT(heights(), ElementsAre(fixed, threeLines, usual, 30, usual));
    }
}

TEST_F(Workbook, NoShelfShowsAnEquipmentPositionForACableWithoutThatSide)
{
    // SB=ShelfType gives each cable a shelf number of its own, so that all five are drawn in the
    // same rack.
    for (const TShelfType type : {stFOMS, stMFPS, stFMT, stOFTP_3F, stOFTP_4F})
        AddCable(enOSP, "osp", 1, type, "SB=ShelfType");
    AddCable(enIFC, "ifc", 1, stFOMS);
    Sql("DELETE FROM Port WHERE PortType=2");
    Open();
    Generate();

    const TTexts panels = Panels(Sheet(0), 0, 130);
    EXPECT_THAT(panels, testing::Contains(testing::EndsWith(" OFSO")).Times(5));
    // An equipment position reads like "R4S5", rack and shelf. A missing side that was read as
    // zeros would show up as "S0".
    EXPECT_THAT(panels, testing::Each(testing::Not(HasSubstr("S0"))));
}

TEST_F(Workbook, ExtremeNumbersComeOutAsTheyAreStored)
{
    // The two ends of the signed 64-bit range, where adding or subtracting one would overflow.
    const std::string lowest = "-9223372036854775808", highest = "9223372036854775807";
    AddCable(enOSP, "osp", 1, st3M, fmt::format("SB={0}, PortPos={0}, EditedOn={0}, Distance=1e308", lowest));
    AddCable(enIFC, "ifc", 1, stBlock, fmt::format("SB={0}, PortNo={0}, CDFVR={0}", highest));
    Open();
    Generate();

    // On the rack with every kind of shelf, the slack shelf is 0, one below shelf 1. Here one
    // below does not exist in 64 bits, and the slack shelf shows the lowest number itself.
    EXPECT_THAT(Panels(Sheet(0), 38, 38), ElementsAre("38,7-41,35 Slack Shelf", "38,36-41,39 " + lowest));
    // An EditedOn that makes no date leaves the date column empty.
    EXPECT_EQ(Row(Sheet(1), 3), fmt::format("1|LC/PC|R1S{0}D1P{0}|{0}||1e+308KM|||||", lowest));
    EXPECT_EQ(Row(Sheet(2), 3), fmt::format("{0}|R1|{0}|{0}|1|LC/PC|R1|{0}|{0}|1|LC/PC|DWDM||", highest));
}

TEST_F(Workbook, ARackShowsEveryKindOfShelfFromTheHighestNumberDown)
{
    AddCable(enOSP, "fact", 2, stFACT, "SB=9");
    AddCable(enIFC, "fmt", 2, stFMT, "SB=8");
    AddCable(enIFC, "three", 2, stOFTP_3F, "SB=7, CDFVR=3");
    // Fibre 1 goes to face plate 2 and fibre 2 to face plate 4, so the shelf shows two separate
    // boxes, "EQS6F2" and "EQS6F4".
    AddCable(enIFC, "four", 2, stOFTP_4F, "SB=6, CDFVR=2*PortNo");
    // Ports 1 and 2 lie in drawer 12, ports 3 and 4 in drawer 11. The next cable is in drawer 11
    // too, so the two share the width of that drawer side by side.
    AddCable(enOSP, "split", 4, st3M, "CDFVR=CASE WHEN PortNo<3 THEN 12 ELSE 11 END");
    AddCable(enOSP, "shares", 1, st3M, "CDFVR=11, PortPos=9");
    // With SubShelf=2 the cable stays out of the drawing: neither list below has its name or a
    // shelf 5.
    AddCable(enIFC, "elsewhere", 1, stFOMS, "SB=5, SubShelf=2");
    // The name has a quote and a ":(1):" in it, which would upset a query that had the name pasted
    // in unescaped.
    Sql("UPDATE Port SET Rack='O''B:(1):'");
    // This comes after the update of all racks and moves the equipment ends away again. Node 3 is
    // the cable "three"; with CDFVR 0 its position is plain "EQS7", without a face plate.
    Sql("UPDATE Port SET Rack='EQ', CDFVR=CASE NodeID WHEN 3 THEN 0 ELSE CDFVR END WHERE PortType=2");
    Open();
    Generate();

    const TWorksheet& sheet = Sheet(0);
    EXPECT_THAT(Panels(sheet, 0, 44),
                testing::ElementsAreArray({
                    "5,2-9,40 O'B:(1):",       "12,3-15,6 FACT",    "12,7-13,35 fact",    "12,36-15,39 9",
                    "14,7-15,35 fact F1-2",    "18,3-21,6 FMT",     "18,7-19,35 fmt",     "18,36-21,39 8",
                    "20,7-21,35 DWDM   EQS8",  "24,27-25,35 three", "24,36-29,39 7",      "26,27-27,35 DWDM",
                    "28,27-29,35 EQS7",        "32,14-33,20 four",  "32,30-33,36 four",   "32,37-37,39 6",
                    "34,14-35,20 DWDM",        "34,30-35,36 DWDM",  "36,14-37,20 EQS6F2", "36,30-37,36 EQS6F4",
                    "40,8-41,31 split F1-2",   "40,32-41,34 D12",   "40,36-46,39 1",      "42,8-43,19 split F3-4",
                    "42,20-43,31 shares F1-1", "44,32-45,34 D10",
                }));
    EXPECT_THAT(Panels(sheet, 62, 130), ElementsAre("66,7-69,35 Slack Shelf", "66,36-69,39 0"));
    EXPECT_EQ(sheet.Format(40, 8).Fill, Yellow);
    // A drawer without a cable has its label, "D10", but no fill.
    EXPECT_EQ(sheet.Format(44, 8).Fill, std::nullopt);
}

TEST_F(Workbook, TheFirstCableOnARackDecidesItsSheet)
{
    // Each call puts a cable of route A and then one of route B on the same rack. R1 and R2 differ
    // in the shelf type of the second cable, and that alone moves R1 to the sheet "A-B Route".
    const auto onRack = [&](const std::string& rack, TEnumNode kind, TShelfType type) {
        AddCable(enOSP, "block", 1, stBlock, fmt::format("Rack='{}'", rack)); // of route A, and not drawn
        const TID id = AddCable(kind, "ring " + rack, 1, type, fmt::format("Rack='{}', SB=2", rack));
        Sql(fmt::format("UPDATE Node SET Route=2 WHERE ID={}", id));
    };
    onRack("R1", enOSP, stFACT);
    onRack("R2", enOSP, stMFPS);
    onRack("R3", enIFC, stFOMS);
    // This is node 7. The equipment ends that are moved to R4 below include those of "ring R3",
    // node 6, so on R4 a cable of route B comes first and the rack is drawn on sheet B.
    AddCable(enOSP, "block", 1, stBlock, "Rack='R4'");
    Sql("UPDATE Port SET SubShelf=1 WHERE PortType=1");
    Sql("UPDATE Port SET Rack='R4', SB=5 WHERE PortType=2");
    Open();
    Generate();

    EXPECT_EQ(Sheet(0).Name + Sheet(1).Name + Sheet(2).Name, "A-RouteB-RouteA-B Route");
    EXPECT_THAT(Panels(Sheet(0), 0, 20),
                ElementsAre("5,2-9,40 R2", "5,44-9,82 R3", "12,45-15,48 FOMS", "12,49-13,77 ring R3", "12,78-15,81 2",
                            "14,49-15,77 DWDM   R4S5"));
    EXPECT_THAT(Panels(Sheet(1), 14, 14), ElementsAre("14,7-15,35 DWDM   R3S2"));
    EXPECT_THAT(Panels(Sheet(2), 5, 5), ElementsAre("5,2-9,40 R1"));
}

TEST_F(Workbook, AnOverfullRackRunsOverItsFooterWithoutOverlappingMerges)
{
    // One fibre each in shelves 2, 4, 6 and 8, which is more height than a rack has. Shelf 2, with
    // fibre 1, ends up at row 116.
    AddCable(enOSP, "cable", 4, st3M, "SB=2*PortNo, CDFVR=8");
    Open();
    Generate();

    const TWorksheet& sheet = Sheet(0);
    EXPECT_THAT(Panels(sheet, 116, 116), ElementsAre("116,8-117,31 cable F1-1", "116,32-117,34 D8"));
    for (const TBlock& block : sheet.Merges()) {
        for (int row = block.Top; row <= block.Bottom; ++row) {
            // If two merged blocks overlapped, a shared cell could name just one of them, and the
            // check would fail for the other.
            for (int column = block.Left; column <= block.Right; ++column)
                ASSERT_EQ(sheet.BlockAt(row, column), block);
        }
    }
}

TEST_F(Workbook, AFailedBuildSaysWhyAndLeavesWhatWasOnShow)
{
    AddCable(enOSP, "first", 1, st3M);
    AddCable(enOSP, "second", 1, st3M, "CDFVR=2");
    AddCable(enIFC, "third", 1, stBlock, "SB=0");
    Open();
    // The changes add up, since each works on what the previous one left. This is possible because
    // the cases go against the order of the build: IFC sheets, then OSP sheets, then route sheets,
    // so a later case fails before the build reaches an earlier fault.
    const auto fails = [&](const std::string& change, const TSteps& steps) {
        Sql(change);
        Drive([&] { Window->RefreshAll(); });
        Generate(steps);
        EXPECT_FALSE(IsOffered());
    };
    const TStep osp = Message("Error creating OSP sheets"), ifc = Message("Error creating IFC sheets");

    Generate();
    // The address is kept to prove that a failed build leaves the very same workbook on show, not
    // an equal one.
    const TWorkbook* shown = View().Workbook();
    for (const size_t query : {0, 1}) {
        FailRequest(query);
        Generate({Message("Error creating route sheets")});
        EXPECT_TRUE(IsOffered() && View().Workbook() == shown);
    }

    fails("UPDATE Node SET NumPorts=2000000000 WHERE ID=3",
          {Message("Cable \"third\" is recorded with 2000000000 fibres, which is too many for a sheet."), ifc});
    // A count of -1 takes back the previous fault, and 15000 zero bytes give 30000 hex digits,
    // each turned into a line break.
    fails("UPDATE Node SET NumPorts=-1, Notes=replace(hex(zeroblob(15000)),'0',char(10)) WHERE ID=3",
          {Message("The notes of cable \"third\" have 30000 lines, which is too many for a sheet."), ifc});
    fails(
        "UPDATE Node SET StacB='X/Y' WHERE ID=2",
        {[](QWidget& box) { EXPECT_TRUE(box.property("text").toString().startsWith("\"X/Y-O-02-01\" cannot")); }, osp});
    // The first cable already has the sheet "XYZ-O-01-01", and names that differ in case alone
    // count as the same.
    fails("UPDATE Node SET StacA='xyz', NodeNo=1 WHERE ID=2",
          {Message("Error - Sheet \"xyz-O-01-01\" already exists.\r\nDuplicate OSP cable or alphabetically wrong."),
           osp});
    fails("UPDATE Port SET CDFVR=13 WHERE NodeID=2",
          {Message("\nfirst - OK\nsecond"), Failure("Error creating route sheets", "there is no drawer 13")});
    fails("UPDATE Port SET CDFVR=4, ShelfType=7 WHERE NodeID=2",
          {Message("\nfirst - OK\nsecond"), Failure("Error creating route sheets", "there is no face plate 4")});
}

TEST_F(Workbook, TheSampleSiteIsShownExportedAndGoneAfterARefresh)
{
    SiteID = *GenerateSite(*Client, SampleSitePorts, "tester");
    Open();
    EXPECT_FALSE(IsOffered());
    Generate();
    // The second run has to replace the first workbook and leave it on offer.
    Generate();
    EXPECT_TRUE(IsOffered() && View().isVisible());
    EXPECT_EQ(Sheet(2).Name, "A-B Route");

    auto& grid = Find<QTableView>(View(), "sWorksheetGrid1");
    const auto colourAt = [&](int row, int column) {
        const QRect cell = grid.visualRect(grid.model()->index(row, column));
        // Three pixels in from the corner keeps off the edge of the cell.
        return grid.viewport()->grab().toImage().pixelColor(cell.topLeft() + QPoint(3, 3)).name();
    };
    // Counted from 0, row 12 and column 7 are the cell H13, which the export below names as the
    // first to lose its colour.
    EXPECT_EQ(colourAt(12, 7), "#ffff00");
    Snapshot(*Window, "Workbook route");
    // The route sheet has colours and texts in sizes that Excel 2.1 lacks, and the user is told of both.
    Export("Excel 2.1 spreadsheets (*.xls)", Home.filePath("route.xls"),
           {Message("The Excel 2.1 format holds one sheet, so only \"A-Route\" was saved.\n\nThe Excel 2.1 format "
                    "cannot merge cells, so merged cells were saved as single ones.\n\nThe Excel 2.1 format has no "
                    "colours but a grey shading, so cells were saved without their colours: in cell H13 of sheet "
                    "\"A-Route\" and 13 more.\n\nThe Excel 2.1 format has four fonts, so texts in other sizes were "
                    "saved in the nearest size: in cell H15 of sheet \"A-Route\" and 16 more.")});
    Find<QTabBar>(View(), "tab_Sheets").setCurrentIndex(15);
    SelectRows(grid, {4});
    Snapshot(*Window, "Workbook IFC");
    QTest::keyClicks(&Find(View(), "cb_Sheets"), "ALDX-O-01");
    // The three route sheets take the tabs 0 to 2, so the first cable sheet is tab 3.
    EXPECT_EQ(Find<QTabBar>(View(), "tab_Sheets").currentIndex(), 3);
    EXPECT_EQ(colourAt(3, 1), "#ffa07a");
    EXPECT_EQ(grid.columnWidth(0), 40);
    Snapshot(*Window, "Workbook OSP");

    const QString plain = Home.filePath("records"), excel = Home.filePath("records.xls");
    // The file exists and has no extension, so the export has to replace its content under exactly
    // this name.
    ASSERT_OK(WriteWholeFile(plain, "former"));
    Export("Comma-delimited files (*.csv)", plain,
           {Message(Format("The CSV format holds one sheet, so only \"%s\" was saved.\n\nThe CSV format cannot merge "
                           "cells, so merged cells were saved as single ones.",
                           Sheet(3).Name))});
    EXPECT_TRUE(ReadWholeFile(plain)->contains("\r\nNo.,Term,Row/Rack,"));

    // The width that the user gives a column goes into the file, in points: 140 pixels × 72 / 96 =
    // 105.
    grid.setColumnWidth(0, 140);
    Export("Excel 97-2003 spreadsheets (*.xls)", excel);
    const QJsonArray sheets = ReadWithPython(excel);
    EXPECT_EQ(sheets.size(), 3 + 21);
    EXPECT_EQ(sheets[3]["firstWidth"].toDouble(), 105);

    Export("Excel 97-2003 spreadsheets (*.xls)", "/proc/records.xls",
           {Failure("Error exporting the records", "Cannot write")});
    // The failed export to another directory must not change where the dialog opens next.
    Trigger(*Window, "act_ExportRecords", {Dialog("Export Records", [&](QWidget& window) {
        EXPECT_EQ(dynamic_cast<QFileDialog&>(window).directory().path(), Home.path());
    })});

    Trigger(*Window, "act_SiteRefresh");
    EXPECT_FALSE(IsOffered() || View().isVisible());
}

// A drawing has a merged block for every shelf and label, and a selection across them must stay one rectangle.
TEST_F(Workbook, ASelectionAcrossMergedCellsIsOneRectangleGrownOverTheBlocksItCuts)
{
    SiteID = *GenerateSite(*Client, SampleSitePorts, "tester");
    Open();
    Generate();
    auto& grid = Find<QTableView>(View(), "sWorksheetGrid1");
    const TWorksheet& sheet = Sheet(0);
    // Makes sure that the drawing has enough merged blocks for the checks below to mean something.
    ASSERT_GT(sheet.Merges().size(), 50U);
    const auto at = [&](int row, int column) { return grid.visualRect(grid.model()->index(row, column)).center(); };
    const auto ranges = [&] { return grid.selectionModel()->selection(); };

    // Down from a cell in a merged block, and right across a rack's frame.
    int top = 0, left = 0;
    // Walks through columns 0 to 12 of each row, top down, to the first block of more than one
    // row. It relies on the drawing having one there.
    while (sheet.BlockAt(top, left).RowCount() == 1)
        left < 12 ? ++left : (left = 0, ++top);
    const TBlock first = sheet.BlockAt(top, left);
    MouseClick(*grid.viewport(), at(first.Bottom, first.Right));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, at(first.Bottom + 20, first.Right + 12));
    ASSERT_EQ(ranges().size(), 1);
    const QItemSelectionRange range = ranges().front();
    // The click was on the last row and column of the block, yet the selection has to begin at its
    // first cell.
    EXPECT_EQ(std::pair(range.top(), range.left()), std::pair(first.Top, first.Left));
    for (const TBlock& block : sheet.Merges()) {
        // A block may lie wholly within the selection or wholly outside it, but the edge of the
        // selection must not cut through it.
        const bool inside = range.contains(block.Top, block.Left, {}) && range.contains(block.Bottom, block.Right, {});
        const bool apart = block.Bottom < range.top() || block.Top > range.bottom() || block.Right < range.left() ||
                           block.Left > range.right();
        EXPECT_TRUE(inside || apart) << block.Top << "," << block.Left;
    }

    MouseClick(*grid.viewport(), at(first.Bottom + 1, first.Right + 1));
    EXPECT_EQ(ranges().size(), 1);
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(ranges().size(), 1);
    EXPECT_EQ(ranges().front().height(), grid.model()->rowCount());
}

} // namespace
