/*
 * Drives the record store with the requests that clients send and checks both the answers and what
 * the database then holds. Some tests call the store in the process, others start the server
 * program and speak to it over HTTP or on its command line. The first group covers recorded
 * exchanges, refused requests and batches; the next covers time limits, stopping, and how the
 * SQLite write-ahead log stays bounded while reads and writes overlap. The rest deals with text
 * encoding, collations, backup and node rules. The tests of load run clients in threads that loop
 * until an atomic flag is set, and plain variables which one thread writes are read after that
 * thread has been joined.
 */
#include "platform/rest/HttpTransport.h"
#include "support/Programs.h"
#include "support/Recording.h"
#include "support/StoreTest.h"

#include <QDir>
#include <QTest>

#include <filesystem>
#include <thread>

#include <pthread.h>
#include <sys/resource.h>

#include <csignal>

namespace {

using namespace std::chrono_literals;

// What a thread has spent on a processor: once that grows, it is under way.
std::chrono::nanoseconds ProcessorTime(std::thread& thread)
{
    clockid_t clock{};
    timespec spent{};
    // A clock that cannot be read counts as no time spent, so a caller that waits for the time to
    // grow goes on waiting until its own timeout.
    if (pthread_getcpuclockid(thread.native_handle(), &clock) != 0 || clock_gettime(clock, &spent) != 0)
        return {};
    return std::chrono::seconds(spent.tv_sec) + std::chrono::nanoseconds(spent.tv_nsec);
}

// In bytes.
std::uintmax_t LogSize(const std::string& database)
{
    // The error code keeps a missing file from throwing. The size is then the largest
    // std::uintmax_t, not zero, so a check that the log is small fails rather than passes.
    std::error_code missing;
    return std::filesystem::file_size(database + "-wal", missing);
}

using LocalStore = TStoreTest;

TEST_F(LocalStore, TheServerProgramAnswersAsAnInstallationsServerDidAndStopsCleanly)
{
    // The server gets a database file of its own instead of the one that the fixture's store has
    // open.
    TServerProcess server(Home.filePath("new.db").toStdString());
    THttpTransport transport("127.0.0.1", server.Port);
    // The exchanges are replayed in their recorded order against one database, so what an earlier
    // one writes is there for the later ones.
    for (const TRecordedExchange& exchange : Recording()) {
        SCOPED_TRACE(exchange.Name);
        const auto answer = transport.Exchange(exchange.Request);
        // This has to end the test on a failed exchange, since the lines below dereference the
        // answer.
        ASSERT_OK(answer);
        EXPECT_EQ(answer->Status, exchange.Answer.Status);
        EXPECT_EQ(answer->Location, exchange.Answer.Location);
        // Bodies are compared as parsed JSON, so spacing does not count. For an error only the
        // status and location must agree, and a recording marked as varying is held to those two
        // as well.
        if (answer->Status < 400 && !exchange.ValuesVary) {
            EXPECT_TRUE(ParseJson(answer->Body) == ParseJson(exchange.Answer.Body)) << answer->Body;
        }
    }
    // On Unix this sends SIGTERM. A program that let the signal kill it would be reported as
    // CrashExit, so a normal exit with code 0 shows that it handled the signal and finished by
    // itself.
    server.Process.terminate();
    ASSERT_TRUE(server.Process.waitForFinished());
    EXPECT_EQ(server.Process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(server.Process.exitCode(), 0);
}

TEST_F(LocalStore, RefusesWhatIsMalformedOrWritesThroughSql)
{
    AddNode(AddSite("AAA"), enOSP, "cable", 2);
    // The second query is a cross join, which gives no rows once either table is empty, so the
    // loss of the only site or the only node shows as well as a changed value does.
    const auto everything = [&] { return std::pair(Sql("SELECT * FROM Port"), Sql("SELECT * FROM Site, Node")); };
    const auto before = everything();
    const std::string other = Home.filePath("other.db").toStdString();
    // They fall into SQL that writes or reaches other files or functions, SQL that cannot be
    // parsed, unknown paths, and bodies with wrong JSON, types, columns or IDs. Several batches
    // start with a valid delete of port 1 and go wrong only afterwards, so the comparison at the
    // end also shows that this delete was not kept.
    const TRequest requests[] = {
        {"GET", "/root", "SELECT 1; DELETE FROM Port"},
        {"GET", "/root", "WITH x AS (SELECT 1) DELETE FROM Port RETURNING ID"},
        {"GET", "/root", "ATTACH '" + other + "' AS other"},
        {"GET", "/root", "VACUUM INTO '" + other + "'"},
        {"GET", "/root", "PRAGMA journal_mode"},
        {"GET", "/root", "SELECT load_extension('x')"},
        {"GET", "/root", "SELECT printf('%.*c', 9, 'a')"},
        {"GET", "/root", "SELECT ID FROM Port WHERE Rack LIKE '%1'"},
        {"GET", "/root", "SELECT * FROM json_each('[1]')"},
        {"GET", "/root", "SELECT 'a:(1):b'"},
        {"GET", "/root", "SELECT :('open"},
        {"GET", "/root", ""},
        {"GET", "/other", "SELECT 1"},
        {"POST", "/root/Port", R"({"Rack":"R2")"},
        {"POST", "/root/Port", R"({"ShelfType":12})"},
        {"POST", "/root/Port", R"({"SB":"one"})"},
        {"POST", "/root/Nothing", R"({"SB":1})"},
        {"PUT", "/root/Port/1", R"({"Rack=1,SB":2})"},
        {"PUT", "/root/Port/x", R"({"SB":2})"},
        {"DELETE", "/root/Port"},
        {"PUT", "/root/Port/Batch", R"({"Port":["DELETE",1,"PUT"]})"},
        {"PUT", "/root/Port/Batch", R"({"Port":["automaticTransactionPerRow",9,"DELETE",1,"PUT",{"SB":3}]})"},
        {"PUT", "/root/Batch", R"(["DELETE@Port",1,"DELETE",2])"},
        {"POST", "/root/NodeService.Delete", R"(["1"])"},
    };
    for (const TRequest& request : requests)
        EXPECT_GE(RecordStore->Exchange(request)->Status, 400) << request.Path << ' ' << request.Body;
    EXPECT_EQ(everything(), before);
    // Both ATTACH and VACUUM INTO would create this file, and a comparison of the tables alone
    // would not notice it.
    EXPECT_FALSE(QFile::exists(Qs(other)));
}

TEST_F(LocalStore, CommitsABatchAfterEverySoManyEntriesAsItAsks)
{
    // Five updates, of which the last names no column that there is, with the settings before the entry `at`.
    const auto batch = [](std::string_view setting, int at) {
        // The setting goes in front of the entry whose ID is at + 1: with at = 3 it stands between
        // the third and the fourth update. The failing update of port 5 comes last, so whatever is
        // still uncommitted then is lost.
        std::string entries;
        for (int id = 1; id <= 4; ++id)
            entries += fmt::format(R"({}"PUT@Port",{{"ID":{},"Rack":"R2"}},)", id == at + 1 ? setting : "", id);
        return TRequest{"PUT", "/root/Batch", fmt::format(R"([{}"PUT@Port",{{"ID":5,"Nope":1}}])", entries)};
    };
    // Each case gives the setting, its place, and how many of the four good updates survive. With
    // 3, entries 1 to 3 are committed, and 4 is undone with the failing fifth, so 3 remain. A
    // setting also covers the entries before it: with 5 in front of entry 4, the first three are
    // undone too and 0 remain. With no setting, or with 0, every update stands by itself and 4
    // remain.
    const std::tuple<std::string_view, int, int> cases[] = {
        {"", 0, 4},
        {R"("automaticTransactionPerRow",0,)", 0, 4},
        {R"("automaticTransactionPerRow",3,"options",32,)", 0, 3},
        {R"("automaticTransactionPerRow",3,"options",32,)", 1, 3},
        {R"("automaticTransactionPerRow",5,)", 0, 0},
        {R"("automaticTransactionPerRow",5,)", 3, 0},
        {R"("automaticTransactionPerRow",2147483647,"options",32,)", 0, 0},
        {R"("automaticTransactionPerRow",2147483647,"options",32,)", 1, 0},
    };
    AddNode(AddSite("AAA"), enOSP, "cable", 5);
    for (const auto& [setting, at, kept] : cases) {
        SCOPED_TRACE(fmt::format("{} before entry {}", setting, at + 1));
        // The cases share one database, so the racks that an earlier case committed must be reset,
        // or they would be counted again.
        Sql("UPDATE Port SET Rack='R1'");
        // The answer is 500 even where some of the updates were committed, so a client cannot
        // conclude from the status that nothing was written.
        EXPECT_EQ(RecordStore->Exchange(batch(setting, at))->Status, 500);
        EXPECT_THAT(Sql("SELECT COUNT(*) FROM Port WHERE Rack='R2'"), ElementsAre(std::to_string(kept)));
    }
}

TEST_F(LocalStore, ReadsABatchAnEntryAtATimeAndRefusesItAtJsonThatIsNot)
{
    AddNode(AddSite("AAA"), enOSP, "cable", 3);
    const TTexts untouched = {"R1", "R1", "R1"};
    // In one transaction, after an entry that is whole.
    const auto broken = [](std::string_view rest) {
        // The transaction takes up to 9 entries, more than any case sends, so the good update of
        // port 1 is still uncommitted when the broken part is reached and must vanish with it. The
        // caller's text has to close the array and the object.
        return fmt::format(R"({{"Port":["automaticTransactionPerRow",9,"PUT",{{"ID":1,"Rack":"R2"}},{})", rest);
    };
    // The first case puts brackets, braces, an escaped quote and a trailing backslash inside
    // strings, where they must not end an entry. In the last one each entry is its own
    // transaction: ports 1 and 2 are committed before the broken third entry is reached, which
    // gives R2, R2, R1. An empty list is a valid batch that changes nothing.
    const std::tuple<std::string, std::string, int, TTexts> cases[] = {
        {"/root/Port/Batch",
         R"( { "Port" : [ "automaticTransactionPerRow",9, "PUT",{"ID":1,"Rack":"a],\"b"},"PUT",{"ID":2,"Rack":"c\\"},)"
         R"("PUT" , {"ID":3,"Rack":"{[d}"} ] } )",
         200,
         {"a],\"b", "c\\", "{[d}"}},
        {"/root/Batch", "\n[\t\"PUT@Port\"\r\n,{\"ID\":2,\"Rack\":\"R2\"}]\n", 200, {"R1", "R2", "R1"}},
        {"/root/Port/Batch", R"({"Port":[ ]})", 200, untouched},
        {"/root/Port/Batch", broken(R"("PUT",{"ID":2,"Rack":"R2"} "PUT",{"ID":3,"Rack":"R2"}]})"), 500, untouched},
        {"/root/Port/Batch", broken(R"("PUT",{"ID":2,"Rack":"R2"},]})"), 500, untouched},
        {"/root/Port/Batch", broken(R"("PUT",{"ID":2,"Rack":"R2}]})"), 500, untouched},
        {"/root/Port/Batch", broken(R"("PUT",{"ID":2,"Rack":"R2",}]})"), 500, untouched},
        {"/root/Port/Batch", broken(R"("PUT",{"ID":2,"Rack":"R2"}]]})"), 500, untouched},
        {"/root/Port/Batch", broken(R"("PUT",{"ID":2,"Rack":"R2"}]}])"), 500, untouched},
        {"/root/Port/Batch", R"("Port":["PUT",{"ID":1,"Rack":"R2"}])", 500, untouched},
        // Without a transaction nothing written could be taken back.
        {"/root/Port/Batch", R"({"Port":["PUT",{"ID":1,"Rack":"R2"},"PUT",{"ID":2,"Rack":"R2"]})", 500, untouched},
        {"/root/Port/Batch",
         R"({"Port":["automaticTransactionPerRow",1,"PUT",{"ID":1,"Rack":"R2"},"PUT",{"ID":2,"Rack":"R2"},"PUT",{"ID":3]})",
         500,
         {"R2", "R2", "R1"}},
    };
    for (const auto& [path, body, status, racks] : cases) {
        SCOPED_TRACE(body);
        Sql("UPDATE Port SET Rack='R1'");
        EXPECT_EQ(RecordStore->Exchange({"PUT", path, body})->Status, status);
        EXPECT_EQ(Sql("SELECT Rack FROM Port ORDER BY ID"), racks);
    }
}

TEST_F(LocalStore, CutsOffAQueryThatRunsAway)
{
    // The store gets tight limits of its own: 200 ms for a read, and 1000 as the bound on the size
    // of an answer.
    const auto store = *TRecordStore::Open(DatabaseFile, CreateModel(), {std::chrono::milliseconds(200), 1000});
    // The recursion has no WHERE and so never ends. Counting it yields no row before the time runs
    // out, while selecting its rows fills the answer until that is too large, so the two queries
    // meet different limits.
    const std::string endless = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n) ";
    EXPECT_THAT(store->Exchange({"GET", "/root", endless + "SELECT COUNT(*) FROM n"})->Body, HasSubstr("interrupted"));
    EXPECT_THAT(store->Exchange({"GET", "/root", endless + "SELECT i FROM n"})->Body, HasSubstr("too large"));
    // A read that was cut off must leave the store able to answer the next one.
    EXPECT_EQ(store->Exchange({"GET", "/root", "SELECT 1 AS N"})->Body, R"([{"N":1}])");
}

TEST_F(LocalStore, ALongReadDelaysNoOtherAndEndsAtOnceWhenReadsStop)
{
    // The limit of 20 s is far above what the steps below need, so the long read ends because
    // reads are stopped and not because its time is up.
    const auto store = *TRecordStore::Open(DatabaseFile, CreateModel(), {20s});
    const std::string endless = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n) SELECT COUNT(*) FROM n";
    std::atomic<bool> done = false;
    // Only the reader writes this, and it is looked at after the join, so it needs no lock.
    TAnswer refusal;
    std::thread reader([&] {
        refusal = *store->Exchange({"GET", "/root", endless});
        done = true;
    });
    // Processor time shows that the query is really running. A thread that has merely been started
    // might not have reached the store yet, and the requests below would then meet no long read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ProcessorTime(reader) > 100ms; }, 10'000));
    EXPECT_EQ(store->Exchange({"GET", "/root", "SELECT 1 AS N"})->Body, R"([{"N":1}])");
    EXPECT_EQ(store->Exchange({"POST", "/root/SiteService.ListStacs", "[]"})->Status, 200);
    EXPECT_EQ(store->Exchange({"POST", "/root/Site", R"({"SiteSTAC":"AAA"})"})->Status, 201);
    // This gives the answers above their meaning: a read, a service call and a write have all
    // finished while the long read was still going.
    EXPECT_FALSE(done);

    const auto stopped = std::chrono::steady_clock::now();
    // This has to interrupt the read that is under way as well as refuse new ones, or the join
    // below would last until the read's own limit.
    store->StopReads();
    reader.join();
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, 1s);
    EXPECT_EQ(refusal.Status, 503) << "as for those that have still to start";
    EXPECT_THAT(refusal.Body, HasSubstr("The server is stopping"));
    EXPECT_THAT(store->Exchange({"GET", "/root", "SELECT 1 AS N"})->Body, HasSubstr("The server is stopping"));
    EXPECT_EQ(store->Exchange({"POST", "/root/Site", R"({"SiteSTAC":"BBB"})"})->Status, 201) << "writes go on";
}

TEST_F(LocalStore, KeepsItsLogSmallUnderReadsThatNeverPauseAndEmptiesItOnceWritesDo)
{
    // The setting equals the number of entries, so the 200 new rows of a batch are committed
    // together. The notes are padded to 60 characters to give each row some bulk.
    std::string batch = R"({"Port":["automaticTransactionPerRow",200)";
    for (int row = 0; row < 200; ++row)
        batch += fmt::format(R"(,"POST",{{"SiteID":1,"NodeID":{},"PortNo":{},"Rack":"R1","Notes":"{:>60}"}})", row % 7,
                             row, row);
    batch += "]}";
    const TRequest write{"PUT", "/root/Port/Batch", batch};
    // It reads the newest 200 rows, so its cost stays the same while the table grows.
    const TRequest read{"GET", "/root", "SELECT * FROM Port WHERE ID > (SELECT MAX(ID) FROM Port) - 200"};
    // Two that load every row, one after another without pause, so that at every moment one of them reads. Each ends
    // within the gate's second, also in a build with sanitizers on a busy machine, where loads of every column do not:
    // past that the log is bound only by what is written while they run.
    const TRequest load{"GET", "/root", "SELECT ID,PortNo,Rack FROM Port"};

    std::atomic<int> batches = 0;
    // There are two flags because the loads must outlast the writers: the log is first checked
    // with only the loads running, and then with nothing running.
    std::atomic<bool> written = false, loaded = false;
    std::vector<std::jthread> clients;
    // The returned function keeps references to the flag and the request, so both must outlive the
    // thread that runs it. An ASSERT in it ends only that thread, not the test.
    const auto readUntil = [&](const std::atomic<bool>& done, const TRequest& request) {
        return [&] {
            while (!done) {
                const auto answer = RecordStore->Exchange(request);
                ASSERT_TRUE(answer && answer->Status == 200);
            }
        };
    };
    for (int writer = 0; writer < 8; ++writer)
        clients.emplace_back([&] {
            // The count rises only after a batch has been answered with 200, so at the end it
            // tells exactly how many rows must be in the table.
            while (!written) {
                const auto answer = RecordStore->Exchange(write);
                ASSERT_TRUE(answer && answer->Status == 200);
                ++batches;
            }
        });
    for (int reader = 0; reader < 30; ++reader)
        clients.emplace_back(readUntil(written, read));
    std::vector<std::jthread> loaders;
    for (int loader = 0; loader < 2; ++loader)
        loaders.emplace_back(readUntil(loaded, load));

    // Some 60 MB of rows and indexes pass through the log.
    const auto size = [&] { return LogSize(DatabaseFile); };
    std::uintmax_t largest = 0;
    // A failed ASSERT ends its client without ending the test. If all the writers stopped that way
    // the count would never reach 400, so the loop looks for failures too.
    while (batches < 400 && !HasFailure()) {
        largest = std::max(largest, size());
        std::this_thread::sleep_for(5ms);
    }
    written = true;
    // Clearing the vector joins the writers and the small readers. From here on nothing is written
    // and the number of batches is final.
    clients.clear();
    EXPECT_LE(largest, 64u << 20) << "some 16 MB, and what is written while a load runs";
    // No further commit comes to shrink the log, so the store must bring it to 16 MB or less while
    // the two loads still run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return size() <= 16u << 20; }, 10'000)) << size() << " beside the loads";
    loaded = true;
    loaders.clear();
    EXPECT_TRUE(QTest::qWaitFor([&] { return size() == 0; }, 5000)) << size();
    // The writers finish the batch they have begun when the flag is set, so there may be more than
    // 400. With 403 batches, for example, 80,600 rows are expected.
    EXPECT_THAT(Sql("SELECT COUNT(*) FROM Port"), ElementsAre(std::to_string(batches * 200)));
}

// Updates of the first so many ports, each a commit of its own: some 12 KB of log each, unless the port has these
// notes already, since SQLite writes only the pages that change. Notes of another mark differ in every page.
TRequest CommitsOfLargeNotes(int commits, int mark = 0)
{
    std::string batch = R"({"Port":["automaticTransactionPerRow",1)";
    // The mark picks a letter and wraps round after 26: marks 1 and 27 both give 'b'. Callers that
    // repeat batches on the same ports pass a new mark each time, so that every batch really fills
    // the log.
    const std::string notes(8000, char('a' + mark % 26));
    for (int row = 1; row <= commits; ++row)
        batch += fmt::format(R"(,"PUT",{{"ID":{},"Notes":"{}{}"}})", row, notes, row);
    return {"PUT", "/root/Port/Batch", batch + "]}"};
}

// The log can start afresh only at a moment when no read uses it. The store makes one by holding new reads back, but
// for no longer than a second, and not again until the reads that kept it from its moment have ended. So beside reads
// back to back, it starts afresh as each ends. The writes stay slow enough that the log keeps within the bound past
// which the store holds new reads back for longer.
TEST_F(LocalStore, HoldsNewReadsBackForAtMostASecondBesideReadsThatRunToTheirLimitAndWrites)
{
    // A long read runs up to this limit, so one that held small reads back until its end could
    // delay them for nearly 5 s, well past the bound checked below.
    const auto store = *TRecordStore::Open(DatabaseFile, CreateModel(), {5s});
    AddNode(AddSite("AAA"), enOSP, "cable", 1000);

    std::atomic<bool> done = false;
    std::jthread longReads([&] {
        // Four times 1000 ports make 10^12 combinations, far more than can be counted in 5 s, so
        // the read runs into its limit and an error status is the expected answer.
        while (!done)
            EXPECT_GE(store->Exchange({"GET", "/root", "SELECT COUNT(*) FROM Port a, Port b, Port c, Port d"})->Status,
                      400);
    });
    int batches = 0;
    std::jthread writes([&] {
        while (!done) {
            // The 200 commits write some 2.4 MB and a pause of 200 ms follows, so at most five
            // batches start in a second. During one long read that makes some 60 MB at most.
            ASSERT_EQ(store->Exchange(CommitsOfLargeNotes(200, ++batches))->Status, 200);
            std::this_thread::sleep_for(200ms);
        }
    });
    const TRequest reads[] = {{"GET", "/root", "SELECT ID FROM Port WHERE ID=7"},
                              {"POST", "/root/SiteService.ListSelect", "[false]"}};
    std::chrono::steady_clock::duration longest{};
    std::uintmax_t largestLog = 0;
    bool startedAfresh = false;
    // Twelve seconds span more than two reads of 5 s, so at least one long read ends while the log
    // is being watched.
    for (const auto end = std::chrono::steady_clock::now() + 12s; std::chrono::steady_clock::now() < end;) {
        for (const TRequest& read : reads) {
            const auto start = std::chrono::steady_clock::now();
            ASSERT_EQ(store->Exchange(read)->Status, 200);
            longest = std::max(longest, std::chrono::steady_clock::now() - start);
        }
        const std::uintmax_t log = LogSize(DatabaseFile);
        // The log counts as started afresh only if it was above 16 MB on an earlier pass and is
        // below now. The maximum is therefore updated after this line, and a log that never grew
        // does not count.
        startedAfresh = startedAfresh || (largestLog > 16u << 20 && log < 16u << 20);
        largestLog = std::max(largestLog, log);
    }
    done = true;
    // The flag is set first so that the loop does not go round again. Stopping the reads then
    // interrupts the long one, which the join at the end of the test would otherwise have to wait
    // for.
    store->StopReads();
    EXPECT_GT(largestLog, 16u << 20) << "so that the store has had to make its moment";
    EXPECT_TRUE(startedAfresh) << "as a long read ended";
    EXPECT_LT(longest, 2500ms);
}

// Reads that overlap without pause leave no moment within a second. Past its bound, the log is emptied all the same:
// new reads then wait for those under way to end, and no longer.
TEST_F(LocalStore, KeepsItsLogWithinItsBoundBesideReadsThatOverlapWithoutPause)
{
    // With a limit of 3 s and a start 1.5 s apart, one reader is busy from 0 to 3 s and the other
    // from 1.5 to 4.5 s, so when one read ends the other is in its middle.
    const auto store = *TRecordStore::Open(DatabaseFile, CreateModel(), {3s});
    AddNode(AddSite("AAA"), enOSP, "cable", 1000);
    std::atomic<bool> done = false;
    std::vector<std::jthread> clients;
    for (int reader = 0; reader < 2; ++reader)
        clients.emplace_back([&, reader] {
            std::this_thread::sleep_for(reader * 1500ms); // each half-way through the other's read
            while (!done)
                EXPECT_GE(
                    store->Exchange({"GET", "/root", "SELECT COUNT(*) FROM Port a, Port b, Port c, Port d"})->Status,
                    400);
        });
    // Of small reads, and of writes.
    std::chrono::steady_clock::duration longest[2]{};
    // The parameter hides the array of the same name, and each caller passes its own element: the
    // thread of small reads uses the first, the test's own thread the second. So neither needs a
    // lock, and the check below follows the join.
    const auto timed = [&](const TRequest& request, std::chrono::steady_clock::duration& longest) {
        const auto start = std::chrono::steady_clock::now();
        const auto answer = store->Exchange(request);
        longest = std::max(longest, std::chrono::steady_clock::now() - start);
        return answer->Status;
    };
    clients.emplace_back([&] {
        while (!done)
            ASSERT_EQ(timed({"GET", "/root", "SELECT ID FROM Port WHERE ID=7"}, longest[0]), 200);
    });

    // Some 2.4 MB a batch, and 340 MB in all unless the log is emptied once it has passed its bound.
    std::uintmax_t largestLog = 0;
    bool emptied = false;
    int batches = 0;
    for (; !emptied && batches < 140 && !HasFailure(); ++batches) {
        ASSERT_EQ(timed(CommitsOfLargeNotes(200, batches), longest[1]), 200);
        std::this_thread::sleep_for(100ms);
        const std::uintmax_t log = LogSize(DatabaseFile);
        // The maximum still comes from earlier passes here, so the log must have been seen above
        // 128 MB before a size below 16 MB counts as emptied.
        emptied = largestLog > 128u << 20 && log < 16u << 20;
        largestLog = std::max(largestLog, log);
    }
    done = true;
    clients.clear();
    EXPECT_TRUE(emptied) << largestLog;
    EXPECT_LT(largestLog, 256u << 20) << "128 MB, and what is written while the reads under way end";
    EXPECT_THAT(longest, testing::Each(testing::Lt(3s + 2s))) << "the longest read, and the emptying";
    EXPECT_TRUE(QTest::qWaitFor([&] { return LogSize(DatabaseFile) < 16u << 20; }, 10'000));
    // The loop's increment runs once more after the last batch, so that batch had the mark batches
    // - 1. After 60 batches it is 59, and 59 % 26 = 7 gives 'h'. All 200 ports must carry that
    // letter, which shows that emptying the log lost no commit.
    EXPECT_THAT(Sql(fmt::format("SELECT COUNT(*) FROM Port WHERE Notes LIKE '{}%'", char('a' + (batches - 1) % 26))),
                ElementsAre("200"));
}

// A batch of one transaction holds the writer to its end, and until then nothing can empty the log: once the gate has
// waited its second for the writer's next commit, it does not close again before that commit.
TEST_F(LocalStore, HoldsNoReadBackAgainAndAgainThroughOneLongTransaction)
{
    const auto store = *TRecordStore::Open(DatabaseFile, CreateModel(), {3s});
    AddNode(AddSite("AAA"), enOSP, "cable", 2000);
    // Past 16 MB while a read uses the log, which it goes on using as the transaction begins.
    std::thread longRead([&] {
        EXPECT_GE(store->Exchange({"GET", "/root", "SELECT COUNT(*) FROM Port a, Port b, Port c"})->Status, 400);
    });
    // The read must be using the log before the commits start, or the log could start afresh under
    // them and stay small.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ProcessorTime(longRead) > 50ms; }, 10'000));
    ASSERT_EQ(store->Exchange(CommitsOfLargeNotes(2000, 1))->Status, 200);

    // The setting is far above the number of entries, so the whole batch is one transaction that
    // commits at its very end.
    std::string batch = R"({"Port":["automaticTransactionPerRow",2147483647)";
    // The IDs go round from 1 to 2000 while the rack is new in each entry: entry 0 sets port 1 to
    // R0 and entry 2000 sets it to R2000. So each update has something to change.
    for (int entry = 0; entry < 1'500'000; ++entry)
        batch += fmt::format(R"(,"PUT",{{"ID":{},"Rack":"R{}"}})", 1 + entry % 2000, entry);
    batch += "]}";
    std::atomic<bool> done = false;
    int held = 0; // small reads that waited at the gate
    std::jthread small([&] {
        while (!done) {
            const auto start = std::chrono::steady_clock::now();
            ASSERT_EQ(store->Exchange({"GET", "/root", "SELECT ID FROM Port WHERE ID=7"})->Status, 200);
            // Half a second is far more than a lookup by ID takes, yet less than the second for
            // which the gate may stay closed, so a longer read is counted as one that was held.
            held += std::chrono::steady_clock::now() - start > 500ms;
        }
    });
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(store->Exchange({"PUT", "/root/Port/Batch", batch})->Status, 200);
    const auto took = std::chrono::steady_clock::now() - start;
    done = true;
    // The counter is not atomic and may be read only once this thread has ended.
    small.join();
    longRead.join();
    // This checks the test's own premise. Were the transaction shorter, few waits would prove
    // nothing, because the gate would have had no time to close repeatedly.
    ASSERT_GT(took, 5s) << "so that the gate would have closed again and again after the long read";
    EXPECT_LE(held, 2) << "in " << (took / 1ms) << " ms";
}

// A batch holds the writer from its first commit to its last: its own commits must keep the log small beside loads that
// end within the gate's second, and a small read beside waits for one moment at most.
TEST_F(LocalStore, KeepsItsLogSmallBesideLoadsThroughOneBatchOfManyCommits)
{
    AddNode(AddSite("AAA"), enOSP, "cable", 10'000);
    std::atomic<bool> done = false;
    std::vector<std::jthread> loads;
    for (int load = 0; load < 2; ++load)
        loads.emplace_back([&] {
            while (!done)
                EXPECT_EQ(RecordStore->Exchange({"GET", "/root", "SELECT ID,PortNo,Rack FROM Port"})->Status, 200);
        });
    // Only the thread of small reads changes these two, and they are checked after it has been
    // joined.
    std::uintmax_t largest = 0;
    std::chrono::steady_clock::duration longest{};
    std::jthread reads([&] {
        while (!done) {
            largest = std::max(largest, LogSize(DatabaseFile));
            const auto start = std::chrono::steady_clock::now();
            EXPECT_EQ(RecordStore->Exchange({"GET", "/root", "SELECT ID FROM Port WHERE ID=7"})->Status, 200);
            longest = std::max(longest, std::chrono::steady_clock::now() - start);
        }
    });
    // One request carries 10,000 entries with a commit after each, so the log has to be kept small
    // between the commits of a single batch and not just between requests.
    ASSERT_EQ(RecordStore->Exchange(CommitsOfLargeNotes(10'000))->Status, 200); // some 230 MB pass through the log
    done = true;
    reads.join();
    EXPECT_LE(largest, 64u << 20) << "some 16 MB, and what is written while a load runs";
    EXPECT_LT(longest, 2s);
}

// While another program reads, the log cannot start afresh whatever the store does. So it does not hold new reads back
// at every commit until those under way, such as colleagues' loads, have ended.
TEST_F(LocalStore, HoldsNoReadBackAtEveryCommitWhileAnotherProgramReads)
{
    AddNode(AddSite("AAA"), enOSP, "cable", 1000);
    QProcess other;
    other.start("sqlite3", {Qs(DatabaseFile)});
    // In SQLite a plain BEGIN takes no snapshot yet; the SELECT does. With no COMMIT, and the
    // shell's input left open, the transaction goes on holding the log while the test runs.
    other.write("BEGIN; SELECT COUNT(*) FROM Port;\n");
    // Output from the shell shows that its SELECT has run and that its snapshot is held before the
    // writes begin.
    ASSERT_TRUE(other.waitForReadyRead(10'000));
    ASSERT_EQ(RecordStore->Exchange(CommitsOfLargeNotes(1000))->Status, 200);
    // The log must already be past 16 MB, so that the store has a reason to look for a moment
    // without reads at the commits below.
    ASSERT_GT(std::filesystem::file_size(DatabaseFile + "-wal"), 16u << 20);

    std::atomic<bool> done = false;
    std::vector<std::jthread> loads;
    for (int load = 0; load < 2; ++load)
        loads.emplace_back([&] {
            while (!done) {
                // Counting to five million keeps a read under way for a while, but it ends by
                // itself and so is answered with 200.
                const std::string_view count = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE "
                                               "i < 5000000) SELECT COUNT(*) AS N FROM n";
                EXPECT_EQ(RecordStore->Exchange({"GET", "/root", std::string(count)})->Status, 200);
            }
        });
    std::chrono::steady_clock::duration reading{};
    for (int edit = 0; edit < 10; ++edit) {
        ASSERT_EQ(RecordStore->Exchange({"PUT", "/root/Site/1", R"({"SiteName":"edited"})"})->Status, 200);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(RecordStore->Exchange({"GET", "/root", "SELECT ID FROM Port WHERE ID=7"})->Status, 200);
        // Only the small reads are added up, not the edits before them. A single wait of a full
        // second at the gate would already break the bound for all ten.
        reading += std::chrono::steady_clock::now() - start;
    }
    done = true;
    EXPECT_LT(reading, 1s) << "for ten small reads, each just after a write";
}

TEST_F(LocalStore, BoundsAQuerysMemoryButTakesAggregatesAndLongLists)
{
    const auto answer = [&](const std::string& sql) { return RecordStore->Exchange({"GET", "/root", sql})->Body; };
    // The text doubles with each step, from 1 character at n = 0 to 2^20 = 1,048,576 at n = 20.
    const std::string megabyte = "WITH RECURSIVE t(n,x) AS (SELECT 0,'x' UNION ALL SELECT n+1,x||x FROM t WHERE n<20) ";
    // Each of the 300 columns joins the text with a number and so builds a megabyte of its own:
    // some 300 MB for a single row, which must end in an error and not in the memory being taken.
    EXPECT_THAT(answer(fmt::format("{} SELECT {} FROM t WHERE n=20", megabyte, fmt::join(TTexts(300, "x||n"), ","))),
                HasSubstr("out of memory"));

    AddNode(AddSite("AAA"), enOSP, "cable", 3);
    // For the IDs 1, 2 and 3 the sum is 3 + 6 + 1 + 3 + 2 + 6 = 21. The 20,000 further values
    // match no port and only make the list long.
    EXPECT_EQ(answer(fmt::format("SELECT COUNT(*)+SUM(ID)+MIN(ID)+MAX(ID)+AVG(ID)+TOTAL(ID) AS N FROM Port "
                                 "WHERE ID IN (1,2,3,{})",
                                 fmt::join(TTexts(20'000, "123456789"), ","))),
              R"([{"N":21}])");
}

TEST_F(LocalStore, TakesOnlyWhatItCanReadBack)
{
    const std::string text(1'000'000, 'x');
    const TID id = AddSite("AAA", text);
    // A name of a million characters was accepted just above, while one of 17 million is refused
    // when it is written and not when it is read later.
    EXPECT_THAT(Client->Add(TOrmSite{.SiteName = std::string(17'000'000, 'x')}).Failure().Message,
                HasSubstr("A text is too long"));

    TOrmSite site = Stored<TOrmSite>(id);
    // Each text would be accepted by itself, but name and notes together make a row of two million
    // characters.
    site.Notes = text;
    EXPECT_FALSE(Client->Update(site, "Notes")) << "it is the whole row that must be sorted";
    // The refused update must leave the row as it was, and a sorted read of whole rows must still
    // work. Comparing inside EXPECT_TRUE keeps a failure from printing a million characters.
    EXPECT_TRUE(Client->RetrieveList<TOrmSite>("ORDER BY SiteSTAC")->at(0).SiteName == text);
}

TEST_F(LocalStore, TheServerProgramMakesAPrivateDatabaseAndRefusesWebPages)
{
    DatabaseFile = Home.filePath("new.db").toStdString();
    const TServerProcess server(DatabaseFile);
    // Mode 0600 lets only the owner read and write. The log needs it as much as the database does,
    // since it holds the same rows until they are copied over.
    for (const std::string& file : {DatabaseFile, DatabaseFile + "-wal"})
        EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0600)) << file;

    // Browsers add an Origin header to a POST from a page of another site. Its presence alone
    // leads to 403, also in lower case and with the value null, whereas a request with some other
    // header is carried out.
    for (const auto& [header, status] :
         {std::pair("Origin: https://example.org", 403), {"origin: null", 403}, {"Accept: */*", 201}}) {
        // libcurl keeps a pointer to this list and does not copy it, so the list has to live until
        // the request is done; the deleter frees it afterwards.
        const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(curl_slist_append(nullptr, header),
                                                                                  curl_slist_free_all);
        TCurl curl({});
        curl.Set(CURLOPT_URL, fmt::format("http://127.0.0.1:{}/root/Users", server.Port).c_str());
        // An empty proxy makes libcurl ignore proxy settings from the environment, which could
        // lead the request away from the local server.
        curl.Set(CURLOPT_PROXY, "");
        curl.Set(CURLOPT_HTTPHEADER, headers.get());
        curl.Set(CURLOPT_POSTFIELDS, R"({"URole":"Admin"})");
        // The body is swallowed here instead of going to standard output. libcurl passes 1 as the
        // second argument and the number of bytes as the third, and it takes any other return
        // value as a write error.
        curl.Set(
            CURLOPT_WRITEFUNCTION, +[](char*, size_t, size_t size, void*) { return size; });
        ASSERT_EQ(curl.Perform(), CURLE_OK);
        EXPECT_EQ(curl.Status(), status) << header;
    }
    // One user comes from the single request that was accepted, so the two refused ones wrote
    // nothing.
    EXPECT_THAT(Sql("SELECT COUNT(*) FROM Users"), ElementsAre("1"));
}

TEST_F(LocalStore, NeverReusesAnIDAndKeepsAwkwardTexts)
{
    // The only site is deleted again, so its ID 1 is free, and the next site must still get 2.
    ASSERT_OK(Client->Delete<TOrmSite>(AddSite("AAA")));
    // The NUL is appended as a character because a string built from a literal would end there.
    // The text also has quotes, a backslash, a line break, a question mark and a colon form that
    // could be mistaken for parameters, and a letter outside ASCII.
    const std::string name = std::string("a'b:(1):\"\\\n?ü") + '\0' + std::string(200, 'x');
    EXPECT_EQ(AddSite("BBB", name), 2);
    EXPECT_EQ(Client->Retrieve<TOrmSite>("SiteName=?", {name})->value().SiteName, name);
    EXPECT_EQ(SiteService->ListSelect(false)->at(0).SiteName, name);
}

TEST_F(LocalStore, AnswersInUtf8AndNamesAStoredTextThatIsNot)
{
    for (const char* stac : {"AAA", "BBB", "CCC"})
        AddSite(stac, "good");
    // The byte FF occurs nowhere in valid UTF-8. The cast turns the bytes into text without
    // checking them, which is how such a value gets past the checks on ordinary writes.
    Sql("UPDATE Site SET SiteName=CAST(X'4272FF' AS TEXT) WHERE ID=2");
    Sql("UPDATE Site SET SiteSTAC=CAST(X'FF43' AS TEXT) WHERE ID=3");
    const TRequest requests[] = {
        {"POST", "/root/SiteService.ListSelect", "[false]"},
        {"GET", "/root", "SELECT ID,SiteSTAC,SiteName FROM Site"},
        {"GET", "/root", "SELECT SiteName, COUNT(*) FROM Site GROUP BY SiteName"},
    };
    for (const TRequest& request : requests)
        EXPECT_TRUE(IsUtf8(RecordStore->Exchange(request)->Body)) << request.Body;

    // Binary, as an installation's server sends it: the bytes as they are stored.
    EXPECT_THAT(*SiteService->ListSelect(false),
                ElementsAre(TSiteSelect{1, "AAA", "good"}, TSiteSelect{2, "BBB", "Br\xFF"},
                            TSiteSelect{3,
                                        "\xFF"
                                        "C",
                                        "good"}));
    // A list of texts, too, as an installation's server sends it, so that the client can name what it leaves out, also
    // through the server program.
    EXPECT_EQ(RecordStore->Exchange({"POST", "/root/SiteService.ListStacs", "[]"})->Body,
              "{\"result\":[[\"AAA\",\"BBB\",\"\xFF"
              "C\"],true]}");
    const TServerProcess server(DatabaseFile);
    TRestClient remote(CreateModel(), std::make_unique<THttpTransport>("127.0.0.1", server.Port));
    // The same checks run against the store in this process and through the server program, so the
    // HTTP path must carry the bad byte unchanged too.
    for (TRestClient* client : {Client.get(), &remote}) {
        const auto stacs = ISiteService(*client).ListStacs();
        ASSERT_OK(stacs);
        EXPECT_THAT(*stacs, ElementsAre("AAA", "BBB"));
        ASSERT_EQ(stacs->LeftOut.size(), 1);
        // The index counts places in the list as it was sent, from 0, so the third text has 2. In
        // the readable form U+FFFD stands for the bad byte.
        EXPECT_EQ(std::tie(stacs->LeftOut[0].Index, stacs->LeftOut[0].Readable),
                  std::make_tuple(size_t(2), std::string("\uFFFDC")));
    }
    EXPECT_THAT(Client->RetrieveList<TOrmSite>().Failure().Message,
                HasSubstr("in the table Site, the row with ID 2 has a text that is not UTF-8 in the column SiteName"));
    EXPECT_THAT(RecordStore->Exchange(requests[2])->Body,
                HasSubstr("a row has a text that is not UTF-8 in the column SiteName"));
}

// An installation's server declares every text column with a collation of its own that compares without regard to
// letter case. Here it is made as SQLite's own, for ASCII.
TEST_F(LocalStore, ListsSortsComparesWritesAndBacksUpADatabaseThatAnInstallationsServerMade)
{
    const std::string file = Home.filePath("installation.db").toStdString();
    {
        sqlite3* made = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &made), SQLITE_OK);
        // The handle is closed at the end of this block, before the store opens the same file.
        const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closed(made, sqlite3_close);
        // The common length decides first and then the shorter text comes first: "AB" and "abc"
        // agree in two characters, and 2 - 3 = -1 puts "AB" ahead.
        const auto compare = [](void*, int leftSize, const void* left, int rightSize, const void* right) {
            const int order = sqlite3_strnicmp(static_cast<const char*>(left), static_cast<const char*>(right),
                                               std::min(leftSize, rightSize));
            return order != 0 ? order : leftSize - rightSize;
        };
        // SQLite registers a collation for one connection, and the file keeps only its name. The
        // store and the backup therefore each have to supply their own when they open this file.
        sqlite3_create_collation(made, "SYSTEMNOCASE", SQLITE_UTF8, nullptr, compare);
        // The tables are copied from the fixture's own schema, so they follow the model.
        // sqlite_sequence is left out because SQLite makes it itself and reserves the name.
        for (std::string table : Sql("SELECT sql FROM sqlite_master WHERE type='table' AND name<>'sqlite_sequence'")) {
            // The 14 is the length of "COLLATE NOCASE". For a table without that text, find would
            // give npos and replace would throw.
            table.replace(table.find("COLLATE NOCASE"), 14, "COLLATE SYSTEMNOCASE"); // each has a text column
            ASSERT_EQ(sqlite3_exec(made, table.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << table;
        }
        ASSERT_EQ(sqlite3_exec(made, "INSERT INTO Site(SiteSTAC,SiteName) VALUES('kbtx','One'),('ABD','Two')", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
    }
    EXPECT_THAT(Sql("SELECT sql FROM sqlite_master WHERE name='Site'"), ElementsAre(HasSubstr("COLLATE NOCASE")));

    auto store = TRecordStore::Open(file, CreateModel());
    ASSERT_OK(store);
    // The fixture's store is replaced, so that the helpers and services used below work on the
    // file made above.
    RecordStore = std::move(*store);
    const TID id = AddSite("abc", "Three");
    AddNode(id, enIFC, "cable", 2);
    // Without regard to case, abc comes before ABD. By bytes, the capitals of ABD would come
    // first.
    EXPECT_THAT(*SiteService->ListStacs(), ElementsAre("abc", "ABD", "kbtx"));
    EXPECT_THAT(*SiteService->ListSelect(true), ElementsAre(TSiteSelect{id, "abc", "Three"}));
    // The stored text is kbtx, so the search finds it only if comparisons ignore letter case as
    // well.
    EXPECT_EQ(Client->Retrieve<TOrmSite>("SiteSTAC=?", {std::string("KBTX")})->value().SiteName, "One");
    TOrmSite site = Stored<TOrmSite>(1);
    site.SiteName = "Uno";
    ASSERT_OK(Client->Update(site, "SiteName"));
    ASSERT_OK(NodeService->ListNodeTypes());

    const std::string copy = Home.filePath("copy.db").toStdString();
    BackUpDatabase(file, copy);
    EXPECT_THAT(Sql("SELECT SiteSTAC||SiteName FROM Site ORDER BY SiteSTAC", copy),
                ElementsAre("abcThree", "ABDTwo", "kbtxUno"));
}

// As on a full disk: the older copy stays as it was, and nothing else is left beside it.
TEST_F(LocalStore, TheServerProgramsBackupThatCannotBeWrittenWholeLeavesTheOlderCopyAndNothingElse)
{
    AddNode(AddSite("AAA"), enOSP, "cable", 4000);
    const QString copy = Home.filePath("copy.db");
    const auto backUp = [&](bool full) {
        QProcess backup;
        if (full) {
            // The modifier runs in the child before the program is started. The file limit of 64
            // KB and the ignored signal both carry over into the program, and the test's own
            // process is left alone.
            backup.setChildProcessModifier([] {
                signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails, rather than ending the process
                const rlimit small{64 << 10, 64 << 10};
                setrlimit(RLIMIT_FSIZE, &small);
            });
        }
        backup.start(ProgramPath("ductora-server"), {"--database", Qs(DatabaseFile), "--backup", copy});
        EXPECT_TRUE(backup.waitForFinished(30'000));
        return backup.exitCode();
    };
    // A good copy with 4000 ports must exist first. The database then grows to 24,000, so the
    // final count tells whether the older copy was kept or overwritten.
    ASSERT_EQ(backUp(false), 0);
    AddNode(1, enOSP, "more", 20000);
    EXPECT_EQ(backUp(true), 1);

    // Hidden files are listed too, so that a temporary file left under a dotted name would be
    // noticed.
    EXPECT_THAT(QDir(Home.path()).entryList({"*copy*"}, QDir::Files | QDir::Hidden), ElementsAre("copy.db"));
    EXPECT_THAT(Sql("SELECT COUNT(*) FROM Port", copy.toStdString()), ElementsAre("4000"));
}

TEST_F(LocalStore, DeletingANodeReleasesThePortsPatchedToIt)
{
    const TID site = AddSite("AAA"), cable = AddNode(site, enOSP, "cable", 2);
    AddNode(site, enSYS, "system", 3);
    // The cable has ports 1 and 2, the system 3 to 5. Port 1 is patched to 3 with traffic 7, and 4
    // to 5 with traffic 8.
    Patch(1, 3, 7);
    Patch(4, 5, 8);
    // Port 2 now points at 4, while 4 points at 5. Deleting the cable must release only ports that
    // point back at it, so 4 and 5 keep their patch.
    Sql("UPDATE Port SET PatchedToID=4 WHERE ID=2");

    // A refused write on port 2 makes the deletion fail. Both nodes must then remain and port 3
    // must still point at 1, which gives 2|1: the deletion happens as a whole or not at all.
    RefuseWrites("Port", "ID=2");
    EXPECT_FALSE(NodeService->Delete(cable));
    EXPECT_THAT(Sql("SELECT COUNT(*), (SELECT PatchedToID FROM Port WHERE ID=3) FROM Node"), ElementsAre("2|1"));

    AllowWrites();
    ASSERT_OK(NodeService->Delete(cable));
    EXPECT_THAT(Sql("SELECT ID,PatchedToID,TrafficID FROM Port"), ElementsAre("3|0|0", "4|5|8", "5|4|8"));
}

TEST_F(LocalStore, OffersTheUsualNodeTypesAndThoseInUse)
{
    // ATN and OLT are in use and appear in the list, while the type of the enOSP node and the
    // empty type do not. The other names expected below are stored by no node here, so the service
    // adds them itself, and the whole list comes sorted.
    for (const auto& [kind, type] : {std::pair(enOSP, "OFSO"), {enIFC, "ATN"}, {enSYS, "OLT"}, {enSYS, ""}})
        Store(TOrmNode{.Node = kind, .NodeType = type});
    EXPECT_THAT(*NodeService->ListNodeTypes(),
                ElementsAre("ATN", "DWDM", "OLT", "Router", "SDH", "Splitter", "Switch"));
}

} // namespace
