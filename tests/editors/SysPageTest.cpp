/*
 * Drives the page of systems and their ports through its menus and dialogs, and compares both what
 * the lists show and what the store holds. Steps passed to PickFromMenu answer the dialogs and
 * messages that the command opens, in order. The entries of the dialog for adding ports outlive
 * the dialog in a global state, which one test relies on and the fixture clears for the others.
 */
#include "model/uGlobals.h"
#include "support/Forms.h"
#include "support/WindowTest.h"

namespace {

class SysPage : public TWindowTest {
protected:
    // SysAddPortsState is global and keeps what was last entered. Left alone, the entries of one
    // test would become the defaults of the next.
    SysPage() { SysAddPortsState = {}; }

    QAbstractItemView& Systems() const { return List("vstSYSNodes"); }
    QAbstractItemView& Ports() const { return List("vstSYSPorts"); }
    // The columns whose texts the rows are compared by.
    const QStringList SystemCaptions = {"System",  "Element Name", "Element No", "Stac A",    "Stac B",
                                        "Notes",   "Created On",   "Created By", "Edited On", "Edited By",
                                        "Site ID", "ID",           "Node"};
    const QStringList PortCaptions = {"System",     "Rack",          "Shelf",      "Sub Shelf",   "Card",
                                      "Port",       "Direction",     "Term Type",  "Custom Port", "Traffic",
                                      "Patched To", "To Port Label", "Notes",      "Created On",  "Created By",
                                      "Edited On",  "Edited By",     "ID",         "Node ID",     "To Port ID",
                                      "Traffic ID", "Site ID",       "Port Label", "Patch Label"};

    // The commands that can be chosen now: separators are listed as "-", and disabled commands in
    // brackets, and both are dropped.
    QString Offered(QAbstractItemView& list) const
    {
        QStringList items = MenuItems(list);
        items.removeIf([](const QString& item) { return item == "-" || item.startsWith('('); });
        return items.join(',');
    }

    // Sorted by ID, so the rows come in the order in which they were added, and a pair shows its
    // transmitting row before its receiving one.
    TTexts StoredPorts() const
    {
        return Sql(
            "SELECT PortNo,PortPos,Rack,SB,SubShelf,CDFVR,PortDir,TermType,CustPort,Notes FROM Port ORDER BY ID");
    }
};

TEST_F(SysPage, ShowsASystemsPortsAndSortsTheirNumbersAsText)
{
    // The system takes port IDs 1 to 10, so the cable's single port is 11, the far end in the
    // patch below.
    AddNode(SiteID, enSYS, "mux", 10);
    AddNode(SiteID, enOSP, "cable", 1);
    Patch(1, 11, AddTraffic(SiteID, "circuit"));
    Open();
    // A port without a sub-shelf stores -1 there, and the label leaves that part out: R1S1C1P1.
    EXPECT_EQ(RowText(Systems(), 0, SystemCaptions), "DWDM|mux|0||||DATE||DATE||1|1|SYS");
    EXPECT_EQ(RowText(Ports(), 0, PortCaptions), "DWDM|R1|1|-1|1|1|PAS|LC/PC||circuit|R1S1D1P1 (cable - "
                                                 "F1)|R1S1D1P1||DATE||DATE||1|1|11|1|1|R1S1C1P1|mux - R1S1C1P1");
    // The column sorts as text, so 10 comes between 1 and 2.
    ClickHeader(Ports(), Column(Ports(), "Port"));
    EXPECT_THAT(ColumnTexts(Ports(), Column(Ports(), "Port")).mid(0, 3), ElementsAre("1", "10", "2"));
    Snapshot(*Window, "SYS page");

    // After the sort these rows are ports 10 and 2, neither of them patched. That is why deleting
    // a patch and changing the traffic are disabled in the menu.
    SelectRows(Ports(), {1, 2});
    EXPECT_EQ(MenuItems(Ports()).join(','),
              "Add Ports/s,Delete Port/s,-,Add Splitter Ports,-,Termination,Rack,Shelf,Sub-Shelf,Card,Direction,Remote "
              "STAC,Custom Port,-,Patch Add,Patch Move,Patch Swap,(Patch Delete),-,Print Patch Tail Labels,-,(Change "
              "Traffic),-,Reset Grid");
}

TEST_F(SysPage, OffersOnlyAddingWhileThereAreNoPorts)
{
    Open();
    EXPECT_EQ(Offered(Systems()), "Add System,Refresh Data,Reset Grid");
    EXPECT_EQ(Offered(Ports()), "Add Ports/s,Add Splitter Ports,Print Patch Tail Labels,Reset Grid");
    // Both commands are enabled although there is no system to add to, so choosing one must end in
    // a message and open no dialog.
    for (const char* command : {"Add Ports/s", "Add Splitter Ports"})
        PickFromMenu(Ports(), command, {Message("Record not assigned")});
}

TEST_F(SysPage, OffersAReaderNothingThatWrites)
{
    AddNode(SiteID, enSYS, "mux", 2);
    // With both ends of a patch selected, there would be a patch to delete. What is missing from
    // the menu is therefore missing because of the role.
    Patch(1, 2, AddTraffic(SiteID, "circuit"));
    Open("Reader");
    SelectRows(Ports(), {0, 1});
    EXPECT_EQ(Offered(Systems()), "Refresh Data,Reset Grid");
    EXPECT_EQ(Offered(Ports()), "Print Patch Tail Labels,Reset Grid");
}

TEST_F(SysPage, AddsEditsAndDeletesASystem)
{
    const auto stored = [this] {
        // Both signatures are read too: a new system is signed as created and as edited by the
        // same user.
        return Sql("SELECT SiteID,Node,NodeType,NodeName,Notes,CreatedBy,EditedBy FROM Node");
    };
    Open();
    PickFromMenu(Systems(), "Add System", {Dialog("New System", [](QWidget& dialog) {
                     // What is entered for a refusal stays in the dialog. The name typed with the
                     // second one is the name stored at the end, with its spaces kept.
                     ExpectRefusal(dialog, {}, "System name must have a value");
                     ExpectRefusal(dialog, {{"edt_NodeName", " mux "}}, "System type must have a value");
                     EnterAll(dialog, {{"cb_NodeType", "dwdm"}, {"mo_Notes", "new"}});
                     Click(dialog, "btn_Ok");
                 })});
    EXPECT_THAT(stored(), ElementsAre("1|2|dwdm| mux |new|tester|tester"));

    PickFromMenu(Systems(), "Edit System", {Accept("Edit System", {{"cb_NodeType", "OLT"}})});
    EXPECT_THAT(stored(), ElementsAre("1|2|OLT| mux |new|tester|tester"));

    // Each of the three commands has its own message for a refused write, and the list must still
    // show the old name after all of them.
    RefuseWrites("Node");
    PickFromMenu(
        Systems(), "Add System",
        {Accept("New System", {{"edt_NodeName", "x"}, {"cb_NodeType", "x"}}, {Message("Error adding system")})});
    PickFromMenu(Systems(), "Edit System",
                 {Accept("Edit System", {{"edt_NodeName", "x"}}, {Message("Error updating system")})});
    PickFromMenu(Systems(), "Delete System", {Accept("Delete System", {}, {Message("Error deleting system")})});
    EXPECT_THAT(ColumnTexts(Systems(), Column(Systems(), "Element Name")), ElementsAre(" mux "));

    AllowWrites();
    PickFromMenu(Systems(), "Delete System", {Accept("Delete System")});
    EXPECT_THAT(stored(), IsEmpty());
}

TEST_F(SysPage, AddsPortsStartingFromTheLastEntries)
{
    AddNode(SiteID, enSYS, "mux", 0);
    Open();
    // The dialog is filled in and then cancelled, yet the entries are kept. The next one is
    // accepted without typing anything and stores them.
    PickFromMenu(Ports(), "Add Ports/s", {Dialog("Add System Ports", [](QWidget& dialog) {
                     ExpectRefusal(
                         dialog, {{"cxcb_PortType", "Pair"}},
                         "Port Type must be one of: TXO/RXI Port, Single Fibre TXO, Single Fibre RXI, No Direction");
                     // 60,000 ports in both directions would be 120,000 rows, above the limit.
                     ExpectRefusal(dialog, {{"cxcb_PortType", "TXO/RXI Port"}, {"cxse_NumPorts", "60000"}},
                                   "Cannot add more than 100,000 ports at once");
                     EnterAll(dialog, {{"cxte_Rack", "5a6"},
                                       {"cxse_Shelf", "2"},
                                       {"cxse_SubShelf", "3"},
                                       {"cxse_Card", "4"},
                                       {"cxse_FirstPort", "5"},
                                       {"cxse_NumPorts", "1"},
                                       {"cxcb_TermType", "DIN"},
                                       {"cxm_Notes", "n"}});
                     Click(dialog, "btn_Cancel");
                 })});
    PickFromMenu(Ports(), "Add Ports/s", {Accept("Add System Ports")});
    // A custom port takes over the termination and the notes, but none of the numbers: its rack
    // stays empty, its sub-shelf is -1 and its port number 0.
    PickFromMenu(Ports(), "Add Ports/s",
                 {Accept("Add System Ports", {{"cxte_CustPort", "line"}, {"cxcb_PortType", "No Direction"}})});
    // The two rows of the pair differ only in direction, 1 and 2. The rack and the custom name are
    // stored in capitals.
    EXPECT_THAT(StoredPorts(), ElementsAre("5|5|5A6|2|3|4|1|8||n", "5|5|5A6|2|3|4|2|8||n", "0|0||0|-1|0|0|8|LINE|n"));
    EXPECT_THAT(Sql("SELECT DISTINCT SiteID,NodeID,PortType,ShelfType,RSST,CreatedBy,EditedBy FROM Port"),
                ElementsAre("1|1|3|9|DWDM|tester|tester"));
    // The page must show the new rows without a refresh.
    EXPECT_EQ(Ports().model()->rowCount(), 3);
}

TEST_F(SysPage, AddsSplitterPortsWhoseOutputsFollowTheInputs)
{
    AddNode(SiteID, enSYS, "splitters", 0);
    Open();
    PickFromMenu(Ports(), "Add Splitter Ports", {Dialog("Add Splitter Ports", [](QWidget& dialog) {
                     ExpectRefusal(dialog, {{"cxcb_TermType_OUT", "lc/pc"}},
                                   "Termination must be one of: LC/PC, FC/PC, SC/PC, ST/PC, LC/APC, FC/APC, SC/APC, "
                                   "ST/APC, DIN, E2000, LX.5");
                     // Rack and shelf of the inputs are copied to the outputs as they are entered,
                     // so the outputs have to be changed after them, as the next entry does with
                     // 7b. In the other order the copy would overwrite it.
                     EnterAll(dialog, {{"cxte_Rack_IN", "5a6"}, {"cxse_Shelf_IN", "2"}});
                     EXPECT_EQ(TextsIn(dialog, {"cxte_Rack_OUT", "cxse_Shelf_OUT"}), "5A6|2");
                     EnterAll(dialog, {{"cxte_Rack_OUT", "7b"}, {"cxcb_TermType_OUT", "DIN"}, {"cxm_Notes", "n"}});
                     Click(dialog, "cxbtn_Ok");
                 })});
    const TTexts ports = StoredPorts();
    // Twelve inputs on ports 1 to 12 and two outputs on each of ports 13 to 24 make 12 + 2 * 12 =
    // 36 rows.
    ASSERT_EQ(ports.size(), 36);
    // Inputs and outputs keep their own termination: 4 is stored in the first row and 8, chosen as
    // DIN, in the last. The label goes into the custom port.
    EXPECT_EQ(ports.front(), "1|0||0|-1|0|0|4|5A6S2P1 IN|n");
    EXPECT_EQ(ports.back(), "24|0||0|-1|0|0|8|7BS2P24 OUT 2|n");
}

TEST_F(SysPage, SaysWhenPortsWereNotAdded)
{
    AddNode(SiteID, enSYS, "mux", 0);
    Open();
    RefuseWrites("Port", "PortDir<>2"); // a receiving row alone would be taken
    // A pair is refused for its transmitting row alone. The empty table at the end shows that the
    // receiving row was not left behind.
    PickFromMenu(Ports(), "Add Ports/s", {Accept("Add System Ports", {}, {Message("Failed to add system ports")})});
    PickFromMenu(Ports(), "Add Ports/s",
                 {Accept("Add System Ports", {{"cxte_CustPort", "x"}}, {Message("Failed to add custom port")})});
    PickFromMenu(Ports(), "Add Splitter Ports",
                 {Accept("Add Splitter Ports", {}, {Message("Failed to add system ports")})});
    EXPECT_THAT(StoredPorts(), IsEmpty());
}

} // namespace
