/*
 * Drives the page of optic cables, where choosing a cable fills the list of fibres and the chosen
 * fibres decide what the context menu offers. The expected IDs and texts follow from the order in
 * which the fixture adds its nodes, ports and patch. The fixture leaves the window closed, so a
 * test can still change the tables before it calls Open. What is changed later shows after a
 * refresh.
 */
#include "sample/SiteGenerator.h"
#include "support/WindowTest.h"
#include "widgets/Theme.h"

namespace {

class OspPage : public TWindowTest {
protected:
    // Port IDs run on across the nodes, and the tests name ports by them. Port 1 is the one
    // patched fibre, and 8 is its far end.
    OspPage()
    {
        AddNode(SiteID, enOSP, "first", 4);         // ports 1 to 4
        AddNode(SiteID, enOSP, "second", 2, stODF); // 5, 6
        AddNode(SiteID, enOSP, "third", 1, stFACT); // 7
        AddNode(SiteID, enSYS, "system", 2);        // 8, 9
        Patch(1, 8, AddTraffic(SiteID, "AAA-KBTX OEG 0001"));
        // Routes 0, 1 and 2; the second cable's 1 is shown as B.
        Sql("UPDATE Node SET Route=ID-1 WHERE ID<=3");
        Sql("UPDATE Port SET Distance=12.5, RSST='AAA' WHERE ID=1");
    }

    QAbstractItemView& Cables() const { return List("vstOSPNodes"); }
    QAbstractItemView& Fibres() const { return List("vstOSPPorts"); }
    // The columns whose texts the rows are compared by.
    const QStringList CableCaptions = {"Type",      "No",         "Ports",   "Route",      "Stac A",
                                       "Stac B",    "Cable Name", "Notes",   "Created On", "Created By",
                                       "Edited On", "Edited By",  "Site ID", "ID",         "Node"};
    const QStringList FibreCaptions = {
        "Fiber No",      "Term Type",   "Shelf Type", "Rack",        "Shelf",       "Draw",         "Position",
        "Direction",     "Remote STAC", "Distance",   "Custom Port", "Traffic",     "Patched To",   "System",
        "Notes",         "Created On",  "Created By", "Edited On",   "Edited By",   "ID",           "Node ID",
        "Patched To ID", "Traffic ID",  "Site ID",    "Port Label",  "Patch Label", "To Port Label"};
    // The headings change with the shelf type: Shelf and Drawer, or Block and Row for stODF.
    // Column finds both by the names Shelf and Draw whatever the headings read.
    QString ShelfCaptions() const
    {
        return Caption(Fibres(), Column(Fibres(), "Shelf")) + Caption(Fibres(), Column(Fibres(), "Draw"));
    }
};

TEST_F(OspPage, ShowsTheChosenCablesFibresUnderTheirShelfsWords)
{
    Open();
    EXPECT_THAT(ColumnTexts(Cables(), Column(Cables(), "Cable Name")), ElementsAre("first", "second", "third"));
    EXPECT_EQ(RowText(Cables(), 1, CableCaptions), "OFSO|0|2|B|||second||DATE||DATE||1|2|OSP");
    // The first cable's fibres are listed on opening, without a click.
    EXPECT_EQ(RowText(Fibres(), 0, FibreCaptions),
              "1|LC/PC|3M|R1|1|1|1|PAS|AAA|12.5||AAA-KBTX OEG 0001|R1S1C1P1 (system - R1S1C1P1)|"
              "DWDM R1S1C1P1||DATE||DATE||1|1|8|1|1|R1S1D1P1|first - F1|R1S1C1P1");
    EXPECT_EQ(ShelfCaptions(), "ShelfDrawer");
    EXPECT_EQ(CellColour(Cables(), 1, Column(Cables(), "Type")), ThemeBlue);
    EXPECT_EQ(CellColour(Cables(), 2, Column(Cables(), "Created By")), ThemeRed);
    EXPECT_EQ(CellColour(Fibres(), 0, Column(Fibres(), "Direction")), ThemeGreen);
    EXPECT_EQ(CellColour(Fibres(), 0, Column(Fibres(), "Distance")), ThemeRed);
    EXPECT_EQ(CellColour(Fibres(), 0, Column(Fibres(), "Custom Port")), ThemeBlue);

    // Both cables are selected, but the fibres are those of the one picked last: 5 and 6 from row
    // 1, without port 7 from row 2.
    SelectRows(Cables(), {2, 1});
    EXPECT_THAT(ColumnTexts(Fibres(), Column(Fibres(), "ID")), ElementsAre("5", "6"));
    EXPECT_EQ(ShelfCaptions(), "BlockRow");

    SelectRows(Cables(), {0, 1, 1}); // a cable that is deselected takes its fibres along
    EXPECT_EQ(ColumnTexts(Fibres(), Column(Fibres(), "ID")).size(), 4);
}

TEST_F(OspPage, KeepsTheSelectionAcrossARefreshWhereItStillExists)
{
    Open();
    // Sorted by name, so the new name below moves the record from row 1 to row 0. The selection
    // has to follow the record and not the row number.
    ClickHeader(Cables(), Column(Cables(), "Cable Name"));
    SelectRows(Cables(), {1});
    SelectRows(Fibres(), {1});
    Sql("UPDATE Node SET NodeName='a new name' WHERE ID=2");
    PickFromMenu(Cables(), "Refresh Data");
    EXPECT_THAT(ColumnTexts(Cables(), Column(Cables(), "Cable Name")), ElementsAre("a new name", "first", "third"));
    EXPECT_TRUE(Cables().selectionModel()->isRowSelected(0));
    EXPECT_THAT(ColumnTexts(Fibres(), Column(Fibres(), "ID")), ElementsAre("5", "6"));
    EXPECT_TRUE(Fibres().selectionModel()->isRowSelected(1));

    Sql("DELETE FROM Node WHERE ID=2");
    Fibres().setFocus();
    Trigger(*Window, "act_SiteRefresh");
    // The chosen cable is gone and no other takes its place. The empty list has no menu either.
    EXPECT_THAT(ColumnTexts(Fibres(), Column(Fibres(), "ID")), IsEmpty());
    EXPECT_THAT(MenuItems(Fibres()), IsEmpty());
}

TEST_F(OspPage, OffersWhatFitsTheSelectedFibres)
{
    Open();
    SelectRows(Fibres(), {0});
    // A disabled item stands in brackets and a separator is a dash. This fibre is patched, so it
    // lacks just the swap, which takes two.
    EXPECT_THAT(MenuItems(Fibres()),
                ElementsAre("Termination", "Rack", "Shelf", "Drawer", "Direction", "Remote STAC", "Notes", "-",
                            "Patch Add", "Patch Move", "(Patch Swap)", "Patch Delete", "-", "Print Patch Tail Labels",
                            "-", "Change Traffic", "-", "Reset Grid"));

    // Row 0 is patched, rows 1 and 2 are not. One patch among two fibres is enough for move, swap
    // and delete. Three fibres are too many for add, move and swap, but not for delete. Change
    // Traffic wants a single patched fibre.
    const std::pair<std::vector<int>, QStringList> disabled[] = {
        {{0, 1}, {"(Change Traffic)"}},
        {{1, 2}, {"(Patch Move)", "(Patch Swap)", "(Patch Delete)", "(Change Traffic)"}},
        {{0, 1, 2}, {"(Patch Add)", "(Patch Move)", "(Patch Swap)", "(Change Traffic)"}},
    };
    for (const auto& [rows, items] : disabled) {
        SelectRows(Fibres(), rows);
        EXPECT_EQ(MenuItems(Fibres()).filter("("), items);
    }

    // A shelf type without drawers hides that item.
    SelectRows(Cables(), {2});
    SelectRows(Fibres(), {0});
    EXPECT_THAT(MenuItems(Fibres()),
                ElementsAre("Termination", "Rack", "Shelf", "Direction", "Remote STAC", "Notes", "-", "Patch Add",
                            "(Patch Move)", "(Patch Swap)", "(Patch Delete)", "-", "Print Patch Tail Labels", "-",
                            "(Change Traffic)", "-", "Reset Grid"));

    SelectRows(Cables(), {0, 1});
    EXPECT_THAT(MenuItems(Cables()).filter("("), ElementsAre("(Edit Optic Cable)", "(Delete Optic Cable)"));
}

TEST_F(OspPage, RefusesToDeleteACableWithAnyPatchedPort)
{
    Sql("UPDATE Port SET PortType=3 WHERE ID=1"); // so that it has no row
    Open();
    // The patch counts although its port is not listed, so the check cannot rest on the fibres on
    // show.
    PickFromMenu(Cables(), "Delete Optic Cable",
                 {Message("Some ports have patches - Please delete the patches first")});
}

TEST_F(OspPage, ShowsTheSampleSite)
{
    // Set before Open, so that the window shows the generated site in place of the fixture's.
    SiteID = *GenerateSite(*Client, SampleSitePorts, "admin");
    Open("Admin");
    EXPECT_EQ(TextIn(*Window, "lbl_Site"), "KBTX -  Kingsbridge Exchange");
    EXPECT_EQ(ColumnTexts(Cables(), Column(Cables(), "Cable Name")).first(), "ALDX-KBTX OFSO 01/36");
}

} // namespace
