/*
 * Drives the dialogs that add, edit and delete optic and IFC cables, and checks the cable in Node
 * together with the ports made for it. Adding a cable creates its ports from the counting entries,
 * editing changes the cable and leaves the ports, and deleting takes the ports along. Other tests
 * cover the presets of each shelf type, entries that are refused, and writes that the database
 * refuses. An entry that a test does not fill in keeps the dialog's own preset, and several
 * expected numbers depend on that.
 */
#include "support/Forms.h"
#include "support/WindowTest.h"

namespace {

class CableDialogs : public TWindowTest {
protected:
    QAbstractItemView& Osp() const { return List("vstOSPNodes"); }
    QAbstractItemView& Ifc() const { return List("vstIFCNodes"); }

    // Each cable is one text with its values joined by bars. The second value is 0 for an optic
    // cable and 1 for an IFC cable. The ID is left out.
    TTexts Cables() const
    {
        return Sql("SELECT SiteID,Node,NodeType,NodeNo,NumPorts,Route,StacA,StacB,NodeName,Notes,CreatedBy,EditedBy "
                   "FROM Node");
    }
};

TEST_F(CableDialogs, AddEditAndDeleteAnOspCable)
{
    Open();
    PickFromMenu(Osp(), "Add Optic Cable", {Dialog("New Optic Cable", [](QWidget& dialog) {
                     EXPECT_THAT(TabOrder(dialog),
                                 ElementsAre("cb_STACA", "cb_STACB", "se_CableNo", "cb_NumFibres", "cb_Route",
                                             "cb_CableType", "te_Rack", "cb_Termination", "cb_ShelfType", "se_SB",
                                             "se_CDFVR", "se_StartPos", "cb_Positions", "cb_Interval", "cb_UpDown",
                                             "mo_Notes", "btn_Ok", "btn_Cancel"));
                     // The site is added from within the open cable dialog, and must be on offer
                     // there at once, since the next step chooses it.
                     Click(dialog, "btn_AddSite", {Dialog("New Site", [](QWidget& site) {
                               Enter(site, "edt_SiteStac", "AAA");
                               Click(site, "btn_OK");
                           })});
                     // The x in "aaxa" fits no site and is dropped, which leaves AAA. Interval is
                     // not filled in, so its preset counts.
                     EnterAll(dialog, {{"cb_STACA", "aaxa"},
                                       {"cb_STACB", "kbtx"},
                                       {"se_CableNo", "1"},
                                       {"cb_NumFibres", "3"},
                                       {"cb_Route", "B"},
                                       {"cb_CableType", "OFSO"},
                                       {"te_Rack", "r01"},
                                       {"cb_Termination", "SC/PC"},
                                       {"se_CDFVR", "10"},
                                       {"cb_Positions", "2"},
                                       {"cb_UpDown", "DOWN"},
                                       {"mo_Notes", "duct 4"}});
                     Click(dialog, "btn_Ok");
                 })});
    EXPECT_THAT(Cables(), ElementsAre("1|0|OFSO|1|3|1|AAA|KBTX|AAA-KBTX OFSO 01/3|duct 4|tester|tester"));
    // Two positions a drawer, counted downwards from drawer 10: fibres 1 and 2 fill drawer 10, and
    // fibre 3 goes to drawer 8, as the preset interval is 2.
    EXPECT_THAT(ColumnTexts(List("vstOSPPorts"), Column(List("vstOSPPorts"), "Port Label")),
                ElementsAre("R01S1D10P1", "R01S1D10P2", "R01S1D8P1"));
    // A single DISTINCT row means that the three ports agree in all these values. The time of
    // creation is only tested for being set, as its value changes from run to run.
    EXPECT_THAT(Sql("SELECT DISTINCT "
                    "SiteID,NodeID,PortType,TermType,SubShelf,PortDir,Notes,CreatedBy,EditedBy,CreatedOn>0 FROM Port"),
                ElementsAre("1|1|0|2|-1|0||tester|tester|1"));

    // With another name stored and loaded by the refresh, the edit can be seen to keep CreatedBy
    // and to replace EditedBy.
    Sql("UPDATE Node SET CreatedBy='ann', EditedBy='ann'");
    PickFromMenu(Osp(), "Refresh Data");
    PickFromMenu(Osp(), "Edit Optic Cable",
                 {Accept("Edit Optic Cable", {{"se_CableNo", "2"}, {"cb_NumFibres", "48"}, {"cb_Route", "A-"}})});
    EXPECT_THAT(Cables(), ElementsAre("1|0|OFSO|2|48|2|AAA|KBTX|AAA-KBTX OFSO 02/48|duct 4|ann|tester"));
    // Raising the number of fibres to 48 alters the cable's record and name only; no ports are
    // added.
    EXPECT_THAT(Sql("SELECT PortNo FROM Port"), ElementsAre("1", "2", "3"));

    PickFromMenu(Osp(), "Delete Optic Cable", {Dialog("Delete Optic Cable", [](QWidget& dialog) {
                     EXPECT_THAT(TabOrder(dialog), ElementsAre("btn_Ok", "btn_Cancel"));
                     Click(dialog, "btn_Ok");
                 })});
    EXPECT_THAT(ColumnTexts(Osp(), Column(Osp(), "Cable Name")), IsEmpty());
    EXPECT_THAT(Sql("SELECT ID FROM Port"), IsEmpty());
}

TEST_F(CableDialogs, AddEditAndDeleteAnIfcCable)
{
    // The number is not typed for the cable added below. It comes out as 10, one above this 9.
    Store(TOrmNode{.SiteID = SiteID, .Node = enIFC, .NodeNo = 9});
    Open();
    PickFromMenu(Ifc(), "Add IFC Cable",
                 {Accept("New IFC Cable", {{"cb_NumPorts", "2"},
                                           {"cb_Equipment", "Mux"},
                                           {"te_OS_Rack", "a"},
                                           {"cb_OS_ShelfType", "3M"},
                                           {"se_OS_PortPos", "24"},
                                           {"te_EQ_Rack", "b"},
                                           {"cb_EQ_Term", "DIN"}})});
    EXPECT_EQ(Cables().back(), "1|1|Mux|10|2|0|KBTX|KBTX|KBTX-KBTX TF0010||tester|tester");
    // Two fibres make four ports, with PortType 1 for the OSP side and 2 for the equipment side.
    // The OSP side starts at position 24, the last of a 3M drawer, so its second fibre moves on to
    // position 1 of drawer 3, an interval of 2 further. The equipment side simply takes positions
    // 1 and 2.
    EXPECT_THAT(Sql("SELECT NodeID,PortType,PortNo,TermType,ShelfType,Rack,SB,CDFVR,PortPos FROM Port ORDER BY ID"),
                ElementsAre("2|1|1|0|0|A|1|1|24", "2|1|2|0|0|A|1|3|1", "2|2|1|8|2|B|1|1|1", "2|2|2|8|2|B|1|1|2"));

    // Row 0 is the cable stored at the start, which must still be there after the deletion.
    SelectRows(Ifc(), {1});
    PickFromMenu(Ifc(), "Edit IFC Cable", {Accept("Edit IFC Cable", {{"se_CableNo", "12"}, {"cb_Route", "a-b"}})});
    EXPECT_EQ(Cables().back(), "1|1|Mux|12|2|2|KBTX|KBTX|KBTX-KBTX TF0012||tester|tester");
    PickFromMenu(Ifc(), "Delete IFC Cable", {Accept("Delete IFC Cable")});
    EXPECT_THAT(ColumnTexts(Ifc(), Column(Ifc(), "No")), ElementsAre("9"));
}

TEST_F(CableDialogs, TheShelfTypeNamesAndPresetsItsOwnSide)
{
    Open();
    PickFromMenu(Osp(), "Add Optic Cable", {Dialog("New Optic Cable", [](QWidget& dialog) {
                     // The texts stand in the order of the names asked for below: four captions,
                     // the caption and number of positions, the interval, and the two starting
                     // numbers.
                     const TEntries layouts = {
                         {"FACT", "  Shelf Info  |Shelves Count|Shelf||Pos/Shelf|48|1|1|0"},
                         {"Block", "  Block Info  |Blocks Count|Block|Vertical|Pos/Block|144|1|1|1"},
                         {"ODF", "  ODF Info  |Blocks Count|Block|Row|Pos/Row|12|1|1|1"},
                         {"3M", "  Drawer Info  |Drawers Count|Shelf|Drawer|Pos/Drawer|24|2|1|2"},
                     };
                     for (const auto& [shelf, texts] : layouts) {
                         // The 7 is entered before the shelf type, so the 1 expected afterwards
                         // can only come from the preset.
                         EnterAll(dialog, {{"se_SB", "7"}, {"cb_ShelfType", shelf}});
                         EXPECT_EQ(
                             TextsIn(dialog, {"grp_Counting", "lbl_CountDir", "lbl_SB", "lbl_CDFVR", "lbl_Positions",
                                              "cb_Positions", "cb_Interval", "se_SB", "se_CDFVR"}),
                             texts);
                         // On this shelf type the entry has no caption and is hidden.
                         EXPECT_EQ(Find(dialog, "se_CDFVR").isVisible(), shelf != "FACT");
                     }
                 })});
    PickFromMenu(
        Ifc(), "Add IFC Cable", {Dialog("New IFC Cable", [](QWidget& dialog) {
            Enter(dialog, "cb_EQ_ShelfType", "OFTP 4F");
            Snapshot(dialog, "New IFC Cable on face plates");
            // Only the equipment side changes to 12 positions; the OSP side keeps its 48.
            EXPECT_EQ(TextsIn(dialog, {"lbl_EQ_CDFVR", "cb_EQ_Positions", "cb_OS_Positions"}), "Faceplate|12|48");
            EXPECT_THAT(TabOrder(dialog).filter("_EQ_"), ElementsAre("cb_EQ_ShelfType", "se_EQ_SB", "se_EQ_CDFVR",
                                                                     "se_EQ_PortPos", "te_EQ_Rack", "cb_EQ_Term"));
        })});
}

TEST_F(CableDialogs, StoreNothingFromEntriesThatMakeNoSense)
{
    Open();
    PickFromMenu(
        Ifc(), "Add IFC Cable", {Dialog("New IFC Cable", [](QWidget& dialog) {
            // The entries carry over from call to call: the second call fills in the number that
            // the first left empty, the third and fourth replace the wrong number of fibres.
            ExpectRefusal(dialog, {{"se_NodeNo", ""}}, "TF Number must be a whole number");
            ExpectRefusal(dialog, {{"se_NodeNo", "1"}, {"cb_NumPorts", "4x"}}, "Fibres must be a whole number");
            // This is 2 to the power of 32, plus 1. Cut to 32 bits it would pass as a plain 1,
            // here and as the interval below.
            ExpectRefusal(dialog, {{"cb_NumPorts", "4294967297"}}, "Cannot add more than 100,000 ports at once");
            ExpectRefusal(dialog, {{"cb_NumPorts", "4"}, {"cb_EQ_Interval", "4294967297"}}, "Interval is out of range");
            ExpectRefusal(dialog, {{"cb_OS_Positions", ""}}, "Pos/Shelf must be a whole number");
        })});
    EXPECT_THAT(Cables(), IsEmpty());
}

TEST_F(CableDialogs, AnEditKeepsWhatItDidNotTouch)
{
    // Values that a careless edit would alter: a cable type in lower case, a number beyond 32
    // bits, a site that is not in the list, and a name that does not follow the pattern.
    Store(TOrmNode{.SiteID = SiteID,
                   .NodeType = "ofso",
                   .NodeNo = 5'000'000'000,
                   .NumPorts = 4,
                   .StacA = "Gone",
                   .StacB = "kbtx",
                   .NodeName = "old name"});
    Open();
    PickFromMenu(Osp(), "Edit Optic Cable", {Dialog("Edit Optic Cable", [](QWidget& dialog) {
                     Enter(dialog, "mo_Notes", "checked");
                     TabOrder(dialog);
                     // Return accepts the dialog from within the cable type, so finishing that
                     // entry must not turn "ofso" into the list's OFSO.
                     Find(dialog, "cb_CableType").setFocus();
                     Press(dialog, Qt::Key_Return);
                 })});
    // Only the notes and the editor's name differ from what was stored.
    EXPECT_THAT(Cables(), ElementsAre("1|0|ofso|5000000000|4|0|Gone|kbtx|old name|checked||tester"));
}

TEST_F(CableDialogs, ARefusedWriteLeavesThePageShowingWhatIsStored)
{
    Open();
    RefuseWrites("Node");
    PickFromMenu(Osp(), "Add Optic Cable", {Dialog("New Optic Cable", [this](QWidget& dialog) {
                     ExpectRefusal(dialog, {{"cb_NumFibres", "4"}}, "Error adding record");
                     AllowWrites();
                     RefuseWrites("Port");
                     // Now the cable is stored but its ports are refused. The dialog closes after
                     // the message, unlike the refusal before, where nothing was stored and it
                     // stayed open for another try.
                     Click(dialog, "btn_Ok", {Message("Error adding record")});
                     EXPECT_FALSE(dialog.isVisible());
                 })});
    EXPECT_THAT(Sql("SELECT ID FROM Port"), IsEmpty());

    RefuseWrites("Node");
    PickFromMenu(Osp(), "Edit Optic Cable", {Dialog("Edit Optic Cable", [](QWidget& dialog) {
                     ExpectRefusal(dialog, {{"cb_NumFibres", "6"}}, "Error updating record");
                 })});
    PickFromMenu(Osp(), "Delete Optic Cable", {Dialog("Delete Optic Cable", [](QWidget& dialog) {
                     ExpectRefusal(dialog, {}, "Error deleting record");
                 })});
    // The list still shows the cable with its 4 fibres, neither changed to 6 nor removed.
    EXPECT_THAT(ColumnTexts(Osp(), Column(Osp(), "Ports")), ElementsAre("4"));
}

} // namespace
