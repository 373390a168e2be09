/*
 * Drives the traffic page through its menu, filter and dialogs, and checks the naming of a traffic
 * series without a window as well. The fixture gives the site one traffic that a patch carries and
 * one that is spare, which decides what may be deleted. Names are entered in any case and stored
 * in capitals, and a series is stored whole or not at all.
 */
#include "editors/traffic/TrafficSeries.h"
#include "support/WindowTest.h"
#include "widgets/Theme.h"

namespace {

class TrafficPage : public TWindowTest {
protected:
    TrafficPage()
    {
        AddNode(SiteID, enOSP, "cable", 2);
        // IDs follow the order of adding: 1 is carried, 2 is spare and 3 belongs to another site.
        // That one must never be listed, and the next record added gets 4.
        Patch(1, 2, AddTraffic(SiteID, "carried"));
        AddTraffic(SiteID, "SPARE");
        AddTraffic(AddSite("ELSE"), "ELSEWHERE");
    }

    QAbstractItemView& Traffic() const { return List("vstTraffic"); }
    QWidget& Page() const { return PageOf("vstTraffic"); }
    // The columns whose texts the rows are compared by.
    const QStringList Captions = {"ID",         "Traffic Name", "Circuit Name", "Patch Count", "Notes",
                                  "Created On", "Created By",   "Edited On",    "Edited By"};
};

// The count is of ports and not of patches, so the single patch between ports 1 and 2 shows as 2.
// The first row is the one in use, so its Delete is disabled.
TEST_F(TrafficPage, ListsTheSitesTrafficAndDeletesOnlyWhatNoPortCarries)
{
    Open();
    EXPECT_EQ(RowText(Traffic(), 0, Captions), "1|carried||2||DATE||DATE|");
    EXPECT_EQ(TextIn(Page(), "StatusBar1"), "Traffic Records = 2");
    EXPECT_EQ(CellColour(Traffic(), 0, Column(Traffic(), "ID")), ThemeGreen);
    EXPECT_EQ(CellColour(Traffic(), 1, Column(Traffic(), "Edited By")), ThemeRed);
    EXPECT_THAT(MenuItems(Traffic()), ElementsAre("&Add", "&Edit", "(&Delete)", "-", "Add Series", "-", "Reset Grid"));
    Snapshot(*Window, "Traffic page");

    // The filter ignores case. While it is set, SPARE is the only row and therefore row 0.
    Enter(Page(), "edt_Filter", "spa");
    EXPECT_THAT(ColumnTexts(Traffic(), Column(Traffic(), "Traffic Name")), ElementsAre("SPARE"));
    // Refreshing brings back the full list, and the selection has to follow the record from row 0
    // to row 1.
    Trigger(*Window, "act_SiteRefresh");
    EXPECT_TRUE(Traffic().selectionModel()->isRowSelected(1));

    // The menu opens over the first row, and follows the selected one.
    PickFromMenu(Traffic(), "&Delete", {Dialog("Delete Traffic (2)", [](QWidget& dialog) {
                     // When deleting, the name is shown only to be confirmed and cannot be edited.
                     EXPECT_FALSE(Find(dialog, "edt_TrafficName").isEnabled());
                     Click(dialog, "btn_OK");
                 })});
    EXPECT_THAT(ColumnTexts(Traffic(), Column(Traffic(), "Traffic Name")), ElementsAre("carried"));
}

TEST_F(TrafficPage, AddsAndEdits)
{
    Open();
    PickFromMenu(Traffic(), "&Add", {Dialog("New Traffic", [&](QWidget& dialog) {
                     Click(dialog, "btn_OK", {Message("Must have a traffic name")});
                     Enter(dialog, "edt_TrafficName", "new");
                     Enter(dialog, "mmo_Notes", "A note");
                     // After the refused write the dialog must stay open with its entries, because
                     // the same dialog is accepted once writes are allowed again.
                     RefuseWrites("Traffic");
                     Click(dialog, "btn_OK", {Message("Error adding record")});
                     AllowWrites();
                     Click(dialog, "btn_OK");
                 })});
    DoubleClickRow(Traffic(), 0, {Dialog("Edit Traffic (1)", [](QWidget& dialog) {
                       Enter(dialog, "edt_CircuitName", "cct 1");
                       Click(dialog, "btn_OK");
                   })});
    EXPECT_EQ(RowText(Traffic(), 0, Captions), "1|carried|CCT 1|2||DATE||DATE|tester");
    // The new record has ID 4, so the refused attempt has not used up a number.
    EXPECT_EQ(RowText(Traffic(), 2, Captions), "4|NEW||0|A note|DATE|tester|DATE|tester");
}

TEST_F(TrafficPage, LetsAReaderChangeNothing)
{
    Open("Reader");
    // No steps are passed, as a double click must open no dialog for a reader. The commands stay
    // visible in the menu, but disabled.
    DoubleClickRow(Traffic(), 1);
    EXPECT_THAT(MenuItems(Traffic()).filter("("), ElementsAre("(&Add)", "(&Edit)", "(&Delete)", "(Add Series)"));
}

TEST_F(TrafficPage, AddsASeriesWholeOrNotAtAll)
{
    Open();
    // Fills in the dialog for two names, compares the preview and presses OK. The dialog has to
    // close in every case, even if nothing could be stored.
    const auto addSeries = [&](const QString& firstName, const QStringList& preview, const TSteps& messages = {}) {
        PickFromMenu(Traffic(), "Add Series", {Dialog("Add Traffic Series", [&](QWidget& dialog) {
                         Enter(dialog, "edt_FirstTraffic", firstName);
                         Enter(dialog, "se_NumEntries", "2");
                         EXPECT_EQ(ColumnTexts(Find<QAbstractItemView>(dialog, "lstbx_Preview"), 0), preview);
                         Snapshot(dialog, "Series preview");
                         Click(dialog, "btn_Ok", messages);
                         EXPECT_FALSE(dialog.isVisible());
                     })});
    };
    // The first name of the series would be accepted. Its absence from the query at the end shows
    // that the series was undone as a whole.
    RefuseWrites("Traffic", "TrafficName='A B 0002'");
    addSeries("a b 1", {"A B 0001", "A B 0002"}, {Message("Error adding record")});
    // Numbers are padded to four digits but not cut: 9999 is followed by 10000. Surplus spaces in
    // the name are dropped.
    addSeries(" a-b  oeg 9999 ", {"A-B OEG 9999", "A-B OEG 10000"});
    // For a name that cannot be counted up, the preview shows the reason in place of names, and OK
    // stores nothing and gives no message.
    addSeries("a b", {"Invlid number of parts in traffic name"});
    addSeries("a b c", {"Number part of traffic name is not a number"});
    EXPECT_THAT(Sql("SELECT SiteID,TrafficName,CreatedBy,EditedBy FROM Traffic WHERE ID>3"),
                ElementsAre("1|A-B OEG 9999|tester|tester", "1|A-B OEG 10000|tester|tester"));
    // The two records of the fixture and the two of the one series that succeeded.
    EXPECT_EQ(TextIn(Page(), "StatusBar1"), "Traffic Records = 4");
}

TEST(TrafficSeries, ReadsSignedAndHexadecimalNumbersOf32Bits)
{
    // The first number must fit 32 signed bits, but the series may run past them: 2147483647 is
    // followed by 2147483648, which is itself refused as a start. A dollar sign begins a
    // hexadecimal number, so $1F is 31. Refusals count as an empty list here.
    const std::pair<std::string, TTexts> cases[] = {
        {"-1", {"A B -0001", "A B 0000"}},
        {"+$1F", {"A B 0031", "A B 0032"}},
        {"2147483647", {"A B 2147483647", "A B 2147483648"}},
        {"2147483648", {}},
        {"--1", {}},
        {"1X", {}},
        {"$", {}},
    };
    for (const auto& [number, names] : cases)
        EXPECT_EQ(SeriesNames("A B " + number, 2).ValueOr({}), names) << number;
}

} // namespace
