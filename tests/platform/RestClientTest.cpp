// The client against what an installation's record server said, and against answers that no server should give.

#include "model/PortPlan.h"
#include "support/Recording.h"
#include "support/StoreTest.h"

#include <QRegularExpression>

namespace {

// Gives the recorded answer, after checking that the request is the recorded one.
class RecordedServer : public testing::Test {
protected:
    // Sets both the request that has to come next and the answer to it, so call it before the call
    // under test.
    void Expect(std::string_view name) { FExpected = Recorded(name); }

    void Answer(std::string body, int status = 200)
    {
        // Clearing the recorded exchange leaves its name empty, which switches off the check of
        // the request. The made-up answer then serves every request until the next Expect or
        // Answer.
        FExpected = {};
        FExpected.Answer = {status, std::move(body)};
    }

    // The handler looks at FExpected when a request arrives, so one client can go through many
    // exchanges in a test.
    TRestClient Rest{CreateModel(), std::make_unique<TScriptedServer>([this](const TRequest& request) {
                         if (!FExpected.Name.empty()) {
                             EXPECT_EQ(Essence(request), Essence(FExpected.Request)) << FExpected.Name;
                         }
                         return FExpected.Answer;
                     })};

private:
    // Reduces a request to what is the same on each run. The time of writing differs, so
    // "EditedOn":136012023953 becomes "EditedOn":NOW, twelve digits with a leading 1.
    static QString Essence(const TRequest& request)
    {
        // The recording's batches were sent with a count that a large batch exceeds.
        return Qs(request.Method + ' ' + request.Path + ' ' + request.Body)
            .replace(QRegularExpression(R"(edOn":1\d{11})"), "edOn\":NOW")
            .replace(QRegularExpression(R"("automaticTransactionPerRow",\d+)"), "\"automaticTransactionPerRow\",N");
    }

    TRecordedExchange FExpected;
};

TOrmPort PortWithID(TID id)
{
    TOrmPort port;
    port.ID = id;
    port.EditedBy = "admin";
    return port;
}

TEST_F(RecordedServer, ReadsRowsInBothFormsAndNulls)
{
    Expect("list by bound value");
    const auto ports = Rest.RetrieveList<TRecorded<TOrmPort>>("SiteID = ? ORDER BY NodeID, SubShelf, PortNo", {1});
    ASSERT_OK(ports);
    ASSERT_EQ(ports->size(), 4u);
    EXPECT_EQ(ports->back().ID, 4);
    EXPECT_EQ(ports->back().GetPortLabel(), "R01S2D1P4");
    EXPECT_EQ(ports->back().TermType, omSCAPC);
    EXPECT_EQ(ports->back().Distance, 12.5);

    Expect("list, order only");
    EXPECT_EQ(Rest.RetrieveList<TRecorded<TOrmSite>>("ORDER BY SiteSTAC")->at(1).Notes,
              "O'B \"q\" \\ :(1): \r\nline 2");

    Expect("columns never written are null");
    EXPECT_EQ(Rest.RetrieveList<TRecorded<TOrmTraffic>>("SiteID = ?", {1})->at(0).SearchText(), "2");

    Expect("one row by ID");
    EXPECT_EQ(Rest.Retrieve<TRecorded<TOrmUsers>>("ID=?", {1})->value().UFullName, "Administrator");

    Expect("one row, bound text with quotes and markers, no match");
    // The text has quotes, a question mark and parameter markers in it. It must reach the server
    // as a value and match no user, not change the query.
    EXPECT_FALSE(Rest.Retrieve<TRecorded<TOrmUsers>>("UName=? AND UPass=?", {"x'): OR 1=1 OR UName=:('\"?", "nope"})
                     ->has_value());

    // In this form the first fieldCount values are the column names and the rows follow without a
    // break: "R1" with 3, then null with 0.5. The sums below cover both rows at once and show that
    // a null text reads as an empty one.
    Answer(R"({"fieldCount":2,"values":["Rack","Distance","R1",3,null,0.5],"rowCount":2})");
    const auto compact = Rest.ExecuteList<TOrmPort>("", {Field<&TOrmPort::Rack>(), Field<&TOrmPort::Distance>()});
    ASSERT_OK(compact);
    EXPECT_EQ(compact->at(0).Distance + compact->at(1).Distance, 3.5);
    EXPECT_EQ(compact->at(0).Rack + compact->at(1).Rack, "R1");
}

TEST_F(RecordedServer, WritesRows)
{
    TRecorded<TOrmSite> site{{.SiteSTAC = "ALP", .SiteName = "Alpha"}};
    site.SetAuthor("admin");
    Expect("add a site");
    // The server assigns the ID, and the update and its recorded request depend on it.
    site.ID = *Rest.Add(site);

    site.SiteName = "Alpha Exchange";
    Expect("update all columns");
    EXPECT_OK(Rest.Update(site));

    TOrmUsers user{.LoginCount = 1};
    user.ID = 1;
    Expect("update some columns");
    // Naming the column keeps the unset fields of this half-filled row out of the update.
    EXPECT_OK(Rest.Update(user, "LoginCount"));

    Expect("delete a row");
    EXPECT_OK(Rest.Delete<TOrmTraffic>(1));
}

TEST_F(RecordedServer, SendsBatches)
{
    Expect("batch of updates and deletes");
    EXPECT_OK(StorePorts(Rest, {TPortWrite::Release(PortWithID(2), "admin"), TPortWrite::Delete(PortWithID(1)),
                                TPortWrite::Delete(PortWithID(4))}));

    TPortPlan plan;
    // Two writes to the ports 3 and 4, which the answers further down are measured against.
    for (const auto& [id, distance] : {std::pair(3, 0.125), std::pair(4, 3.0)}) {
        plan.push_back(TPortWrite::Update(PortWithID(id), "RSST,Distance,EditedBy"));
        plan.back().Row.RSST = "CHA";
        plan.back().Row.Distance = distance;
    }
    Expect("batch without a fixed table");
    // Without a table for the whole batch, the request has to match the other recorded form.
    EXPECT_OK(StorePorts(Rest, plan, nullptr));

    // The plan has two writes, so an answer needs exactly two numbers that both report success.
    // One status too few or too many, a 304 or a status given as text makes the whole batch a
    // failure.
    for (const char* answer : {"[200,304]", "[200]", "[200,200,200]", "[]", "", "{}", "[200,\"200\"]"}) {
        Answer(answer);
        EXPECT_FALSE(StorePorts(Rest, plan)) << answer;
    }
    Answer("", 500);
    EXPECT_EQ(StorePorts(Rest, plan).Failure().Kind, TFailureKind::Refused);
    // The server would still answer 500 here, so an empty plan succeeds whatever the server says.
    EXPECT_OK(StorePorts(Rest, {}));

    Answer("[304,0]");
    EXPECT_FALSE(StorePorts(Rest, {TPortWrite::Add({}), TPortWrite::Add({})}));
}

TEST_F(RecordedServer, CallsServices)
{
    const ISiteService sites(Rest);
    const INodeService nodes(Rest);
    const TSiteSelectArray both = {{1, "ALP", "Alpha Exchange"}, {2, "BRV", "Bravo Süd"}};
    Expect("site list, all sites");
    EXPECT_EQ(*sites.ListSelect(false), both);
    // The same sites as a list of objects, followed by the flag that reports success. Both forms
    // have to give equal results.
    Answer(R"({"result":[[{"ID":1,"SiteSTAC":"ALP","SiteName":"Alpha Exchange"},
                          {"ID":2,"SiteSTAC":"BRV","SiteName":"Bravo Süd"}],true]})");
    EXPECT_EQ(*sites.ListSelect(false), both);
    Expect("site list, no sites");
    EXPECT_THAT(*sites.ListSelect(false), IsEmpty());
    Expect("STAC list");
    EXPECT_THAT(*sites.ListStacs(), ElementsAre("ALP", "BRV"));
    Expect("node type list");
    EXPECT_THAT(*nodes.ListNodeTypes(), ElementsAre("DWDM", "OLT", "SDH"));
    Expect("delete a node");
    EXPECT_OK(nodes.Delete(1));
    Expect("delete a missing node");
    // The server reports that there was nothing to delete, and the client must pass that on as a
    // failure.
    EXPECT_FALSE(nodes.Delete(1));

    // The first answer is well formed but its flag says false. The others lack the table, have
    // something else in its place or are not JSON.
    for (const char* answer : {R"({"result":[[],false]})", R"({"result":[true]})", R"({"result":[[1],true]})",
                               R"({"result":[["￰AA4CAAAAAAEAAAAAAAAAA0FMUA=="],true]})", "<html>"}) {
        Answer(answer);
        EXPECT_FALSE(sites.ListSelect(true)) << answer;
    }
}

TEST_F(RecordedServer, ADamagedTableIsAFailure)
{
    // Route is read through a list of captions, so a number has to be one of its values to be
    // accepted.
    const TOrmFields fields = {Field<&TOrm::ID>("ID"), EnumField<&TOrmNode::Route>(NodeRouteCaptions, "Route")};
    // Covers answers that are cut short or followed by more, values of the wrong kind or range,
    // and missing or unknown columns. A route of 256 would become 0 if it were squeezed into a
    // byte unchecked. In the compact form the values must number fieldCount × (rowCount + 1): two
    // columns and one row need four, and the first such case has three.
    for (const char* answer : {
             "",
             "nonsense",
             "7",
             "[1]",
             "{}",
             R"([{"ID":1,"Route":1},{"ID":2,"Rou)",
             R"([{"ID":1,"Route":1})",
             R"([{"ID":1,"Route":1}][])",
             R"([{"ID":1,"Route":3}])",
             R"([{"ID":1,"Route":-1}])",
             R"([{"ID":1,"Route":256}])",
             R"([{"ID":1,"Route":"A"}])",
             R"([{"ID":1.5,"Route":1}])",
             R"([{"ID":1,"Route":[1]}])",
             R"([{"ID":1,"Route":nope}])",
             R"([{"ID":1}])",
             R"([{"ID":1,"Node":1}])",
             R"([{"ID":1,"Route":1,"X":1}])",
             R"({"fieldCount":2,"values":["ID","Route",1],"rowCount":1})",
             R"({"fieldCount":2,"values":["ID","Route",1,1],"rowCount":2})",
             R"({"fieldCount":1,"values":["ID","Route"],"rowCount":0})",
         }) {
        Answer(answer);
        const auto rows = Rest.ExecuteList<TOrmNode>("", fields);
        ASSERT_FALSE(rows) << answer;
        // BadAnswer, since the server did reply with status 200 and the fault is in what it said.
        EXPECT_EQ(rows.Failure().Kind, TFailureKind::BadAnswer);
    }
}

TEST_F(RecordedServer, NamesTheCellOfATextThatIsNotUtf8)
{
    // An installation's server passes on the bytes as they are stored.
    const TOrmFields fields = {Field<&TOrm::ID>("ID"), Field<&TOrmPort::Rack>(), Field<&TOrmPort::Notes>()};
    // The bytes are one that UTF-8 does not use, a three-byte character without its last byte, and
    // an overlong form. The second case has the same character whole in the next column, which
    // must not be blamed. The row is named by its ID, 17, and not by its place in the list.
    const struct {
        std::string Answer, Named;
    } cases[] = {
        {"[{\"ID\":1,\"Rack\":\"R1\",\"Notes\":\"\xFF\"}]",
         "the row with ID 1 has a text that is not UTF-8 in the column Notes"},
        {"[{\"ID\":1,\"Rack\":\"R1\",\"Notes\":\"\"},{\"ID\":17,\"Rack\":\"R\xE2\x82\",\"Notes\":\"\xE2\x82\xAC\"}]",
         "the row with ID 17 has a text that is not UTF-8 in the column Rack"},
        {"{\"fieldCount\":3,\"values\":[\"ID\",\"Rack\",\"Notes\",5,\"\xC0\xAF\",\"\"],\"rowCount\":1}",
         "the row with ID 5 has a text that is not UTF-8 in the column Rack"},
    };
    for (const auto& [answer, named] : cases) {
        Answer(answer);
        const auto rows = Rest.ExecuteList<TOrmPort>("SELECT ID,Rack,Notes FROM Port", fields);
        ASSERT_FALSE(rows) << answer;
        EXPECT_EQ(rows.Failure().Message, "The server's answer could not be read: in the table Port, " + named);
    }
    // Characters of two and of four bytes are valid and have to come through unchanged.
    Answer("[{\"ID\":1,\"Rack\":\"R\xC3\xBC\",\"Notes\":\"\xF0\x9F\x94\x8C\"}]");
    EXPECT_EQ(Rest.ExecuteList<TOrmPort>("SELECT ID,Rack,Notes FROM Port", fields)->at(0).Notes, "\xF0\x9F\x94\x8C");
}

TEST(RestClient, StampsRowsByTheServersClockAndNeedsItsServices)
{
    // A date far from that of the machine running the test, so that a stamp by the local clock
    // would be noticed.
    const QDateTime serverTime(QDate(2031, 3, 4), QTime(5, 6, 0), Qt::UTC);
    std::string written;
    TRestClient client(CreateModel(), std::make_unique<TScriptedServer>([&](const TRequest& request) {
                           // Each request overwrites the last, so after the update this holds the
                           // body of the update.
                           written = request.Body;
                           if (request.Path == "/root/timestamp")
                               return TAnswer{200, std::to_string(PackTime(serverTime))};
                           return Recorded(request.Path == "/root/Other._contract_"
                                               ? "contract of a service that is not offered"
                                               : "contract of NodeService")
                               .Answer;
                       }));
    EXPECT_THAT(client.Connect({"NodeService", "Other"}).Failure().Message, HasSubstr("does not offer Other"));
    ASSERT_OK(client.Connect({"NodeService"}));
    // Connect comes first, as the stamp rests on the time that the server gave.
    ASSERT_OK(client.Update(TOrmSite{}));
    // The clock runs on between the request and the stamp, so the dates are compared without the
    // time. At 05:06 midnight is far enough away.
    EXPECT_EQ(TimeLogToDateTime(ParseJson(written)["EditedOn"].toInteger()).date(), serverTime.date());
    // From the lowest bit up: six bits of seconds, six of minutes, five of hours, five for the day
    // less 1, four for the month less 1, then the year. Here these are 17, 34, 12, 25, 11 and
    // 2026.
    EXPECT_EQ(TimeLogToDateTime(136012023953), QDateTime(QDate(2026, 12, 26), QTime(12, 34, 17), Qt::UTC));
}

// A misspelt column or a row of another table is a programmer's mistake. Left to run, the optimised build would write
// nothing of the column, or send the row to the wrong table.
TEST(RestClientDeathTest, StopsAtAColumnThatTheTableLacksAndAtARowOfAnotherTable)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a forked copy of a running QApplication may hang
    TRestClient client(CreateModel(), std::make_unique<TScriptedServer>([](const TRequest&) {
                           return TAnswer{200, ""};
                       }));
    // Bound to the table Port, so a row of any other table has to stop the program.
    TRestBatch batch = client.NewBatch(&TOrmPort::Table());
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { (void)client.Update(TOrmUsers{}, "LoginCount,LoginCont"); },
         "The table Users has no column \"LoginCont\""},
        {[&] { batch.Update(TOrmPort{}, "Notes,Rak"); }, "The table Port has no column \"Rak\""},
        {[&] { batch.Add(TOrmSite{}); }, "A batch for the table Port was given a row of Site"},
        {[&] { batch.Delete<TOrmSite>(1); }, "A batch for the table Port was given a row of Site"},
    };
    // The write runs in a child process, so the batch of this process stays as it was for the next
    // case. The expected text is matched as a regular expression against what the child writes to
    // stderr.
    for (const auto& [write, said] : cases)
        EXPECT_DEATH(write(), said);
}

} // namespace
