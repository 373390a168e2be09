/*
 * Runs the dialogs that change or delete several ports at once from the port list's menu, and
 * checks the rows that reach the Port table. What a test stores before Open is what the page
 * starts from; writes by Sql after it act as another user's. RefuseWrites makes the database turn
 * down changes, which shows what the dialog, the page and the table keep after a failure. The port
 * and traffic numbers that the fixture hands out are used in the expected texts.
 */
#include "support/Forms.h"
#include "support/WindowTest.h"

#include <QTest>

namespace {

class BatchDialogs : public TWindowTest {
protected:
    BatchDialogs()
    {
        AddNode(SiteID, enSYS, "mux", 3);   // ports 1 to 3
        AddNode(SiteID, enOSP, "cable", 3); // 4 to 6
        AddTraffic(SiteID, "first");
        AddTraffic(SiteID, "second");
    }

    // With the first two ports selected.
    QAbstractItemView& Ports(const QString& list = "vstSYSPorts") const
    {
        SelectRows(List(list), {0, 1});
        return List(list);
    }

    // Port 1 is patched to 4. Port 2 points at 5, which is patched to 6.
    void PatchOneOfThemOneWay() const
    {
        // The order matters, since Patch writes both ends. The last call turns port 5 to 6 while 2
        // still points at 5; made before the second call, it would leave 5 pointing back at 2.
        Patch(1, 4, 1);
        Patch(2, 5, 1);
        Patch(5, 6, 1);
    }

    // One text a port: "1|4|2|tester" is port 1, patched to 4, with traffic 2, last edited by
    // tester.
    TTexts Patches() const { return Sql("SELECT ID,PatchedToID,TrafficID,EditedBy FROM Port"); }
};

TEST_F(BatchDialogs, EachWritesItsOwnColumnsOfTheSelectedPortsOrSaysThatItFailed)
{
    // Columns goes into the SELECT as it stands, and Stored is its result with the values joined
    // by a bar. Stored differs from the entry where the dialog converts it: "r9" becomes R9, " a b
    // " becomes "A B", and DIN becomes its number 8. Notes lose the blanks around them but keep
    // their case.
    const struct {
        QString Command, Title;
        TEntries Entries;
        std::string Columns, Stored;
        QString Failure;
        QString List = "vstSYSPorts";
    } cases[] = {
        {"Rack", "Edit Rack", {{"edt_Rack", "r9"}}, "Rack", "R9", "Error updating racks"},
        {"Shelf", "Edit Shelf", {{"se_SB", "0"}}, "SB", "0", "Error updating shelves"},
        {"Card", "Edit Card", {{"se_CDFVR", "7"}}, "CDFVR", "7", "Error updating Card"},
        {"Sub-Shelf", "Edit Shelf", {{"se_SubShelf", "-1"}}, "SubShelf", "-1", "Error updating shelves"},
        {"Termination",
         "Edit Termination",
         {{"cb_Termination", "DIN"}},
         "TermType",
         "8",
         "Error updating terminations"},
        {"Direction", "Edit Direction", {{"cb_Direction", "RXI"}}, "PortDir", "2", "Error updating Directions"},
        {"Remote STAC",
         "Edit RemoteStac",
         {{"edt_RemoteStac", "aaa"}, {"fsex_Distance", "1.25"}},
         "RSST,Distance",
         "AAA|1.25",
         "Error updating Remote STAC"},
        {"Custom Port",
         "Edit Custom Port",
         {{"edt_CustomPort", " a b "}},
         "CustPort",
         "A B",
         "Error updating custom ports"},
        {"Notes", "Edit Notes", {{"mmo_Notes", " a\nb\n"}}, "Notes", "a\nb", "Error updating notes", "vstOSPPorts"},
    };
    // Makes the -1 of the Sub-Shelf case a real change.
    Sql("UPDATE Port SET SubShelf=0");
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Columns);
        // Compared again after the refused write, to show that the page has not taken over values
        // that were not stored.
        const QString shown = RowText(List(c.List), 0);
        RefuseWrites("Port");
        PickFromMenu(Ports(c.List), c.Command,
                     {Dialog(c.Title, [&](QWidget& dialog) { ExpectRefusal(dialog, c.Entries, c.Failure); })});
        EXPECT_EQ(RowText(List(c.List), 0), shown);
        AllowWrites();

        // The other traffic must survive: a dialog that wrote whole ports from the loaded page
        // would put the old one back. The emptied EditedBy lets the query below find just the
        // ports that this case wrote.
        Sql("UPDATE Port SET EditedBy='', TrafficID=9"); // by someone else, since the page was loaded
        PickFromMenu(Ports(c.List), c.Command, {Accept(c.Title, c.Entries)});
        EXPECT_THAT(Sql("SELECT TrafficID," + c.Columns + " FROM Port WHERE EditedBy='tester'"),
                    ElementsAre("9|" + c.Stored, "9|" + c.Stored));
    }
}

TEST_F(BatchDialogs, RefuseValuesThatAPortCannotHave)
{
    // The command, the title, the entry, what is typed, the message, and the text that the entry
    // holds afterwards. A shelf of -1 stays as typed, while a sub-shelf of -2 is raised to its
    // lowest value, -1.
    const std::array<QString, 6> cases[] = {
        {"Rack", "Edit Rack", "edt_Rack", "", "Rack must have a value", ""},
        {"Shelf", "Edit Shelf", "se_SB", "-1", "SB cannot be less than 0", "-1"},
        {"Card", "Edit Card", "se_CDFVR", "-1", "Card cannot be less than 0", "-1"},
        {"Card", "Edit Card", "se_CDFVR", "x", "Card must be a whole number", "x"},
        {"Sub-Shelf", "Edit Shelf", "se_SubShelf", "-2", "Shelf cannot be less than -1", "-1"},
    };
    Open();
    for (const auto& c : cases) {
        PickFromMenu(Ports(), c[0], {Dialog(c[1], [&](QWidget& dialog) {
                         ExpectRefusal(dialog, {{c[2], c[3]}}, c[4]);
                         EXPECT_EQ(TextIn(dialog, c[2]), c[5]);
                     })});
    }
    // EditedBy is empty until a dialog writes a port, so no row here means that none of the
    // refused entries was stored.
    EXPECT_THAT(Sql("SELECT ID FROM Port WHERE EditedBy<>''"), IsEmpty());
}

TEST_F(BatchDialogs, StartFromTheFirstPortsExactValues)
{
    // The number does not fit into 32 bits, and the distance has more decimals than the 1.235
    // typed further down. Only port 1 has these values, so the single DISTINCT row below shows
    // that both ports got them, without a digit lost.
    Sql("UPDATE Port SET SB=5000000000, Distance=1.23456 WHERE ID=1");
    Open();
    PickFromMenu(Ports(), "Shelf", {Accept("Edit Shelf")});
    PickFromMenu(Ports(), "Remote STAC", {Dialog("Edit RemoteStac", [](QWidget& dialog) {
                     TabOrder(dialog);
                     Click(dialog, "btn_Ok");
                 })});
    EXPECT_THAT(Sql("SELECT DISTINCT SB,Distance FROM Port WHERE ID<=2"), ElementsAre("5000000000|1.23456"));

    PickFromMenu(Ports(), "Remote STAC", {Accept("Edit RemoteStac", {{"fsex_Distance", "1.235"}})});
    EXPECT_THAT(Sql("SELECT DISTINCT Distance FROM Port WHERE ID<=2"), ElementsAre("1.235"));
}

TEST_F(BatchDialogs, ANewTrafficReachesAFarEndThatPointsBack)
{
    PatchOneOfThemOneWay();
    Open();
    PickFromMenu(Ports(), "Change Traffic", {Dialog("Edit Traffic", [](QWidget& dialog) {
                     EXPECT_EQ(TextIn(dialog, "cb_Traffic"), "first");
                     ExpectRefusal(dialog, {{"cb_Traffic", ""}}, "Traffic must be chosen from the list");
                     // The beginning of a single traffic's name is enough: "sec" ends up as
                     // traffic 2 in the ports.
                     Enter(dialog, "cb_Traffic", "sec");
                     Click(dialog, "btn_Ok");
                 })});
    // Port 4 points back at 1 and follows it to traffic 2. Port 5 points at 6 and not at 2, so
    // both keep traffic 1 and an empty EditedBy.
    EXPECT_THAT(Patches(), ElementsAre("1|4|2|tester", "2|5|2|tester", "3|0|0|", "4|1|2|tester", "5|6|1|", "6|5|1|"));
}

TEST_F(BatchDialogs, ATrafficIsNotMistakenForItsNamesake)
{
    // This is a second traffic called "first", with ID 3. Accepting the dialog untouched must
    // write 3 again; a search by name could come up with 1.
    Patch(1, 2, AddTraffic(SiteID, "first"));
    Open();
    PickFromMenu(Ports(), "Change Traffic", {Accept("Edit Traffic")});
    EXPECT_EQ(Patches().front(), "1|2|3|tester");
}

TEST_F(BatchDialogs, DeletingReleasesAFarEndThatPointsBack)
{
    PatchOneOfThemOneWay();
    Open();
    // Only port 2 is refused, so the deletion fails although port 1 could go. The same dialog then
    // succeeds once writes are allowed.
    RefuseWrites("Port", "ID=2");
    PickFromMenu(Ports(), "Delete Port/s", {Dialog("Delete Ports", [this](QWidget& dialog) {
                     EXPECT_EQ(RowText(Find<QAbstractItemView>(dialog, "ListView1"), 1),
                               "R1S1C1P2 (mux - R1S1C1P2)|first");
                     ExpectRefusal(dialog, {}, "Error deleting ports");
                     AllowWrites();
                     Click(dialog, "btn_Ok");
                 })});
    // Port 4 pointed back at the deleted port 1 and is released, under the user's name. Ports 5
    // and 6 keep their patch, though the deleted port 2 pointed at 5.
    EXPECT_THAT(Patches(), ElementsAre("3|0|0|", "4|0|0|tester", "5|6|1|", "6|5|1|"));
}

TEST_F(BatchDialogs, BothEndsOfAPatchCanBeDeletedTogether)
{
    // Each port is the other's far end, so the one to be released is itself among those to be
    // deleted.
    Patch(1, 2, 1);
    Open();
    PickFromMenu(Ports(), "Delete Port/s", {Accept("Delete Ports")});
    EXPECT_THAT(ColumnTexts(List("vstSYSPorts"), Column(List("vstSYSPorts"), "ID")), ElementsAre("3"));
}

TEST_F(BatchDialogs, ABatchOfMoreThanTenThousandEntriesThatFailsAtItsEndStoresNothing)
{
    // Ports 7 to 10,008, each of the first half patched to one of the second. An installation's server commits after
    // as many entries as a batch asks.
    constexpr int pairs = 5001, last = 6 + 2 * pairs;
    AddNode(SiteID, enSYS, "big", 2 * pairs);
    // Port 7 gets 5008, and 5007 gets 10,008; the next statement points the second half back. Both
    // ends have to agree for the far ends to take part in the traffic and delete cases.
    Sql(fmt::format("UPDATE Port SET PatchedToID=ID+{0}, TrafficID=1 WHERE ID>6 AND ID<=6+{0}", pairs));
    Sql(fmt::format("UPDATE Port SET PatchedToID=ID-{0}, TrafficID=1 WHERE ID>6+{0}", pairs));
    const TTexts before = Sql("SELECT * FROM Port");
    const std::array<QString, 5> cases[] = {
        {"Rack", "Edit Rack", "edt_Rack", "R9", "Error updating racks"},
        {"Change Traffic", "Edit Traffic", "cb_Traffic", "second", "Error updating traffic"},
        {"Delete Port/s", "Delete Ports", "", "", "Error deleting ports"},
    };
    Open();
    // Writes to the other ports are accepted, so a batch that was committed in pieces would leave
    // some of them behind.
    RefuseWrites("Port", fmt::format("ID={}", last));
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0].toStdString());
        // Row 1 is the big node, after the fixture's mux. Choosing it fills the port list with its
        // ports alone.
        SelectRows(List("vstSYSNodes"), {1});
        QAbstractItemView& ports = List("vstSYSPorts");
        QTest::keyClick(&ports, Qt::Key_A, Qt::ControlModifier);
        // Stops the test if the selection is not the whole node, since the last port would then
        // not be sure to take part.
        ASSERT_EQ(ports.selectionModel()->selectedRows().size(), 2 * pairs);
        // The delete dialog has nothing to fill in, which the empty name stands for.
        const TEntries entries = c[2].isEmpty() ? TEntries() : TEntries{{c[2], c[3]}};
        PickFromMenu(ports, c[0], {Dialog(c[1], [&](QWidget& dialog) { ExpectRefusal(dialog, entries, c[4]); })});
        // Compared as a plain truth value, so that a failure does not print two lists of ten
        // thousand rows.
        EXPECT_TRUE(Sql("SELECT * FROM Port") == before);
    }
}

} // namespace
