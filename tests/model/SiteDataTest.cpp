/*
 * Loads whole sites from a record server into TSiteData and checks the links it builds between
 * ports, nodes, partners, patches and traffic. A test fills the database through the fixture,
 * picks a site with SetSiteID, and then calls LoadAll, which replaces what the cache held. Rows
 * that point outside the site must end as null links or empty texts. Failed requests and
 * unreadable values must surface as failures with an empty cache or a precise message, and
 * unreadable suggestions as a note beside those that could be read.
 */
#include "platform/rest/HttpTransport.h"
#include "sample/SiteGenerator.h"
#include "support/Programs.h"
#include "support/StoreTest.h"

#include <set>

namespace {

using SiteCache = TStoreTest;

TEST_F(SiteCache, LinksAGeneratedSiteThroughBothTransports)
{
    // Rows of another site come first, so the generated site's IDs do not start at 1 and a mix-up
    // of ID and list position would show.
    AddNode(AddSite("OTHER"), enIFC, "elsewhere", 3);
    const TID siteID = *GenerateSite(*Client, 3501, "maker");
    const TServerProcess server(DatabaseFile);
    TRestClient remote(CreateModel(), std::make_unique<THttpTransport>("127.0.0.1", server.Port));

    // The same checks run on the in-process client and on one that reaches a separate server
    // process over HTTP, both reading the same database.
    for (TRestClient* client : {Client.get(), &remote}) {
        TSiteData site(0, *client);
        ASSERT_OK(site.SetSiteID(siteID));
        ASSERT_OK(site.LoadAll());
        ASSERT_EQ(site.Ports.size(), 3501u);

        std::int64_t patched = 0, counted = 0;
        std::set<TShelfType> shelfTypes;
        for (const TOrmPort& port : site.Ports) {
            ASSERT_EQ(port.OwnerNode->ID, port.NodeID);
            // The index must point at the very element in site.Ports, not at a copy, because the
            // links are compared and followed by address.
            ASSERT_EQ(site.PortByID.Find(port.ID), &port);
            // The link runs one way: the OSP side of an IFC fibre points to the equipment side
            // with the same node, fibre number and traffic.
            ASSERT_EQ(port.Partner != nullptr, port.PortType == ptIFC_OSP);
            if (port.Partner) {
                ASSERT_EQ(std::tie(port.Partner->NodeID, port.Partner->PortNo, port.Partner->TrafficID),
                          std::tie(port.NodeID, port.PortNo, port.TrafficID));
                ASSERT_EQ(port.Partner->PortType, ptIFC_EQU);
            }
            if (port.IsPatched()) {
                ++patched;
                ASSERT_EQ(port.FarEnd()->ID, port.PatchedToID);
                ASSERT_EQ(port.FarEnd()->TrafficRow->ID, port.TrafficID);
            }
            shelfTypes.insert(port.ShelfType);
        }
        for (const TOrmTraffic& traffic : site.TrafficList)
            counted += traffic.PatchCount;
        EXPECT_GT(patched, 1500);
        // Each patched port adds one to its traffic's PatchCount, so the sum over the traffic
        // equals the number of patched ports.
        EXPECT_EQ(counted, patched);
        EXPECT_EQ(shelfTypes.size(), ShelfTypeCaptions.size() - 1); // no port sits on a slack shelf
    }
}

TEST_F(SiteCache, LeavesOutLinksToWhatTheSiteDoesNotHold)
{
    const TID siteID = AddSite("AAA"), traffic = AddTraffic(siteID, "T");
    const TID cable = AddNode(siteID, enIFC, "cable", 2); // ports 1 to 4
    AddNode(siteID, enSYS, "system", 3);                  // 5 to 7
    AddNode(AddSite("BBB"), enOSP, "elsewhere", 1);       // 8
    Patch(1, 8, traffic);
    // With another SubShelf, port 4 no longer matches the other side of its fibre. Its Partner
    // then is the port itself rather than null.
    Sql("UPDATE Port SET SubShelf=1 WHERE ID=4");
    // Port 5 gets SubShelf 2 and port 6 gets SubShelf 1, so the order by sub-shelf runs against
    // the order by ID.
    Sql("UPDATE Port SET TrafficID=1, SubShelf=7-ID WHERE ID IN (5,6)");
    Sql("UPDATE Port SET NodeID=99 WHERE ID=7");
    Sql("UPDATE Node SET NodeNo=7");

    TSiteData site(0, *Client);
    ASSERT_OK(site.SetSiteID(siteID));
    ASSERT_OK(site.LoadAll());
    // Port 1 is patched to port 8, which belongs to the other site, so the link stays null.
    EXPECT_EQ(site.PortByID.Find(1)->PatchedTo, nullptr);
    EXPECT_EQ(site.PortByID.Find(4)->Partner, site.PortByID.Find(4));
    EXPECT_EQ(site.PortByID.Find(7), nullptr);
    // A port whose node is not in the site stays in the list but is left out of the index, so a
    // lookup by its ID finds nothing.
    EXPECT_EQ(site.Ports.back().ID, 7);
    // Ports 5 and 6 both carry the traffic. The text P1/1/2 is port 6, chosen for its lower
    // sub-shelf although its ID is higher.
    EXPECT_EQ(site.PortByID.Find(1)->GetTrafficSysPort(), "DWDM R1S1P1/1/2");
    EXPECT_EQ(site.SysPortText(traffic), "DWDM R1S1P1/1/2");
    // Port 8 is not held here and adds an empty text: "T" + "R1S1D1P1" + "".
    EXPECT_EQ(site.TrafficNameByID(traffic) + site.PortLabelByID(1) + site.PortLabelByID(8), "TR1S1D1P1");
    // Ports 1, 5 and 6 make three. Port 8 has the traffic too but lies in the other site.
    EXPECT_EQ(site.TrafficList[0].PatchCount, 3);
    EXPECT_EQ(site.PortCount(cable), 4);
    EXPECT_EQ(site.NextIfcNodeNo(), 8);
    EXPECT_TRUE(site.SameTraffic({site.PortByID.Find(1), site.PortByID.Find(5)}));
    // Neither port has traffic, and having none in common does not count as the same traffic.
    EXPECT_FALSE(site.SameTraffic({site.PortByID.Find(2), site.PortByID.Find(3)}));
}

TEST_F(SiteCache, NeverPassesAFailureOffAsASite)
{
    const TID siteID = *GenerateSite(*Client, 300, "maker");
    TSiteData site(0, *Client);
    ASSERT_OK(site.SetSiteID(siteID));
    for (size_t request = 0; request < 4; ++request) {
        // A good load comes before each failure, so that there is old data which the failed load
        // has to clear. The loop fails each of the first four requests in turn.
        ASSERT_OK(site.LoadAll());
        FailRequest(request);
        EXPECT_FALSE(site.LoadAll());
        EXPECT_FALSE(site.IsLoaded() || site.HasNodes() || !site.TrafficList.empty() || site.PortByID.Find(1));
    }

    // Choosing an unknown site also drops the previous site's record, and a load after that fails
    // instead of bringing the old site back.
    EXPECT_FALSE(site.SetSiteID(99));
    EXPECT_EQ(site.Site.SiteSTAC, "");
    EXPECT_FALSE(site.LoadAll());
}

TEST_F(SiteCache, SaysWhereAValueIsThatCannotBeRead)
{
    for (const int ports : {3, 1001}) { // an answer in each form
        const TID siteID = AddSite("AAA");
        AddNode(siteID, enOSP, "cable", ports);
        // The row before the last one is spoilt, so the message must find the row itself and
        // cannot just name the end of the list.
        const std::string id = Sql("SELECT MAX(ID)-1 FROM Port").at(0);
        TSiteData site(0, *Client);
        ASSERT_OK(site.SetSiteID(siteID));
        for (const auto& [column, value] : {std::pair("ShelfType", "12"), {"SB", "'x'"}, {"TrafficID", "'x'"}}) {
            Sql(fmt::format("UPDATE Port SET {}={} WHERE ID={}", column, value, id));
            EXPECT_THAT(site.LoadAll().Failure().Message,
                        HasSubstr(fmt::format("table Port, the row with ID {} has an impossible value in the column {}",
                                              id, column)));
            // The column is reset in all rows before the next one is spoilt, so each message can
            // only come from the current column.
            Sql(fmt::format("UPDATE Port SET {}=0", column));
        }
    }
}

TEST_F(SiteCache, OffersTheSuggestionsThatCanBeReadAndSaysWhatItCouldNot)
{
    const std::string path = "/root/SiteService.ListStacs";
    const std::string noAnswer = "The STACs could not be read, so none are offered. The server's answer could not be "
                                 "read: SiteService.ListStacs gave no result";
    // In the second case entries 1, 3, 4 and 5 of six are not UTF-8. Entries count from 1 and
    // include the good ones; three are quoted with U+FFFD for the bad bytes, and the fourth is
    // covered by "and 1 more". "A" and "D" remain on offer.
    const struct {
        TResult<TAnswer> Answer;
        TTexts Texts;
        std::string Note;
    } cases[] = {
        {TAnswer{200, R"({"result":[["ALP","BRV"],true]})"}, {"ALP", "BRV"}, ""},
        {TAnswer{200, "{\"result\":[[\"\xFF\",\"A\",\"B\xC3\",\"C\\\"\xE9\",\"\xF0\x9F\x98\",\"D\"],true]}"},
         {"A", "D"},
         "The record server's list of STACs has 4 texts that are not UTF-8, which are not offered: entry 1, "
         "\"\uFFFD\"; entry 3, \"B\uFFFD\"; entry 4, \"C\"\uFFFD\"; and 1 more."},
        // Such a text anywhere but in a list of texts, or a byte outside any text, leaves the answer unread.
        {TAnswer{200, "{\"result\":[[\"A\"],true,\"\xFF\"]}"}, {}, noAnswer},
        {TAnswer{200, "{\"result\":[[\"A\",1,\"\xFF\"],true]}"}, {}, noAnswer},
        {TAnswer{200, "{\"result\xFF\":[[\"A\"],true]}"}, {}, noAnswer},
        {TAnswer{200, "{\"result\":[[\"A\"],true]}\xFF"}, {}, noAnswer},
        {TFailure{TFailureKind::Unreachable, "The line is down."},
         {},
         "The STACs could not be read, so none are offered. The line is down."},
    };
    TSiteData site(0, *Client);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Note);
        AnswerFor(path, c.Answer);
        const TSuggestions stacs = site.GetStacs();
        EXPECT_EQ(stacs.Texts, c.Texts);
        EXPECT_EQ(stacs.Note, c.Note);
    }

    AnswerFor(path, cases[0].Answer);
    EXPECT_EQ(site.LoadStacList(), "");
    // Unlike GetStacs, which returns no texts on failure, LoadStacList keeps the earlier list and
    // warns that it may be stale. An empty note means that all went well.
    AnswerFor(path, TFailure{TFailureKind::Unreachable, "The line is down."});
    EXPECT_EQ(site.LoadStacList(),
              "The STACs could not be read again, so those offered may be out of date. The line is down.");
    EXPECT_THAT(site.StacList, ElementsAre("ALP", "BRV"));
}

} // namespace
