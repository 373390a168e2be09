/*
 * Gives a test its own database and a client whose requests all pass through Carry. There a
 * request is noted in Requests, then failed by a planned fault, answered from the answers set for
 * its path, or handed to the record store. Sql bypasses this and works on the database file, so
 * the triggers and patches made with it leave no trace in Requests.
 */
#include "support/StoreTest.h"

#include "model/PortPlan.h"
#include "model/uConfig.h"
#include "model/uGlobals.h"
#include "support/Recording.h"

TStoreTest::TStoreTest() : DatabaseFile(Home.filePath("records.db").toStdString())
{
    qputenv("HOME", Home.path().toLocal8Bit());
    SetupFolders();
    LoadSettings();
    // Carry hands requests to this store, so it must be open before the client connects.
    RecordStore = *TRecordStore::Open(DatabaseFile, CreateModel());
    EXPECT_OK(ConnectThrough(std::make_unique<TScriptedServer>([this](const TRequest& r) { return Carry(r); })));
}

TStoreTest::~TStoreTest()
{
    SiteData.reset();
    Disconnect();
}

TResult<TAnswer> TStoreTest::Carry(const TRequest& request)
{
    Requests.push_back(request);
    // The fault is matched by the request's index in Requests, and goes before an answer set for
    // the path.
    if (!FFault || FFault->first != Requests.size() - 1) {
        const auto scripted = FAnswers.find(request.Path);
        return scripted == FAnswers.end() ? RecordStore->Exchange(request) : scripted->second;
    }
    // Taking the fault out makes it strike once; later requests pass again.
    const TFault fault = std::exchange(FFault, {})->second;
    if (fault == TFault::Refused)
        return TAnswer{500, R"({"errorCode":500})"};
    // The store has changed, yet the client gets the same failure as when nothing arrived.
    if (fault == TFault::AnswerLost) {
        EXPECT_OK(RecordStore->Exchange(request));
    }
    return TFailure{TFailureKind::Unreachable, "The line is down."};
}

void TStoreTest::FailRequest(size_t after, TFault fault)
{
    // With three requests sent and `after` 1, index 4 fails: the next request passes and the one
    // behind it does not. Clearing Requests in between would shift that point.
    FFault = {Requests.size() + after, fault};
}

void TStoreTest::AnswerFor(const std::string& path, const TResult<TAnswer>& answer)
{
    FAnswers.insert_or_assign(path, answer);
}

TTexts TStoreTest::Sql(const std::string& sql, const std::string& file) const
{
    // Opened without the create flag, so a missing file is not made.
    const TDatabase database(file.empty() ? DatabaseFile : file, SQLITE_OPEN_READWRITE);
    TTexts rows;
    for (TStatement statement = database.Prepare(sql); statement.Step();) {
        TTexts cells(size_t(statement.ColumnCount()));
        for (size_t column = 0; column < cells.size(); ++column) {
            const TValue value = statement.Column(int(column));
            if (const auto* text = std::get_if<std::string_view>(&value))
                cells[column] = *text;
            else
                AppendJson(cells[column], value);
        }
        rows.push_back(fmt::to_string(fmt::join(cells, "|")));
    }
    return rows;
}

void TStoreTest::RefuseWrites(const std::string& table, const std::string& rowCondition) const
{
    // Inserts and updates are checked afterwards, when the table holds the new values, and deletes
    // before, while the row is still there. An update is thus judged by what the row becomes. The
    // trigger's name holds only verb and table, so a table takes one condition until AllowWrites.
    for (const std::string verb : {"INSERT", "UPDATE", "DELETE"}) {
        Sql(fmt::format("CREATE TRIGGER Refuse{0}{1} {3} {0} ON {1} WHEN EXISTS (SELECT 1 FROM {1} WHERE ID={4}.ID "
                        "AND ({2})) BEGIN SELECT RAISE(ABORT,'refused'); END",
                        verb, table, rowCondition, verb == "DELETE" ? "BEFORE" : "AFTER",
                        verb == "DELETE" ? "OLD" : "NEW"));
    }
}

void TStoreTest::AllowWrites() const
{
    // Drops the triggers of all tables. The names are read in full before the first drop.
    for (const std::string& name : Sql("SELECT name FROM sqlite_master WHERE type='trigger'"))
        Sql("DROP TRIGGER " + name);
}

TID TStoreTest::AddUser(const std::string& name, const std::string& role, const std::string& password) const
{
    return Store(TOrmUsers{.UName = name, .UPass = PasswordDigest(password), .URole = role});
}

TID TStoreTest::AddSite(const std::string& stac, const std::string& name) const
{
    return Store(TOrmSite{.SiteSTAC = stac, .SiteName = name});
}

TID TStoreTest::AddTraffic(TID siteID, const std::string& name) const
{
    return Store(TOrmTraffic{.SiteID = siteID, .TrafficName = name});
}

TID TStoreTest::AddNode(TID siteID, TEnumNode kind, const std::string& name, int ports, TShelfType shelfType) const
{
    const std::string type = kind == enOSP ? "OFSO" : "DWDM";
    TOrmPort port{.SiteID = siteID, .Rack = "R1", .SB = 1, .SubShelf = -1, .CDFVR = 1};
    // The node goes first, because its ports carry its ID.
    port.NodeID =
        Store(TOrmNode{.SiteID = siteID, .Node = kind, .NodeType = type, .NumPorts = ports, .NodeName = name});
    port.ShelfType = kind == enSYS ? stSystem : shelfType;
    port.RSST = kind == enSYS ? type : "";

    // Indexed by the node's kind, so the order must follow TEnumNode. Two fibres of the middle
    // kind give four ports, numbered 1, 1, 2, 2.
    const std::vector<TPortType> sides[] = {{ptOSP}, {ptIFC_OSP, ptIFC_EQU}, {ptSYS}};
    TPortPlan plan;
    for (int number = 1; number <= ports; ++number) {
        port.PortNo = port.PortPos = number;
        for (const TPortType side : sides[kind]) {
            port.PortType = side;
            plan.push_back(TPortWrite::Add(port));
        }
    }
    EXPECT_OK(StorePorts(*Client, plan));
    return port.NodeID;
}

void TStoreTest::Patch(TID portA, TID portB, TID trafficID) const
{
    // The sum less the row's own ID is the other port: for 5 and 9, row 5 gets 14 - 5 = 9 and row
    // 9 gets 5.
    Sql(fmt::format("UPDATE Port SET PatchedToID={0}+{1}-ID, TrafficID={2} WHERE ID IN ({0},{1})", portA, portB,
                    trafficID));
}
