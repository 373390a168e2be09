/*
 * Checks the page that shows each fibre of an IFC cable as one row, with its OSP port and its
 * equipment port side by side. Both sides use the same captions, so a column is found by its
 * caption and by which occurrence is meant. The column that is clicked decides which of the row's
 * two ports a menu command works on. The fixture gives one fibre a patch on its equipment side and
 * takes the equipment port from another, so full, unpatched and half rows all occur.
 */
#include "editors/ifc/IFC.Form.h"
#include "support/Forms.h"
#include "support/WindowTest.h"
#include "widgets/Theme.h"

namespace {

class IfcPage : public TWindowTest {
protected:
    IfcPage()
    {
        AddNode(SiteID, enIFC, "tie", 3); // OSP sides 1, 3, 5; equipment sides 2, 4, 6
        AddNode(SiteID, enIFC, "empty", 0);
        AddNode(SiteID, enSYS, "system", 2); // 7, 8
        // Patches the equipment side of fibre 1; its OSP side, port 1, stays free. The menus and
        // the label tests depend on this difference.
        Patch(2, 7, AddTraffic(SiteID, "circuit"));
        // Fibres 1, 2 and 3 get the equipment positions 9, 8 and 7, so sorting by that column
        // visibly changes the order.
        Sql("UPDATE Port SET ShelfType=5, Rack='EQ', PortPos=10-PortNo WHERE PortType=2");
        // Fibre 3 is left with its OSP port only.
        Sql("DELETE FROM Port WHERE ID=6");
    }

    QAbstractItemView& Cables() const { return List("vstIFCNodes"); }
    QAbstractItemView& Fibres() const { return List("vstIFCPorts"); }
    // Of the OSP side, the equipment side's being the second.
    int Col(const char* caption, int nth = 1) const { return Column(Fibres(), caption, nth); }

    // The columns whose texts the rows are compared by: the number, both sides, and each side's record.
    static QStringList FibreCaptions()
    {
        const QStringList side = {"Shelf Type", "Rack",    "Shelf",      "Draw", "Position",
                                  "Term Type",  "Traffic", "Patched To", "Notes"};
        // These captions carry the side's name, so they are told apart without counting
        // occurrences.
        const auto record = [](const QString& of) {
            QStringList captions = {"Created On", "Created By",    "Edited On",     "Edited By", "ID",
                                    "Port Label", "To Port Label", "Patched To ID", "Traffic ID"};
            for (QString& caption : captions)
                caption += " (" + of + ")";
            return captions;
        };
        return QStringList{"Fiber No"} + side + side + QStringList{"System"} + record("OSP") + record("EQU") +
               QStringList{"Node ID", "Site ID"};
    }
};

TEST_F(IfcPage, ShowsBothSidesOfAFibreInOneRow)
{
    Open();
    EXPECT_EQ(RowText(Fibres(), 0, FibreCaptions()),
              "1|3M|R1|1|1|1|LC/PC||||ODF|EQ|1|1|9|LC/PC|circuit|R1S1C1P1 (system - R1S1C1P1)|||"
              "DATE||DATE||1|R1S1D1P1|tie - F1|||DATE||DATE||2|EQB1R1P9|tie - F1|7|1|1|1");
    // The cells of the missing equipment port are blank, while the fibre number and the node and
    // site IDs remain.
    EXPECT_EQ(RowText(Fibres(), 2, FibreCaptions()),
              "3|3M|R1|1|1|3|LC/PC||||||||||||||DATE||DATE||5|R1S1D1P3|tie - F3||||||||||||1|1");
    // The headings follow each side's shelf type: 3M has a shelf and a drawer, ODF a block and a
    // row.
    EXPECT_EQ(Caption(Fibres(), Col("Shelf")) + Caption(Fibres(), Col("Draw")) + Caption(Fibres(), Col("Shelf", 2)) +
                  Caption(Fibres(), Col("Draw", 2)),
              "ShelfDrawerBlockRow");
    EXPECT_EQ(CellColour(Fibres(), 0, Col("Fiber No")), ThemeGrey);
    EXPECT_EQ(CellColour(Fibres(), 0, Col("Notes")), ThemeGreen);
    EXPECT_EQ(CellColour(Fibres(), 0, Col("Shelf Type", 2)), ThemeRed);
    EXPECT_EQ(CellColour(Fibres(), 0, Col("System")), ThemeBlue);
    EXPECT_EQ(TextIn(PageOf("vstIFCPorts"), "StatusBar1"), "Ports = 3");
    Snapshot(*Window, "IFC page");

    ClickHeader(Fibres(), Col("Position", 2));
    // Fibre 2 comes before fibre 1, and the fibre without an equipment port goes last.
    EXPECT_THAT(ColumnTexts(Fibres(), Col("Position", 2)), ElementsAre("8", "9", ""));

    SelectRows(Cables(), {1});
    EXPECT_EQ(TextIn(PageOf("vstIFCPorts"), "StatusBar1"), "Ports = 0");
}

TEST_F(IfcPage, TheClickedColumnChoosesTheSide)
{
    Open();
    SelectRows(Fibres(), {0});
    // These two columns belong to neither side, so there is no port for a command to work on and
    // no menu.
    EXPECT_THAT(MenuItems(Fibres(), Col("Fiber No")) + MenuItems(Fibres(), Col("System")), IsEmpty());
    // Brackets mark an item that cannot be picked. The OSP port has no patch to move, swap or
    // delete; the equipment port below has one, so more of its items are open.
    EXPECT_EQ(MenuItems(Fibres(), Col("Notes")).join(','),
              "(-- OSP Side --),Termination,Rack,Shelf,Drawer,Direction,Remote STAC,Notes,-,Patch Add,(Patch "
              "Move),(Patch Swap),(Patch Delete),-,(Change Traffic),-,Print OSP Side Tail Labels,Print Both Sides Tail "
              "Labels,-,Reset Grid");
    EXPECT_EQ(
        MenuItems(Fibres(), Col("Shelf Type", 2)).join(','),
        "(-- EQU Side --),Termination,Rack,Block,Row,Direction,Remote STAC,Notes,-,Patch Add,Patch Move,(Patch "
        "Swap),Patch Delete,-,Change Traffic,-,Print EQU Side Tail Labels,Print Both Sides Tail Labels,-,Reset Grid");

    PickFromMenu(Fibres(), "Rack", {Accept("Edit Rack", {{"edt_Rack", "left"}})}, Col("Shelf Type"));
    PickFromMenu(Fibres(), "Rack", {Accept("Edit Rack", {{"edt_Rack", "right"}})}, Col("Notes", 2));
    // The same row was selected for both commands. The first went to port 1 and the second to port
    // 2, and the ports of the next fibre are untouched.
    EXPECT_THAT(Sql("SELECT Rack FROM Port WHERE ID<=4"), ElementsAre("LEFT", "RIGHT", "R1", "EQ"));

    // Fibre 3 has no equipment port, so a click on that side gives the message and no menu. On the
    // OSP side both fibres have a port, and the menu opens.
    SelectRows(Fibres(), {1, 2});
    EXPECT_THAT(MenuItems(Fibres(), Col("Shelf", 2), {Message("Port<-->Equ Port Mismatch. List cleared.")}), IsEmpty());
    EXPECT_FALSE(MenuItems(Fibres(), Col("Rack")).isEmpty());
}

// A new column is one line of the side's table; its side, its colour and the captions that follow the shelf come along.
TEST_F(IfcPage, AColumnInsertedWithinASideBelongsToThatSide)
{
    Open();
    // The page builds both sides from this one table, so the single insertion below has to show up
    // twice.
    TColumns<TOrmPort> side = FibreSideColumns();
    const auto rack = std::ranges::find(side, std::string_view("Rack"), &TColumn<TOrmPort>::Caption);
    side.insert(rack + 1, {"Remote STAC", 60, 90, Text(&TOrmPort::RSST)});
    // This page is built apart from the main window, in order to take the altered table, and so
    // has to be loaded and shown here.
    TIFCForm page(nullptr, side);
    page.LoadFromSiteData();
    page.resize(1000, 600);
    page.show();
    auto& fibres = Find<QAbstractItemView>(page, "vstIFCPorts");
    const auto col = [&](const char* caption, int nth = 1) { return Column(fibres, caption, nth); };

    QString captions;
    for (const auto& [caption, nth] : {std::pair{"Rack", 1},
                                       {"Remote STAC", 1},
                                       {"Shelf", 1},
                                       {"Draw", 1},
                                       {"Rack", 2},
                                       {"Remote STAC", 2},
                                       {"Shelf", 2},
                                       {"Draw", 2}})
        captions += Caption(fibres, col(caption, nth)) + ',';
    // Columns are looked up by their names in the table, but the headings shown depend on the
    // shelf type: "Draw" reads Drawer on one side and Row on the other.
    EXPECT_EQ(captions, "Rack,Remote STAC,Shelf,Drawer,Rack,Remote STAC,Block,Row,");
    // Notes is the last column of a side. It would be the first to get the wrong colour if the
    // sides were split at fixed column numbers.
    EXPECT_EQ(CellColour(fibres, 0, col("Notes")), ThemeGreen);
    EXPECT_EQ(CellColour(fibres, 0, col("Remote STAC", 2)), ThemeRed);
    EXPECT_EQ(CellColour(fibres, 0, col("Notes", 2)), ThemeRed);
    EXPECT_EQ(CellColour(fibres, 0, col("System")), ThemeBlue);

    SelectRows(fibres, {0});
    EXPECT_EQ(MenuItems(fibres, col("Notes")).value(0), "(-- OSP Side --)");
    EXPECT_EQ(MenuItems(fibres, col("Notes", 2)).value(0), "(-- EQU Side --)");
    EXPECT_THAT(MenuItems(fibres, col("System")), IsEmpty());
    PickFromMenu(fibres, "Notes", {Accept("Edit Notes", {{"mmo_Notes", "equipment"}})}, col("Notes", 2));
    // The inserted column must also lead to its side's port: a click on it changes the rack of
    // port 1, not of port 2.
    PickFromMenu(fibres, "Rack", {Accept("Edit Rack", {{"edt_Rack", "outside"}})}, col("Remote STAC"));
    EXPECT_THAT(Sql("SELECT Rack, Notes FROM Port WHERE ID<=2"), ElementsAre("OUTSIDE|", "EQ|equipment"));
}

TEST_F(IfcPage, APatchOnTheEquipmentSideKeepsTheCable)
{
    Open();
    // The patch is on port 2 only. The message comes up in place of the delete dialog.
    PickFromMenu(Cables(), "Delete IFC Cable", {Message("Some ports have patches - Please delete the patches first")});
}

TEST_F(IfcPage, TailLabelsAreForThePatchesOfTheChosenSide)
{
    // Fibre 1 is now patched on both sides: port 1 to 8, and port 2 to 7 from the fixture.
    Patch(1, 8);
    Open();
    const auto ids = [](TFibreSide side) {
        std::vector<TID> found;
        // The ports passed in are the OSP ports of fibres 1 and 3, whichever side is asked for.
        // Fibre 3 adds nothing, having neither a patch nor an equipment port.
        for (const TOrmPort* port : GetTailLabelPorts({SiteData->PortByID.Find(1), SiteData->PortByID.Find(5)}, side))
            found.push_back(port->ID);
        return found;
    };
    EXPECT_THAT(ids(TFibreSide::Osp), ElementsAre(1, 8));
    EXPECT_THAT(ids(TFibreSide::Equipment), ElementsAre(2, 7));
    // Each patched port is followed by its far end, and the OSP pair comes before the equipment
    // pair.
    EXPECT_THAT(ids(TFibreSide::Both), ElementsAre(1, 8, 2, 7));
}

TEST_F(IfcPage, AReaderCanPrintLabelsButChangeNothing)
{
    Open("Reader");
    EXPECT_THAT(MenuItems(Cables()).filter("("),
                ElementsAre("(Add IFC Cable)", "(Edit IFC Cable)", "(Delete IFC Cable)"));
    PickFromMenu(Cables(), "Print IFC Cable Labels", {Dialog("Select IFC Cable Labels")});
    SelectRows(Fibres(), {0});
    // This side has a patch, and its items were open to the user of the earlier test. The brackets
    // therefore come from the reader's rights and not from a missing patch.
    EXPECT_THAT(MenuItems(Fibres(), Col("Shelf Type", 2)),
                testing::IsSupersetOf({"(Rack)", "(Patch Delete)", "(Change Traffic)"}));
    PickFromMenu(Fibres(), "Print EQU Side Tail Labels", {Dialog("Print Tails Labels Select")}, Col("Shelf Type", 2));
}

} // namespace
