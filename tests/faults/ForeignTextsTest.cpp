// Texts that are not UTF-8, as other tools may have stored them: they hide no record, and each is named.

#include "support/WindowTest.h"

namespace {

class ForeignTexts : public TWindowTest {
protected:
    // As SQLite takes them from any program: the bytes as they are.
    void StoreBytes(const std::string& table, const std::string& column, TID id, const std::string& hex) const
    {
        Sql(fmt::format("UPDATE {} SET {}=CAST(X'{}' AS TEXT) WHERE ID={}", table, column, hex, id));
    }
};

TEST_F(ForeignTexts, HideNoSiteFromThePickerAndAreNamedWhenTheSiteIsLoaded)
{
    AddNode(SiteID, enOSP, "cable", 2);
    AddNode(AddSite("ALP", "Alpha"), enOSP, "other", 1);
    const TID bravo = AddSite("BRV");
    AddNode(bravo, enOSP, "third", 1);
    StoreBytes("Site", "SiteName", bravo, "4272FF");
    Open();

    const QString siteGone = "SiteData - Error retrieving site record / The record server refused the request "
                             "(status 400: in the table Site, the row with ID 3 has a text that is not UTF-8 in the "
                             "column SiteName).";
    Trigger(*Window, "act_SiteSelect",
            {Dialog("Select Site",
                    [](QWidget& picker) {
                        auto& sites = Find<QAbstractItemView>(picker, "VST");
                        ASSERT_THAT(ColumnTexts(sites, Column(sites, "Site Name")),
                                    ElementsAre("Alpha", "Br\uFFFD", "Kingsbridge"));
                        EXPECT_EQ(TextIn(picker, "StatusBar1"), "Sites = 3");
                        DoubleClickRow(sites, 1);
                    }),
             Dialog(siteGone), Message("Error retrieving the site's records")});
    EXPECT_THAT(Sql("SELECT hex(SiteName) FROM Site WHERE ID=3"), ElementsAre("4272FF"));

    Drive([&] { Window->SelectSite(SiteID); });
    StoreBytes("Port", "Rack", 2, "5231FF");
    Trigger(*Window, "act_SiteRefresh",
            {Dialog("Error retrieving the site's records / The record server refused the request (status 400: in the "
                    "table Port, the row with ID 2 has a text that is not UTF-8 in the column Rack).")});
    EXPECT_TRUE(Find(*Window, "lbl_NotLoaded").isVisible());
}

} // namespace
