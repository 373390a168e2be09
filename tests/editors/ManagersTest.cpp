// The site manager and the user manager, with their dialogs.

#include "model/uConfig.h"
#include "support/WindowTest.h"

namespace {

// A window action opens the manager, and the test body runs as a step while it is open. What the
// body does to the database therefore happens after the list was loaded, which the tests of stale
// rows depend on.
class Managers : public TWindowTest {
protected:
    using TWork = std::function<void(QWidget& manager, QAbstractItemView& list)>;

    void InSiteManager(const TWork& work) const { In("act_SiteManager", "Site Manager", "vstSites", work); }
    void InUserManager(const TWork& work) const { In("act_UserManager", "User Manager", "vstUsers", work); }

private:
    void In(const QString& action, const QString& title, const QString& list, const TWork& work) const
    {
        Trigger(*Window, action,
                {Dialog(title, [&](QWidget& manager) { work(manager, Find<QAbstractItemView>(manager, list)); })});
    }
};

TEST_F(Managers, AddEditAndDeleteASite)
{
    Open();
    InSiteManager([&](QWidget& manager, QAbstractItemView& sites) {
        Trigger(manager, "act_Add", {Dialog("New Site", [](QWidget& dialog) {
                    EXPECT_THAT(TabOrder(dialog),
                                ElementsAre("edt_SiteStac", "edt_SiteName", "mmo_Notes", "btn_OK", "btn_Cancel"));
                    // The refusal has to leave the dialog open, since the entries that follow go
                    // into the same one.
                    Click(dialog, "btn_OK", {Message("Site STAC must have a value")});
                    Enter(dialog, "mmo_Notes", "one\ntwo");
                    Enter(dialog, "edt_SiteName", "Alder Süd");
                    Enter(dialog, "edt_SiteStac", "aldx");
                    // Return submits this dialog, unlike the one for new users below, which stays
                    // open.
                    Press(dialog, Qt::Key_Return);
                })});
        // Sql gives one text per row, its columns joined by a bar. The code typed as aldx is
        // stored in capitals, and the ID is 2 because Kingsbridge has 1.
        EXPECT_THAT(Sql("SELECT SiteSTAC,SiteName,Notes,CreatedBy,EditedBy FROM Site WHERE ID=2"),
                    ElementsAre("ALDX|Alder Süd|one\ntwo|tester|tester"));
        // In order of STAC and not of ID, so row 0 is the new site and the double-click below
        // opens Edit Site (2).
        EXPECT_THAT(ColumnTexts(sites, Column(sites, "STAC")), ElementsAre("ALDX", "KBTX"));
        EXPECT_EQ(TextIn(manager, "StatusBar1"), "Sites = 2");

        RefuseWrites("Site");
        DoubleClickRow(sites, 0, {Dialog("Edit Site (2)", [](QWidget& dialog) {
                           Enter(dialog, "edt_SiteName", "Refused");
                           Click(dialog, "btn_OK", {Message("Error updating record")});
                           EXPECT_TRUE(dialog.isVisible());
                       })});
        EXPECT_THAT(ColumnTexts(sites, Column(sites, "Site Name")), ElementsAre("Alder Süd", "Kingsbridge"));
        AllowWrites();

        // With no row left by the filter, the delete has nothing to act on, and no step is given
        // because no dialog may open. With kings one row is left, and the delete takes it without
        // a click on it.
        Enter(manager, "edt_Filter", "no such site");
        Trigger(manager, "act_Delete");
        Enter(manager, "edt_Filter", "kings");
        Trigger(manager, "act_Delete", {Dialog("Delete Site (1)", [](QWidget& dialog) {
                    EXPECT_FALSE(Find(dialog, "edt_SiteStac").isEnabled());
                    Click(dialog, "btn_OK");
                })});
        EXPECT_THAT(Sql("SELECT SiteSTAC FROM Site"), ElementsAre("ALDX"));

        // The next request fails, and that is the reload. The list then counts 0, although ALDX is
        // still in the table.
        FailRequest(0);
        Trigger(manager, "act_Refresh", {Message("Error retrieving records")});
        EXPECT_EQ(TextIn(manager, "StatusBar1"), "Sites = 0");
    });
}

TEST_F(Managers, AReaderCanOnlyLookAtTheSites)
{
    Open("Reader");
    InSiteManager([](QWidget& manager, QAbstractItemView& sites) {
        for (const char* action : {"act_Add", "act_Edit", "act_Delete"})
            EXPECT_FALSE(Find<QAction>(manager, action).isEnabled());
        // No step is given, so no edit dialog may open for a reader.
        DoubleClickRow(sites, 0);
    });
}

TEST_F(Managers, AddsUsersWithTheInitialPasswordOnly)
{
    Open("Admin");
    InUserManager([&](QWidget& manager, QAbstractItemView& users) {
        const TStep refusal =
            Message("No initial password is set.\nSet \"InitialPassword\" in " + Installation->FilePath());
        Trigger(manager, "act_Add", {refusal});
        PickFromMenu(users, "Reset Password", {refusal});

        // Changed while the manager is open, and the next Add already goes by it.
        Installation->InitialPassword = "secret";
        Trigger(manager, "act_Add", {Dialog("New Users", [](QWidget& dialog) {
                    Click(dialog, "btn_OK", {Message("Must have a Users name")});
                    Enter(dialog, "edt_UserName", "bob");
                    // Neither Return nor Escape closes this dialog; the click on OK does.
                    Press(dialog, Qt::Key_Return);
                    Press(dialog, Qt::Key_Escape);
                    EXPECT_TRUE(dialog.isVisible());
                    Click(dialog, "btn_OK");
                })});
        // No role was picked, so URole is empty. UPass is not the plain word from the setting but
        // the same text that a reset stores in the next test.
        EXPECT_THAT(Sql("SELECT UName,URole,UPass,CreatedBy FROM Users WHERE ID=2"),
                    ElementsAre("bob||5ebe2294ecd0e0f08eab7690d2a6ee69|tester"));
        EXPECT_EQ(TextIn(manager, "StatusBar1"), "Users = 2");
    });
}

TEST_F(Managers, AStaleUserRowPutsNothingBack)
{
    // Added before Open, so that bob has the ID 1 that the statements and the dialog title rely
    // on.
    AddUser("bob", "Admin", "old");
    Installation->InitialPassword = "secret";
    Open("Admin");
    InUserManager([&](QWidget& manager, QAbstractItemView& users) {
        const std::string bob = "SELECT UFullName,URole,UPass,LoginCount,EditedBy FROM Users WHERE ID=1";
        // The manager has already loaded bob as Admin with the old password.
        Sql("UPDATE Users SET UPass='newer', LoginCount=5, URole='Reader' WHERE ID=1");
        Trigger(manager, "act_Edit", {Dialog("Edit Users (1)", [](QWidget& dialog) {
                    Enter(dialog, "edt_FullName", "Bob B");
                    Click(dialog, "btn_OK");
                })});
        // The edit stored the full name and the editor alone. Writing back the whole loaded row
        // would have restored Admin and the old password.
        EXPECT_THAT(Sql(bob), ElementsAre("Bob B|Reader|newer|5|tester"));

        const QString question = "Do you really want to reset pasword for \"bob\"?";
        Sql("UPDATE Users SET LoginCount=6 WHERE ID=1");
        PickFromMenu(users, "Reset Password", {Question(question, false)});
        // The fault hits a single request: the first confirmed reset fails and leaves the row
        // alone, and the same command then succeeds.
        FailRequest(0, TFault::Refused);
        PickFromMenu(users, "Reset Password", {Question(question, true), Message("Error resetting password")});
        EXPECT_THAT(Sql(bob), ElementsAre("Bob B|Reader|newer|6|tester"));
        PickFromMenu(users, "Reset Password", {Question(question, true), Message("Password successfully reset")});
        EXPECT_THAT(Sql(bob), ElementsAre("Bob B|Reader|5ebe2294ecd0e0f08eab7690d2a6ee69|6|tester"));
    });
}

TEST_F(Managers, ADeleteTakesOnlyTheRowThatItShowed)
{
    // What a colleague changes while the row is on show: in it, in another row, or only who and when.
    const struct {
        bool OfUsers;
        std::string Change;
        // Whether the delete must be refused, as it is for a change to the row's own data other
        // than who and when.
        bool Stops;
    } cases[] = {
        {true, "UName='robert', URole='Admin' WHERE UName='bob'", true},
        {true, "UFullName='Robert' WHERE UName<>'bob'", false},
        {true, "EditedBy='ann', EditedOn=7 WHERE UName='bob'", false},
        {false, "SiteSTAC='ALDY' WHERE SiteSTAC='ALDX'", true},
        {false, "Notes='moved' WHERE SiteSTAC='ALDX'", true},
        {false, "SiteName='Renamed' WHERE SiteSTAC<>'ALDX'", false},
        {false, "CreatedBy='ann', CreatedOn=7 WHERE SiteSTAC='ALDX'", false},
    };
    Open("Admin");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Change);
        const char* table = c.OfUsers ? "Users" : "Site";
        const TID id = c.OfUsers ? AddUser("bob", "User") : AddSite("ALDX", "Alder");
        const TWork work = [&](QWidget& manager, QAbstractItemView&) {
            Enter(manager, "edt_Filter", c.OfUsers ? "bob" : "aldx");
            // This falls between the load and the delete. The filter was applied to the loaded
            // values, so bob is still the row to delete even when the table calls him robert by
            // now.
            Sql(fmt::format("UPDATE {} SET {}", table, c.Change));
            const TSteps stale = {Message("The records have changed since they were loaded. Nothing was stored.")};
            Trigger(manager, "act_Delete",
                    {Dialog(Qs(fmt::format("Delete {} ({})", c.OfUsers ? "Users" : table, id)),
                            [&](QWidget& dialog) { Click(dialog, "btn_OK", c.Stops ? stale : TSteps()); })});
        };
        c.OfUsers ? InUserManager(work) : InSiteManager(work);
        EXPECT_EQ(Sql(fmt::format("SELECT COUNT(*) FROM {} WHERE ID={}", table, id)).front(), c.Stops ? "1" : "0");
        // By ID, since a case may have changed the name. A refused delete leaves its row behind,
        // which would otherwise meet the next case.
        Sql(fmt::format("DELETE FROM {} WHERE ID={}", table, id));
    }
}

} // namespace
