// Input that arrives together, entries that are left half typed, and keys pressed without looking.

#include "model/uGlobals.h"
#include "support/Forms.h"
#include "support/WindowTest.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLocale>

namespace {

// Plays a user who clicks and types faster than the window answers, and checks that nothing is
// stored twice, by accident or half typed. The constructor fills the database and opens the
// window, and the tests then reach most dialogs through On, which selects a row and picks a
// command from that list's menu. Input that must arrive too early is sent from inside a dialog's
// step, while the command that opened it is still running. Results are read from the database, the
// lists on show or the log of requests, which Writes counts.
class HurriedUser : public TWindowTest {
protected:
    HurriedUser()
    {
        // The order of these calls fixes the IDs that the tests spell out: nodes 1 to 4, ports 1
        // to 7 and traffic 1 and 2.
        AddNode(SiteID, enSYS, "mux", 3);   // ports 1 to 3
        AddNode(SiteID, enOSP, "cable", 2); // 4, 5
        AddNode(SiteID, enIFC, "tie", 1);   // 6, 7
        // Port 3 of the system and port 4 of the cable carry LIVE, while SPARE stays unpatched.
        Patch(3, 4, AddTraffic(SiteID, "LIVE"));
        AddTraffic(SiteID, "SPARE");
        // Gives the STAC lists a second entry that starts with K, so that a lone "k" is ambiguous.
        AddNode(AddSite("KCAA"), enSYS, "far", 0);
        Open("Admin");
    }

    ~HurriedUser() override
    {
        // This state and the default locale outlive a test. Resetting them here works after a
        // failed test too.
        SysAddPortsState = {};
        QLocale::setDefault(QLocale::c());
    }

    void On(const QString& list, int row, const QString& command, const TStep& step)
    {
        SelectRows(List(list), {row});
        PickFromMenu(List(list), command, {step});
    }

    // Counts over the whole log, so a test clears Requests first to leave out what opening the
    // window sent.
    size_t Writes() const { return size_t(std::ranges::count(Requests, TEffect::Writes, &TRequest::Effect)); }
};

TEST_F(HurriedUser, ADoubleClickOnAMenuItemRunsItOnce)
{
    SelectRows(List("vstSYSPorts"), {0});
    QMenu* menu = OpenMenu(List("vstSYSPorts"));
    QApplication::processEvents();
    // Worked out before the first click, because the second one has to land on the same spot after
    // the dialog has opened.
    const QPoint item = menu->actionGeometry(&Find<QAction>(PageOf("vstSYSPorts"), "act_Ports_Delete")).center();
    Drive([&] { MouseClick(*menu, item); }, {Dialog("Delete Ports", [&](QWidget& dialog) {
              Drive([&] { MouseClick(*menu, item); });
              Click(dialog, "btn_Ok");
          })});
    EXPECT_THAT(Sql("SELECT ID FROM Port WHERE NodeID=1"), ElementsAre("2", "3"));
}

TEST_F(HurriedUser, NoCommandStartsBetweenADialogsEndAndTheRefresh)
{
    On("vstSYSPorts", 0, "Delete Port/s", Dialog("Delete Ports", [&](QWidget& dialog) {
           Click(dialog, "btn_Ok");
           // The dialog has been accepted, but its command has not returned yet. The button must
           // do nothing and the menu must be empty.
           Click(*Window, "sbtn_SiteSelect");
           EXPECT_THAT(MenuItems(List("vstSYSPorts")), IsEmpty());
       }));
    // With the command finished, the same button works again, so the block does not outlast the
    // refresh.
    Click(*Window, "sbtn_SiteSelect", {Dialog("Select Site")});
}

TEST_F(HurriedUser, OkTwiceStoresOnce)
{
    On("vstOSPNodes", 0, "Add Optic Cable", Dialog("New Optic Cable", [](QWidget& dialog) {
           Enter(dialog, "cb_NumFibres", "4");
           // The last argument asks for two clicks; the system below gets the same treatment from
           // two Enter keys in one burst.
           MouseClick(Find(dialog, "btn_Ok"), {10, 10}, 2);
       }));
    On("vstSYSNodes", 0, "Add System", Dialog("New System", [](QWidget& dialog) { Type(dialog, "new\tQ\r\r"); }));
    // The fixture's nodes end at ID 4. Two rows mean one cable and one system, and a second store
    // of either would add a row.
    EXPECT_THAT(Sql("SELECT Node FROM Node WHERE ID>4"), ElementsAre("0", "2"));
}

TEST_F(HurriedUser, NeitherOkNorCancelCutsIntoAnOkThatShowsAMessage)
{
    // Makes the ports of the new cable fail, so that Ok has an error to show while it is still at
    // work.
    RefuseWrites("Port");
    On("vstOSPNodes", 0, "Add Optic Cable", Dialog("New Optic Cable", [](QWidget& dialog) {
           Enter(dialog, "cb_NumFibres", "4");
           Click(dialog, "btn_Ok", {[&](QWidget& box) {
                     Message("Error adding record")(box);
                     Click(dialog, "btn_Ok");
                     Click(dialog, "btn_Cancel");
                     EXPECT_TRUE(dialog.isVisible());
                 }});
       }));
    // One cable from the fixture and one from the first Ok. Had the second Ok run, there would be
    // a third.
    EXPECT_EQ(ColumnTexts(List("vstOSPNodes"), 0).size(), 2);
}

TEST_F(HurriedUser, KeysAfterEnterDoNotChangeTheSiteThatWasPicked)
{
    // Enter picks the site, and the key right behind it must not move the choice elsewhere.
    for (const char* keys : {"\rz", "\r|"}) {
        Click(*Window, "sbtn_SiteSelect", {Dialog("Select Site", [&](QWidget& dialog) { Type(dialog, keys); })});
        EXPECT_EQ(SiteData->Site.SiteSTAC, "KBTX") << keys;
    }
}

TEST_F(HurriedUser, EnterAloneDeletesNoUserTrafficPatchPortOrIfcCable)
{
    const auto pressEnter = [](QWidget& dialog) {
        Type(dialog, "\r");
        // Still open means that Enter pressed neither Ok nor Cancel.
        EXPECT_TRUE(dialog.isVisible()) << dialog.windowTitle().toStdString();
    };
    Requests.clear();
    On("vstTraffic", 1, "&Delete", Dialog("Delete Traffic (2)", pressEnter));
    On("vstSYSPorts", 2, "Patch Delete", Dialog("PatchDelete", pressEnter));
    On("vstSYSPorts", 0, "Delete Port/s", Dialog("Delete Ports", pressEnter));
    On("vstIFCNodes", 0, "Delete IFC Cable", Dialog("Delete IFC Cable", pressEnter));
    Trigger(*Window, "act_UserManager", {Dialog("User Manager", [&](QWidget& manager) {
        Trigger(manager, "act_Delete", {Dialog("Delete Users (1)", pressEnter)});
    })});
    EXPECT_EQ(Writes(), 0);

    // The counterpart: after a Tab, Enter does delete, so the dialog can still be worked by
    // keyboard. Row 1 is SPARE, which leaves traffic 1.
    On("vstTraffic", 1, "&Delete", Dialog("Delete Traffic (2)", [](QWidget& dialog) { Type(dialog, "\t\r"); }));
    EXPECT_THAT(Sql("SELECT ID FROM Traffic"), ElementsAre("1"));
}

TEST_F(HurriedUser, AFieldThatIsNotPlainlyOneNumberIsRefused)
{
    // List, command, dialog title, editor, and the field's name as the refusal gives it.
    const std::array<QString, 5> fields[] = {
        {"vstOSPPorts", "Drawer", "Edit Drawer", "se_CDFVR", "Drawer"},
        {"vstOSPNodes", "Edit Optic Cable", "Edit Optic Cable", "se_CableNo", "Cable No"},
        {"vstIFCNodes", "Add IFC Cable", "New IFC Cable", "se_EQ_SB", "Shelf"},
        {"vstIFCNodes", "Add IFC Cable", "New IFC Cable", "se_OS_PortPos", "Start Pos"},
        {"vstSYSPorts", "Add Ports/s", "Add System Ports", "cxse_Card", "Card"},
        {"vstSYSPorts", "Add Splitter Ports", "Add Splitter Ports", "cxse_NumPorts_OUT", "Num Ports"},
        {"vstTraffic", "Add Series", "Add Traffic Series", "se_NumEntries", "Number of entries"},
    };
    Requests.clear();
    for (const auto& field : fields) {
        On(field[0], 0, field[1], Dialog(field[2], [&](QWidget& dialog) {
               // None of these may be read as 12 or cut down to 1, and an empty field does not
               // count as zero.
               for (const char* typed : {"1,2", "1.2", "1 2", ""})
                   ExpectRefusal(dialog, {{field[3], typed}}, field[4] + " must be a whole number");
           }));
    }
    // A plain whole number, but above the limit, so it meets the range check instead.
    On("vstTraffic", 0, "Add Series", Dialog("Add Traffic Series", [](QWidget& dialog) {
           ExpectRefusal(dialog, {{"se_NumEntries", "60"}}, "Number of entries must be from 1 to 50");
       }));
    EXPECT_EQ(Writes(), 0);
}

TEST_F(HurriedUser, ADistanceTakesOnlyTheSystemsDecimalSeparator)
{
    // Locale, a text with the wrong separator, a valid text, and the example that the refusal
    // shows. In German the dot groups thousands, so 3.625 could pass for 3625.
    const std::array<QString, 4> cases[] = {{"en_US", "1,5", "1.5", "1.5"}, {"de_DE", "3.625", "3,625", "1,5"}};
    for (const auto& c : cases) {
        // Set before the dialog opens, and used again below to read the expected value.
        QLocale::setDefault(QLocale(c[0]));
        On("vstOSPPorts", 0, "Remote STAC", Dialog("Edit RemoteStac", [&](QWidget& dialog) {
               // Appending 001 gives 1.5001 or 3,625001, both beyond three decimals.
               for (const QString& typed : {c[1], c[2] + "001", QString("1e3"), QString("-"), QString()}) {
                   ExpectRefusal(dialog, {{"fsex_Distance", typed}},
                                 "Distance must be a number with at most 3 decimals, such as " + c[3]);
               }
               Enter(dialog, "fsex_Distance", c[2]);
               Click(dialog, "btn_Ok");
           }));
        // Port 4 is the cable's first. Comparing exactly is sound, as 1.5 and 3.625 have exact
        // binary forms.
        EXPECT_EQ(Stored<TOrmPort>(4).Distance, QLocale().toDouble(c[2]));
    }
}

TEST_F(HurriedUser, AClickBesideTheSuggestionsDoesItsJobAndNoHalfTypedStacIsStored)
{
    On("vstOSPNodes", 0, "Add Optic Cable", Dialog("New Optic Cable", [](QWidget& dialog) {
           // Goes to the next field by a real mouse click, while the suggestions of the field
           // before may still be open.
           const auto typeInto = [&](const char* editor, const char* keys) {
               MouseClick(Find(dialog, editor));
               Type(dialog, keys);
           };
           typeInto("cb_STACA", "kb");
           typeInto("cb_NumFibres", "12"); // while 120 is on offer
           typeInto("te_Rack", "3");
           // Fits both KBTX and KCAA, so it cannot be completed as "kb" was, and Ok must refuse
           // it.
           typeInto("cb_STACB", "k");
           Click(dialog, "btn_Ok", {Message("STAC B must be chosen from the list")});

           Enter(dialog, "cb_STACB", "k");
           QAbstractItemView& offered = *Find<QComboBox>(dialog, "cb_STACB").completer()->popup();
           // Row 1 is the second suggestion, KCAA.
           MouseClick(*offered.viewport(), offered.visualRect(offered.model()->index(1, 0)).center());
           Click(dialog, "btn_Ok");
       }));
    // The new cable is node 5. DISTINCT folds its twelve ports into one line, which also shows
    // that they all got rack 3.
    EXPECT_THAT(Sql("SELECT DISTINCT StacA,StacB,NumPorts,Rack FROM Node JOIN Port ON NodeID=Node.ID WHERE NodeID=5"),
                ElementsAre("KBTX|KCAA|12|3"));
}

TEST_F(HurriedUser, NewPortsGoToTheSystemWhosePortsAreOnShow)
{
    const TID second = AddNode(SiteID, enSYS, "second", 0);
    // The system was added behind the window's back, so its row appears only after a refresh.
    Drive([&] { Window->RefreshAll(); });
    for (const auto& [command, title] :
         {std::pair("Add Ports/s", "Add System Ports"), {"Add Splitter Ports", "Add Splitter Ports"}}) {
        SelectRows(List("vstSYSNodes"), {0, 1});
        PickFromMenu(List("vstSYSPorts"), command, {Accept(title)});
        // The fixture's ports end at 7, so this covers the ports added in either round.
        EXPECT_THAT(Sql("SELECT DISTINCT NodeID FROM Port WHERE ID>7"), ElementsAre(std::to_string(second)));
        EXPECT_THAT(ColumnTexts(List("vstSYSPorts"), Column(List("vstSYSPorts"), "ID")),
                    ElementsAre("1", "2", "3")); // the first selected is kept
    }
}

} // namespace
