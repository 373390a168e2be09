// The real ductora-server under several writers, and killed in mid-stream.

#include "model/PortPlan.h"
#include "platform/rest/HttpTransport.h"
#include "support/Programs.h"
#include "support/StoreTest.h"

#include <QTest>

#include <fstream>
#include <future>

#include <unistd.h>

namespace {

// What a process has spent on a processor so far, in seconds.
double ProcessorSeconds(qint64 process)
{
    std::ifstream stat(fmt::format("/proc/{}/stat", process));
    std::string field;
    for (int skipped = 0; skipped < 13 && stat >> field;) // the name, in parentheses, has no spaces here
        ++skipped;
    double user = 0, system = 0;
    stat >> user >> system;
    return (user + system) / double(sysconf(_SC_CLK_TCK));
}

constexpr size_t BatchSize = 200;

class ServerStress : public TStoreTest {
protected:
    ServerStress() { RecordStore.reset(); } // so that the server is the only one to have the database open

    // Sends batches, each marked with the writer's name and its number, until one fails. Gives those acknowledged.
    std::future<TTexts> StartWriter(const std::string& port, const std::string& name, int batches)
    {
        return std::async(std::launch::async, [=, this] {
            TRestClient client(CreateModel(), std::make_unique<THttpTransport>("127.0.0.1", port));
            TTexts acknowledged;
            for (int batch = 0; batch < batches; ++batch) {
                const std::string mark = fmt::format("{}.{}", name, batch);
                if (!StorePorts(client, TPortPlan(BatchSize, TPortWrite::Add({.Rack = mark}))))
                    break;
                acknowledged.push_back(mark);
                ++Acknowledged;
            }
            return acknowledged;
        });
    }

    TTexts Batches(const char* comparison) const
    {
        return Sql(fmt::format("SELECT Rack FROM Port GROUP BY Rack HAVING COUNT(*){}{}", comparison, BatchSize));
    }

    std::atomic<int> Acknowledged = 0;
};

TEST_F(ServerStress, EightWritersLoseNothing)
{
    const TServerProcess server(DatabaseFile);
    std::vector<std::future<TTexts>> writers(8);
    for (size_t writer = 0; writer < writers.size(); ++writer)
        writers[writer] = StartWriter(server.Port, std::to_string(writer), 10);
    for (auto& writer : writers)
        EXPECT_EQ(writer.get().size(), 10u);
    EXPECT_EQ(Batches("=").size(), 80u);
    EXPECT_THAT(Batches("<>"), IsEmpty());
}

TEST_F(ServerStress, AKillLeavesEveryAcknowledgedBatchAndNoPartOfAnother)
{
    for (int round = 1; round <= 5; ++round) {
        TServerProcess server(DatabaseFile);
        Acknowledged = 0;
        std::array writers = {StartWriter(server.Port, fmt::format("a{}", round), 2000),
                              StartWriter(server.Port, fmt::format("b{}", round), 2000)};
        EXPECT_TRUE(QTest::qWaitFor([&] { return Acknowledged >= 3 * round; }, 120'000));
        server.Process.kill();
        server.Process.waitForFinished();

        const TTexts whole = Batches("=");
        for (auto& writer : writers)
            EXPECT_THAT(writer.get(), testing::IsSubsetOf(whole));
        EXPECT_THAT(Batches("<>"), IsEmpty());
        EXPECT_THAT(Sql("PRAGMA integrity_check"), ElementsAre("ok"));
    }
}

TEST_F(ServerStress, StopsAtOnceWhileAReadRuns)
{
    TServerProcess server(DatabaseFile);
    const double started = ProcessorSeconds(server.Process.processId());
    auto read = std::async(std::launch::async, [&] {
        return THttpTransport("127.0.0.1", server.Port)
            .Exchange({"GET", "/root",
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n) SELECT COUNT(*) FROM n"});
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ProcessorSeconds(server.Process.processId()) > started + 0.2; }, 10'000));
    server.Process.terminate();
    EXPECT_TRUE(server.Process.waitForFinished(1000));
    EXPECT_EQ(server.Process.exitCode(), 0);
    const auto answer = read.get();
    EXPECT_TRUE(!answer || answer->Status == 400);
}

} // namespace
