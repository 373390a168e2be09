// Texts that are not UTF-8, as other tools may have stored them: they hide no record, and each is named.

#include "support/WindowTest.h"

#include <QComboBox>

namespace {

// Stores or serves texts whose bytes are not valid UTF-8, then checks that the client still works
// and tells the user which text is at fault. Damage comes in two ways: StoreBytes writes raw bytes
// into a row of the test database, and AnswerFor replaces a server answer with a prepared one. A
// damaged record is refused with its table, row and column named, while a list offers the entries
// it can read and names the rest in a note. Both tests of the lists share ExpectListsAndNotes,
// which needs a cable, an IFC cable and a system on the open site.
class ForeignTexts : public TWindowTest {
protected:
    // As SQLite takes them from any program: the bytes as they are.
    void StoreBytes(const std::string& table, const std::string& column, TID id, const std::string& hex) const
    {
        // The cast turns the blob into text without checking its encoding, so an invalid byte such
        // as FF is stored as it is. The hex needs two digits for each byte.
        Sql(fmt::format("UPDATE {} SET {}=CAST(X'{}' AS TEXT) WHERE ID={}", table, column, hex, id));
    }

    // Works each dialog that offers STACs or equipment types, on the site's cable, IFC cable and system, once the
    // window is open: these are the lists offered, and the notes on what they leave out.
    void ExpectListsAndNotes(const QStringList& stacItems, const QString& stacs, const QStringList& typeItems,
                             const QString& types) const
    {
        // Each row is one dialog: where its command is found, which combo boxes to read and which
        // note to expect. Object names differ in case between dialogs, cb_StacA in one and
        // cb_STACA in another, so they are spelled out per row.
        const struct {
            const char* List;
            const char* Command;
            const char* Title;
            QStringList StacLists, TypeLists;
            QString Note; // none in a dialog that only deletes
        } dialogs[] = {
            {"vstOSPNodes", "Add Optic Cable", "New Optic Cable", {"cb_STACA", "cb_STACB"}, {}, stacs},
            {"vstOSPNodes", "Edit Optic Cable", "Edit Optic Cable", {"cb_STACA", "cb_STACB"}, {}, stacs},
            {"vstOSPNodes", "Delete Optic Cable", "Delete Optic Cable", {}, {}, ""},
            {"vstIFCNodes",
             "Add IFC Cable",
             "New IFC Cable",
             {"cb_StacA", "cb_StacB"},
             {"cb_Equipment"},
             stacs + '\n' + types},
            {"vstIFCNodes",
             "Edit IFC Cable",
             "Edit IFC Cable",
             {"cb_STACA", "cb_STACB"},
             {"cb_Equipment"},
             stacs + '\n' + types},
            {"vstSYSNodes", "Add System", "New System", {}, {"cb_NodeType"}, types},
            {"vstSYSNodes", "Edit System", "Edit System", {}, {"cb_NodeType"}, types},
        };
        // Reads the entries in the order shown, so the comparisons below check order as well as
        // content.
        const auto items = [](const QWidget& dialog, const QString& name) {
            const auto& list = Find<QComboBox>(dialog, name);
            QStringList texts;
            for (int item = 0; item < list.count(); ++item)
                texts += list.itemText(item);
            return texts;
        };
        for (const auto& d : dialogs) {
            SCOPED_TRACE(d.Command);
            // The commands work on the selected row, hence the need for at least one row in each
            // of the three lists.
            SelectRows(List(d.List), {0});
            PickFromMenu(List(d.List), d.Command, {Dialog(d.Title, [&](QWidget& dialog) {
                             for (const QString& name : d.StacLists)
                                 EXPECT_EQ(items(dialog, name), stacItems) << name.toStdString();
                             for (const QString& name : d.TypeLists)
                                 EXPECT_EQ(items(dialog, name), typeItems) << name.toStdString();
                             // The label is looked up even where no note is due: there it must
                             // exist but stay hidden.
                             EXPECT_EQ(Find(dialog, "lbl_ListNote").isVisible(), !d.Note.isEmpty());
                             if (!d.Note.isEmpty()) {
                                 EXPECT_EQ(TextIn(dialog, "lbl_ListNote"), d.Note);
                             }
                             Snapshot(dialog, QString("Foreign texts ") + d.Command);
                         })});
        }
    }
};

TEST_F(ForeignTexts, HideNoSiteFromThePickerAndAreNamedWhenTheSiteIsLoaded)
{
    // Added first so that its ports get IDs 1 and 2. Port 2, damaged further down, therefore
    // belongs to the site that is refreshed.
    AddNode(SiteID, enOSP, "cable", 2);
    AddNode(AddSite("ALP", "Alpha"), enOSP, "other", 1);
    // The third site, so its ID is 3, which the expected message and the last query spell out. A
    // site added before it would shift that number.
    const TID bravo = AddSite("BRV");
    AddNode(bravo, enOSP, "third", 1);
    // 42 72 FF is "Br" and a byte that UTF-8 never uses, so the picker shows "Br" and one
    // replacement character.
    StoreBytes("Site", "SiteName", bravo, "4272FF");
    Open();

    const QString siteGone = "SiteData - Error retrieving site record / The record server refused the request "
                             "(status 400: in the table Site, the row with ID 3 has a text that is not UTF-8 in the "
                             "column SiteName).";
    Trigger(*Window, "act_SiteSelect",
            {Dialog("Select Site",
                    [](QWidget& picker) {
                        auto& sites = Find<QAbstractItemView>(picker, "VST");
                        // An assertion rather than an expectation, because the double click on row
                        // 1 only makes sense if the damaged name stands there.
                        ASSERT_THAT(ColumnTexts(sites, Column(sites, "Site Name")),
                                    ElementsAre("Alpha", "Br\uFFFD", "Kingsbridge"));
                        EXPECT_EQ(TextIn(picker, "StatusBar1"), "Sites = 3");
                        DoubleClickRow(sites, 1);
                    }),
             Dialog(siteGone), Message("Error retrieving the site's records")});
    // Showing the name with a replacement character must not write it back: the three bytes are
    // still as stored.
    EXPECT_THAT(Sql("SELECT hex(SiteName) FROM Site WHERE ID=3"), ElementsAre("4272FF"));

    // The good site is loaded before its port is damaged, so that the refresh, and not this
    // selection, meets the bad text.
    Drive([&] { Window->SelectSite(SiteID); });
    StoreBytes("Port", "Rack", 2, "5231FF");
    Trigger(*Window, "act_SiteRefresh",
            {Dialog("Error retrieving the site's records / The record server refused the request (status 400: in the "
                    "table Port, the row with ID 2 has a text that is not UTF-8 in the column Rack).")});
    EXPECT_TRUE(Find(*Window, "lbl_NotLoaded").isVisible());
}

TEST_F(ForeignTexts, AreLeftOutOfTheListsToPickFromAndNamedThere)
{
    AddNode(SiteID, enOSP, "cable", 1);
    AddNode(SiteID, enIFC, "tie", 1);
    AddNode(SiteID, enSYS, "mux", 1);
    // As an installation's server sends them: the stored bytes inside the JSON.
    AnswerFor("/root/SiteService.ListStacs", TAnswer{200, "{\"result\":[[\"KBTX\",\"AB\xE9"
                                                          "C\",\"ZZZ\"],true]}"});
    // The last entry mixes a JSON escape, which decodes to a proper é, with a raw FF. Only the raw
    // byte becomes a replacement character in the note.
    AnswerFor("/root/NodeService.ListNodeTypes", TAnswer{200, "{\"result\":[[\"DWDM\",\"M\xFC"
                                                              "X\",\"OLT\",\"\\u00e9t\xFF\"],true]}"});
    Open();

    // Entry numbers count from 1 through the list as sent, left out texts included: DWDM is 1, the
    // damaged text 2, OLT 3 and the second damaged one 4.
    ExpectListsAndNotes({"KBTX", "ZZZ"},
                        "The record server's list of STACs has a text that is not UTF-8, which is not offered: entry "
                        "2, \"AB\uFFFDC\".",
                        {"DWDM", "OLT"},
                        "The record server's list of equipment types has 2 texts that are not UTF-8, which are not "
                        "offered: entry 2, \"M\uFFFDX\"; entry 4, \"\u00E9t\uFFFD\".");
}

// Our own server sends them as an installation's server does, and the client names them just so.
TEST_F(ForeignTexts, AreLeftOutOfTheListsOfOurOwnServerAndNamedThere)
{
    AddNode(SiteID, enOSP, "cable", 1);
    AddNode(SiteID, enIFC, "tie", 1);
    AddNode(SiteID, enSYS, "mux", 1);
    // Elsewhere, as a site with such a text could not be loaded.
    const TID other = AddSite("ZZZ");
    // 4D FC 58 is M, a stray byte and X. The next line's C3 A9 74 FF is a valid é, a t and a stray
    // byte, so both texts match those of the prepared answer above.
    StoreBytes("Node", "NodeType", AddNode(other, enIFC, "tie", 1), "4DFC58");
    StoreBytes("Node", "NodeType", AddNode(other, enSYS, "mux", 1), "C3A974FF");
    StoreBytes("Site", "SiteSTAC", AddSite("XXX"), "4B42E9");
    Open();

    // The positions follow from byte order. KB with E9 sorts after KBTX, as E9 is above T, and
    // before ZZZ, so it is entry 2. Among the types, M comes second after DWDM, and C3 sorts
    // behind all ASCII letters, which makes that text entry 8 after Switch.
    ExpectListsAndNotes({"KBTX", "ZZZ"},
                        "The record server's list of STACs has a text that is not UTF-8, which is not offered: entry "
                        "2, \"KB\uFFFD\".",
                        {"DWDM", "OLT", "Router", "SDH", "Splitter", "Switch"},
                        "The record server's list of equipment types has 2 texts that are not UTF-8, which are not "
                        "offered: entry 2, \"M\uFFFDX\"; entry 8, \"\u00E9t\uFFFD\".");
}

} // namespace
