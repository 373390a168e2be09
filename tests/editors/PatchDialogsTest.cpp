/*
 * Drives the dialogs that add, move, swap and delete patches. A test selects source ports in a
 * page's list, picks a command from its menu and works in the dialog as a step, choosing targets
 * in a tree. The outcome is read from the Port table: a patch is two rows that name each other in
 * PatchedToID, so a change has to write both ends and release a former partner. The fixture opens
 * the window itself, so a test that changes the tables afterwards has to refresh it before the
 * dialogs can show the change.
 */
#include "support/WindowTest.h"
#include "widgets/Theme.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QScreen>
#include <QTest>
#include <QTreeView>

namespace {

// Stands in place of a port's row to click the node itself.
constexpr int NodeRow = -1;

// Found by type and not by name. The dialog must hold a tree, since the pointer is dereferenced at
// once.
QTreeView& Tree(QWidget& dialog)
{
    return *dialog.findChild<QTreeView*>();
}

// Each is a node's row and the row of a port under it. A click on the first, a Ctrl+click on the others.
void PickTargets(QWidget& dialog, const std::vector<std::pair<int, int>>& rows)
{
    QTreeView& tree = Tree(dialog);
    // The modifiers start empty and exchange hands out the old value, so the first click is plain
    // and replaces an earlier selection, and the later ones add to it.
    for (Qt::KeyboardModifiers modifiers; const auto& [node, port] : rows) {
        const QModelIndex parent = tree.model()->index(node, 0);
        const QModelIndex index = port == NodeRow ? parent : tree.model()->index(port, 0, parent);
        // Has to come before visualRect: it expands the parent and brings the row into view, and a
        // port under a closed node has no rectangle to click.
        tree.scrollTo(index);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, std::exchange(modifiers, Qt::ControlModifier),
                          tree.visualRect(index).center());
    }
}

class PatchDialogs : public TWindowTest {
protected:
    PatchDialogs()
    {
        // Targets are given by tree position and results by ID: {2, 0} is port 7. The IFC node has
        // two ports for its one position, so the system's start at 7.
        AddNode(SiteID, enOSP, "cable", 4);  // ports 1 to 4
        AddNode(SiteID, enIFC, "tie", 1);    // 5, 6
        AddNode(SiteID, enSYS, "system", 4); // 7 to 10
        // OLD and NEW get the IDs 1 and 2. Ports 1, 2 and 5 to 8 stay free.
        Patch(3, 9, AddTraffic(SiteID, "OLD"));
        Patch(4, 10, AddTraffic(SiteID, "NEW"));
        Open();
    }

    void OnFibres(const std::vector<int>& rows, const QString& command, const QString& title, const TStep& work)
    {
        SelectRows(List("vstOSPPorts"), rows);
        PickFromMenu(List("vstOSPPorts"), command, {Dialog(title, work)});
    }

    // The dialog stays open after a batch that is refused at this port, and a second try works.
    void OkAtSecondTry(QWidget& dialog, TID refusedPort, const QString& message)
    {
        // The comparison shows that the batch is undone as a whole, with nothing left of the
        // writes to its other ports. The refused port has to be one that the batch writes, or the
        // message does not come.
        const TTexts before = Patches();
        RefuseWrites("Port", fmt::format("ID={}", refusedPort));
        Click(dialog, "btn_Ok", {Message(message)});
        EXPECT_EQ(Patches(), before);
        AllowWrites();
        Click(dialog, "btn_Ok");
    }

    static TStep NewTraffic(
        const QString& name, const std::function<void()>& beforeOk = [] {})
    {
        // Captures by copy, since the step runs after this function has returned.
        return Dialog("New Traffic", [=](QWidget& dialog) {
            Enter(dialog, "edt_TrafficName", name);
            beforeOk();
            Click(dialog, "btn_OK");
        });
    }

    // Lists a port that has a patch or a traffic, so a released port must have lost both to drop
    // out.
    TTexts Patches() const { return Sql("SELECT ID,PatchedToID,TrafficID FROM Port WHERE PatchedToID+TrafficID>0"); }
};

TEST_F(PatchDialogs, ShowThePortsUnderTheirNodes)
{
    OnFibres({0}, "Patch Add", "Add Patches", [](QWidget& dialog) {
        QAbstractItemModel& model = *Tree(dialog).model();
        // Checks the model for as long as it lives, and so through the filtering below as well.
        const QAbstractItemModelTester tester(&model);
        const auto cell = [&](int node, int port, int column) {
            return model.index(port, column, model.index(node, 0));
        };
        EXPECT_THAT(ColumnTexts(Tree(dialog), 0),
                    ElementsAre("OSP : cable (OFSO)", "IFC : tie (DWDM)", "SYS : system (DWDM)"));
        QStringList texts;
        for (int column = 0; column < 7; ++column)
            texts += cell(0, 2, column).data().toString();
        EXPECT_EQ(texts.join('|'), "cable (OFSO)|3|R1S1D1P3|OLD|R1S1C1P3|system - R1S1C1P3|");
        EXPECT_THAT(TabOrder(dialog),
                    ElementsAre("btn_All", "btn_OSP", "btn_IFC_OSP", "btn_IFC_EQU", "btn_EQU", "vstPatchAdd",
                                "mirethcb_Traffic", "btn_Add_Traffic", "btn_Ok", "btn_Cancel"));

        // The node row is clicked too but is no target, so port 2 becomes target A. It stays
        // chosen when the filter takes its cable out of the tree.
        PickTargets(dialog, {{0, NodeRow}, {0, 1}});
        Click(dialog, "btn_IFC_EQU");
        EXPECT_THAT(ColumnTexts(Tree(dialog), 0), ElementsAre("IFC : tie (DWDM)"));
        EXPECT_EQ(cell(0, 0, 0).data().toString(), "SYS SIDE - tie (DWDM)");
        EXPECT_EQ(cell(0, 0, 6).data(Qt::BackgroundRole), ThemeGrey);
        EXPECT_EQ(TextIn(dialog, "lbl_ToPortA"), "R1S1D1P2 (cable - F2)");
    });
}

TEST_F(PatchDialogs, AddACrossedPairAsPreviewed)
{
    OnFibres({0, 1}, "Patch Add", "Add Patches", [&](QWidget& dialog) {
        Click(dialog, "btn_Ok", {Message("Traffic error - Please review patch data")});
        // The x fits neither traffic name, yet NEW is what ends up chosen, in whatever case it is
        // typed.
        Enter(dialog, "mirethcb_Traffic", "nxew");
        // Three targets for two sources are reported against the first patch; a single target, as
        // next, leaves the second patch without one.
        PickTargets(dialog, {{2, 0}, {2, 1}, {2, 2}});
        Click(dialog, "btn_Ok", {Message("Patch A error - Please review patch data")});
        PickTargets(dialog, {{2, 0}});
        Click(dialog, "btn_Ok", {Message("Patch B error - Please review patch data")});
        // Row {0, 0} is port 1, the first source.
        PickTargets(dialog, {{0, 0}, {2, 0}});
        Click(dialog, "btn_Ok", {Message("A port cannot be patched to itself")});

        // Ports 9 and 5. With the box clicked, port 1 goes to 9 and port 2 to 5. Port 9 already
        // has a patch, which its label flags but which does not stop the batch.
        PickTargets(dialog, {{2, 2}, {1, 0}});
        Click(dialog, "CheckBox1");
        EXPECT_EQ(TextIn(dialog, "lbl_SelectTraffic"), "NEW");
        EXPECT_EQ(TextIn(dialog, "lbl_FromPortA"), "R1S1D1P1 (cable - F1)");
        EXPECT_EQ(TextIn(dialog, "lbl_ToPortA"), "R1S1C1P3 (system - R1S1C1P3)  (ERROR: Has Patch)");
        EXPECT_EQ(TextIn(dialog, "lbl_ToPortB"), "R1S1D1P1 (tie - F1)");
        Snapshot(dialog, "Patch add preview");
        // Port 3 is neither source nor target. The batch writes it because it loses its partner 9,
        // so refusing it tests that release too.
        OkAtSecondTry(dialog, 3, "Error updating patches");
    });
    EXPECT_THAT(Patches(), ElementsAre("1|9|2", "2|5|2", "4|10|2", "5|2|2", "9|1|2", "10|4|2"));
    // The page behind the dialog is up to date: 1 with 9, 2 with 5 and 4 with 10.
    EXPECT_EQ(ColumnTexts(List("vstPatch"), 0).size(), 3);
}

TEST_F(PatchDialogs, KeepTheChoicesWhileATrafficIsAdded)
{
    OnFibres({0}, "Patch Add", "Add Patches", [&](QWidget& dialog) {
        PickTargets(dialog, {{2, 0}});
        Enter(dialog, "mirethcb_Traffic", "OLD");
        // This makes a second NEW, with ID 3. The reload that follows must keep the target and the
        // traffic already chosen.
        Click(dialog, "btn_Add_Traffic", {NewTraffic("NEW")});
        EXPECT_EQ(TextIn(dialog, "lbl_SelectTraffic") + TextIn(dialog, "mirethcb_Traffic"), "OLDOLD");
        Find<QComboBox>(dialog, "mirethcb_Traffic").setCurrentIndex(1); // the second of that name
        Click(dialog, "btn_Ok");
    });
    // Traffic 3 and not 2, so the choice goes by record and not by name.
    EXPECT_THAT(Patches(), testing::IsSupersetOf({"1|7|3", "7|1|3"}));
}

TEST_F(PatchDialogs, AddNothingOnceTheReloadHasFailed)
{
    const TTexts before = Patches();
    OnFibres({0}, "Patch Add", "Add Patches", [&](QWidget& dialog) {
        PickTargets(dialog, {{2, 0}});
        Enter(dialog, "mirethcb_Traffic", "OLD");
        // Counting starts once the name is entered: two requests pass and the third fails. The
        // second step calls the Message step itself, so that it can first check that the tree is
        // already empty while the box is up.
        Click(dialog, "btn_Add_Traffic", {NewTraffic("THIRD", [&] { FailRequest(2); }), [&](QWidget& box) {
                                              EXPECT_THAT(ColumnTexts(Tree(dialog), 0), IsEmpty());
                                              Message("Error retrieving the site's records")(box);
                                          }});
        Click(dialog, "btn_Ok", {Message("Traffic error - Please review patch data")});
    });
    EXPECT_EQ(Patches(), before);
}

TEST_F(PatchDialogs, AddWarnsOfASourcesPatchAndGivesTheTrafficThatItShows)
{
    AddTraffic(SiteID, "NEXT");
    // The window was opened before NEXT existed.
    Drive([&] { Window->RefreshAll(); });
    OnFibres({2}, "Patch Add", "Add Patches", [&](QWidget& dialog) {
        EXPECT_EQ(TextIn(dialog, "lbl_FromPortA"), "R1S1D1P3 (cable - F3)  (ERROR: Has Patch)");
        PickTargets(dialog, {{2, 0}});
        Enter(dialog, "mirethcb_Traffic", "OLD");
        // NE begins both NEW and NEXT, so neither is taken, and the earlier OLD does not stay in
        // force behind the text. One more letter settles it.
        Enter(dialog, "mirethcb_Traffic", "NE"); // which of the two?
        Click(dialog, "btn_Ok", {Message("Traffic error - Please review patch data")});
        EXPECT_EQ(TextIn(dialog, "lbl_SelectTraffic"), "Select Traffic");
        Enter(dialog, "mirethcb_Traffic", "NEX");
        Click(dialog, "btn_Ok");
    });
    // The source's former partner, port 9, has been released.
    EXPECT_THAT(Patches(), ElementsAre("3|7|3", "4|10|2", "7|3|3", "10|4|2"));
}

TEST_F(PatchDialogs, AOneEndedPatchIsNotMovedOntoTheRealOne)
{
    // Port 1 names 9, but 9 names 3. Moving this patch to port 3 would join 9 to the port that it
    // already has.
    Sql("UPDATE Port SET PatchedToID=9, TrafficID=2 WHERE ID=1");
    Drive([&] { Window->RefreshAll(); });
    OnFibres({0}, "Patch Move", "Move Patches", [&](QWidget& dialog) {
        PickTargets(dialog, {{0, 2}});
        Click(dialog, "btn_Ok", {Message("R1S1C1P3 (system - R1S1C1P3) is already patched to that port")});
    });
    EXPECT_THAT(Patches(), ElementsAre("1|9|2", "3|9|1", "4|10|2", "9|3|1", "10|4|2"));
}

TEST_F(PatchDialogs, MoveASwappedPair)
{
    OnFibres({2, 3}, "Patch Move", "Move Patches", [&](QWidget& dialog) {
        Click(dialog, "btn_Ok", {Message("First patch does not have a target port")});
        PickTargets(dialog, {{0, 0}});
        Click(dialog, "cb_Swap");
        Click(dialog, "btn_Ok", {Message("Second patch does not have a target port")});
        // The swap is still on, so the patch of port 3 goes to port 2 and that of port 4 to port
        // 1.
        PickTargets(dialog, {{0, 0}, {0, 1}});
        EXPECT_EQ(TextIn(dialog, "lbl_FromPortA"), "R1S1D1P3 (cable - F3)");
        EXPECT_EQ(TextIn(dialog, "lbl_ToPortA"), "R1S1D1P2 (cable - F2)");
        Snapshot(dialog, "Patch move preview");
        OkAtSecondTry(dialog, 1, "Error moving patches");
    });
    // A move keeps the far end and the traffic: 9 now names 2 in place of 3, still with traffic 1.
    EXPECT_THAT(Patches(), ElementsAre("1|10|2", "2|9|1", "9|2|1", "10|1|2"));
}

TEST_F(PatchDialogs, KeepTheirButtonsOnTheScreenWhateverTheNames)
{
    // In SQLite the precision of %c repeats the letter, which gives names of 400 letters.
    Sql("UPDATE Node SET NodeName=printf('%.*c', 400, 'W')");
    Drive([&] { Window->RefreshAll(); });
    const std::pair<const char*, const char*> commands[] = {
        {"Patch Add", "Add Patches"}, {"Patch Move", "Move Patches"}, {"Patch Swap", "PatchSwap"}};
    for (const auto& [command, title] : commands) {
        OnFibres({2, 3}, command, title, [](QWidget& dialog) {
            EXPECT_LE(dialog.width(), dialog.screen()->availableSize().width());
            EXPECT_TRUE(dialog.rect().contains(Find(dialog, "btn_Cancel").geometry()));
        });
    }
}

TEST_F(PatchDialogs, SwapAndDelete)
{
    OnFibres({2, 3}, "Patch Swap", "PatchSwap", [&](QWidget& dialog) {
        EXPECT_EQ(TextIn(dialog, "lbl_Port2"), "R1S1D1P4 (cable - F4)");
        OkAtSecondTry(dialog, 10, "Error swapping patches");
    });
    // The ports change partners and each keeps its own TrafficID: 3 now names 10 and still has 1.
    EXPECT_THAT(Patches(), ElementsAre("3|10|1", "4|9|2", "9|4|1", "10|3|2"));

    // Port 1 has no patch, so two selected fibres give one row. The partner of port 3 is 10 since
    // the swap.
    OnFibres({0, 2}, "Patch Delete", "PatchDelete", [&](QWidget& dialog) {
        EXPECT_EQ(Tree(dialog).model()->rowCount(), 1);
        EXPECT_EQ(RowText(Tree(dialog), 0), "R1S1C1P4 (system - R1S1C1P4)|OLD");
        OkAtSecondTry(dialog, 10, "Error deleting patches");
    });
    EXPECT_THAT(Patches(), ElementsAre("4|9|2", "9|4|1"));
}

TEST_F(PatchDialogs, WorkFromTheIfcAndSysPages)
{
    // One IFC row stands for both ports of a position, and the column under the menu tells which
    // is meant: here port 6, as the result shows.
    constexpr int equipmentSideColumn = 12;
    SelectRows(List("vstIFCPorts"), {0});
    PickFromMenu(List("vstIFCPorts"), "Patch Add",
                 {Dialog("Add Patches",
                         [](QWidget& dialog) {
                             PickTargets(dialog, {{2, 0}});
                             Enter(dialog, "mirethcb_Traffic", "NEW");
                             Click(dialog, "btn_Ok");
                         })},
                 equipmentSideColumn);
    EXPECT_THAT(Patches(), ElementsAre("3|9|1", "4|10|2", "6|7|2", "7|6|2", "9|3|1", "10|4|2"));

    const TTexts before = Patches();
    // Port 8 is free. This menu offers the move all the same, and the dialog refuses it on OK.
    SelectRows(List("vstSYSPorts"), {1});
    PickFromMenu(List("vstSYSPorts"), "Patch Move", {Dialog("Move Patches", [](QWidget& dialog) {
                     PickTargets(dialog, {{0, 2}});
                     Click(dialog, "btn_Ok", {Message("R1S1C1P2 (system - R1S1C1P2) has no patch to move")});
                 })});
    EXPECT_EQ(Patches(), before);

    // Ports 7, 8 and 9. The free one adds nothing, and the partners 6 and 3 are released with the
    // other two.
    SelectRows(List("vstSYSPorts"), {0, 1, 2});
    PickFromMenu(List("vstSYSPorts"), "Patch Delete",
                 {Dialog("PatchDelete", [](QWidget& dialog) { Click(dialog, "btn_Ok"); })});
    EXPECT_THAT(Patches(), ElementsAre("4|10|2", "10|4|2"));
}

} // namespace
