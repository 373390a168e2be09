/*
 * Opens the main window on a prepared store and checks what it shows and allows for different
 * roles, sites and failures. The tests add nodes and sites first, call Open, and then trigger
 * actions with the steps for the windows these bring up. Lists are read back as column texts and
 * menu captions, in which a disabled item stands in parentheses.
 */
#include "shell/BuildInfo.h"
#include "support/WindowTest.h"

#include <QTabWidget>

namespace {

class MainWindow : public TWindowTest {
protected:
    bool Enabled(const QString& action) const { return Find<QAction>(*Window, action).isEnabled(); }
    // Chooses a site through its dialog. The dialog's step goes before those in `after`, because
    // windows are matched to steps in the order they open and the messages follow the choice.
    void Pick(TStep work, TSteps after = {}) const
    {
        after.insert(after.begin(), Dialog("Select Site", std::move(work)));
        Trigger(*Window, "act_SiteSelect", after);
    }
};

// The parameters are the role, whether the Admin menu shows, and whether records may be edited.
class Role : public TWindowTest, public testing::WithParamInterface<std::tuple<const char*, bool, bool>> {};

TEST_P(Role, DecidesWhatMayBeChanged)
{
    const auto [role, administers, edits] = GetParam();
    AddNode(SiteID, enOSP, "cable", 1);
    Open(role);
    EXPECT_TRUE(Window->windowTitle().endsWith(" - Logged in as `tester`"));
    EXPECT_EQ(Find<QMenu>(*Window, "mnu_Admin").menuAction()->isVisible(), administers);
    // A disabled item would read "(Add Optic Cable)", so finding the bare caption also proves that
    // it is enabled.
    EXPECT_EQ(MenuItems(List("vstOSPNodes")).contains("Add Optic Cable"), edits);
}

// Role names are compared with regard to case: "admin" gets neither right. Test names join index
// and role, as in 0Admin and 3admin.
INSTANTIATE_TEST_SUITE_P(, Role,
                         testing::Values(std::tuple("Admin", true, true), std::tuple("User", false, true),
                                         std::tuple("Reader", false, false), std::tuple("admin", false, false)),
                         [](const auto& test) { return std::to_string(test.index) + std::get<0>(test.param); });

TEST_F(MainWindow, PicksASiteAmongThoseShown)
{
    AddNode(SiteID, enOSP, "cable", 1);
    AddNode(AddSite("AAA", "Alpha"), enSYS, "system", 1);
    AddSite("BBB", "Bare");
    // With no site chosen the window must still open, with a prompt in place of the name.
    SiteID = 0;
    Open();
    EXPECT_EQ(TextIn(*Window, "lbl_Site"), "SELECT SITE");
    EXPECT_THAT(MenuItems(List("vstOSPNodes")), testing::Contains("(Add Optic Cable)"));

    Pick([](QWidget& picker) {
        auto& sites = Find<QAbstractItemView>(picker, "VST");
        EXPECT_THAT(TabOrder(picker),
                    ElementsAre("edt_Filter", "btn_FilterClear", "VST", "cbx_SiteFilter", "btn_Ok", "btn_Cancel"));
        // BBB has no nodes, so it is left out until the check box is clicked. That is why the
        // filter "bare" first finds nothing and Return is refused with the picker still open.
        EXPECT_THAT(ColumnTexts(sites, Column(sites, "STAC")), ElementsAre("AAA", "KBTX"));
        Enter(picker, "edt_Filter", "bare");
        Press(picker, Qt::Key_Return, {Message("Please select a site")});
        Click(picker, "cbx_SiteFilter");
        EXPECT_THAT(ColumnTexts(sites, Column(sites, "STAC")), ElementsAre("BBB"));
        // The count covers the three sites that exist, not the one row left by the filter.
        EXPECT_EQ(TextIn(picker, "StatusBar1"), "Sites = 3");
        Press(picker, Qt::Key_Return);
    });
    EXPECT_EQ(TextIn(*Window, "lbl_Site"), "BBB -  Bare");
    EXPECT_FALSE(Enabled("act_SiteRefresh") || Enabled("act_SiteErrorCheck") || Enabled("act_GenerateRecords"));

    // Row 1 is KBTX once the list again reads AAA, KBTX. Its one cable confirms the pick.
    Pick([](QWidget& picker) { DoubleClickRow(Find<QAbstractItemView>(picker, "VST"), 1); });
    EXPECT_THAT(ColumnTexts(List("vstOSPNodes"), Column(List("vstOSPNodes"), "Cable Name")), ElementsAre("cable"));
    EXPECT_TRUE(Enabled("act_SiteRefresh") && Enabled("act_SiteErrorCheck") && Enabled("act_GenerateRecords"));

    FailRequest(0);
    Trigger(*Window, "act_SiteSelect", {Message("Error retrieving the list of sites")});
}

TEST_F(MainWindow, ARefreshThatFailsSaysSoAndCanBeRepeated)
{
    AddNode(SiteID, enOSP, "cable", 1);
    Open();
    FailRequest(3);
    Trigger(*Window, "act_SiteRefresh", {Message("Error retrieving the site's records")});
    // A failed refresh leaves the list empty instead of showing the earlier records, and adding is
    // disabled until a refresh succeeds.
    EXPECT_THAT(ColumnTexts(List("vstOSPNodes"), Column(List("vstOSPNodes"), "Cable Name")), IsEmpty());
    EXPECT_THAT(MenuItems(List("vstOSPNodes")), testing::Contains("(Add Optic Cable)"));
    EXPECT_TRUE(Find(*Window, "lbl_NotLoaded").isVisible());
    Snapshot(*Window, "Failed refresh");

    Trigger(*Window, "act_SiteRefresh");
    EXPECT_THAT(ColumnTexts(List("vstOSPPorts"), Column(List("vstOSPPorts"), "Fiber No")), ElementsAre("1"));
    EXPECT_FALSE(Find(*Window, "lbl_NotLoaded").isVisible());
}

TEST_F(MainWindow, ASiteThatIsGoneDoesNotKeepTheFormerOnesName)
{
    AddNode(AddSite("AAA"), enOSP, "cable", 1);
    Open();
    Pick(
        [&](QWidget& picker) {
            // AAA is the one site with a node and so the one listed. Deleting it while the picker
            // is open makes the choice point at a record that no longer exists.
            Sql("DELETE FROM Site WHERE ID=2");
            Click(picker, "btn_Ok");
        },
        {Message("SiteData - Error retrieving site record"), Message("Error retrieving the site's records")});
    EXPECT_FALSE(TextIn(*Window, "lbl_Site").contains("KBTX"));
}

TEST_F(MainWindow, TheVersionWindowShowsTheBuildAndItsHistory)
{
    Open();
    Trigger(*Window, "act_About", {Dialog("frmVersionInfo", [](QWidget& window) {
        // The file version has a fourth part appended, so 1.0.112 would be shown as 1.0.112.0.
        EXPECT_EQ(RowText(Find<QAbstractItemView>(window, "vle"), 7),
                  Format("File Version|%s.0", FileVersion().Text()));
        EXPECT_TRUE(RowText(Find<QAbstractItemView>(window, "vle"), 11).startsWith("Compile Date|DATE at "));
        // The first row of the history must carry the revision of the build, so a new revision
        // needs its own entry at the top.
        EXPECT_EQ(ColumnTexts(Find<QAbstractItemView>(window, "DBGrid1"), 1).value(0).toInt(), FileVersion().Revision);
        Find<QTabWidget>(window, "PageControl1").setCurrentIndex(1);
        Snapshot(window, "History");
    })});
}

} // namespace
