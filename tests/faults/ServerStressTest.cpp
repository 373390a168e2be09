// The real ductora-server under several writers, and killed in mid-stream.

#include "model/PortPlan.h"
#include "platform/rest/HttpTransport.h"
#include "support/Programs.h"
#include "support/StoreTest.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <future>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a process has spent on a processor so far, in seconds.
double ProcessorSeconds(qint64 process)
{
    // Skips 13 fields to reach the 14th and 15th, the time in user mode and in the kernel, both in
    // clock ticks. At 100 ticks a second, 30 and 20 give 0.5. If the process is gone, nothing can
    // be read and the result is 0.
    std::ifstream stat(fmt::format("/proc/{}/stat", process));
    std::string field;
    for (int skipped = 0; skipped < 13 && stat >> field;) // the name, in parentheses, has no spaces here
        ++skipped;
    double user = 0, system = 0;
    stat >> user >> system;
    return (user + system) / double(sysconf(_SC_CLK_TCK));
}

// Writers and Batches share this default. A test that sends batches of another size has to pass
// that size to both, or whole batches count as broken ones.
constexpr size_t BatchSize = 200;

// Writers send batches from threads of their own while the test copies, stops or kills the server.
// Since the rows of a batch carry the same mark in Rack, counting rows by Rack afterwards tells
// whole batches from partly stored ones, and the marks can be compared with those that the writers
// saw acknowledged.
class ServerStress : public TStoreTest {
protected:
    ServerStress() { RecordStore.reset(); } // so that the server is the only one to have the database open

    // Sends batches, each marked with the writer's name and its number, until one fails. Gives those acknowledged.
    std::future<TTexts> StartWriter(const std::string& port, const std::string& name, int batches,
                                    size_t rows = BatchSize)
    {
        // The arguments are copied, since the caller's strings may be gone before the thread ends.
        // The fixture itself is used through this, so the thread must end first; the future that
        // std::async gives sees to that, as its destructor waits. The async policy starts the
        // writer at once and not at get().
        return std::async(std::launch::async, [=, this] {
            TRestClient client(CreateModel(), std::make_unique<THttpTransport>("127.0.0.1", port));
            TTexts acknowledged;
            for (int batch = 0; batch < batches; ++batch) {
                // For writer "a3" and batch 17 the mark is "a3.17". Marks must not recur within a
                // database, or two batches would be counted as one of double size.
                const std::string mark = fmt::format("{}.{}", name, batch);
                // A failed batch is left out of the list, though it may have been stored and just
                // its answer lost. The list thus says what must be there, not what else may be.
                if (!StorePorts(client, TPortPlan(rows, TPortWrite::Add({.Rack = mark}))))
                    break;
                acknowledged.push_back(mark);
                // Lets the test see progress while the writers run; the marks themselves can be
                // had from the future once a writer has ended.
                ++Acknowledged;
            }
            return acknowledged;
        });
    }

    TTexts Batches(const char* comparison, size_t rows = BatchSize, const std::string& file = {}) const
    {
        // With "=" this gives the marks of whole batches, with "<>" those that have too few or too
        // many rows. A batch of which nothing was stored shows up in neither.
        return Sql(fmt::format("SELECT Rack FROM Port GROUP BY Rack HAVING COUNT(*){}{}", comparison, rows), file);
    }

    // Runs ductora-server, which is to end at once with the exit code and to say `said` on stderr.
    static void ExpectRefused(const QStringList& arguments, const std::string& said, int exitCode = 1)
    {
        // Also serves for runs that must succeed: with exit code 0 and an empty text, which any
        // output contains. Port 0 lets the system choose a free port, so a server that starts
        // against expectation does not collide with one that is running.
        SCOPED_TRACE(arguments.join(' ').toStdString());
        QProcess refused;
        refused.start(ProgramPath("ductora-server"), arguments + QStringList{"--port", "0"});
        // A program still running after ten seconds has accepted its arguments. It is killed and
        // waited for, so that the process object does not go while its program runs.
        if (!refused.waitForFinished(10'000)) {
            ADD_FAILURE() << "it serves";
            refused.kill();
            refused.waitForFinished();
        }
        EXPECT_EQ(refused.exitCode(), exitCode);
        EXPECT_THAT(refused.readAllStandardError().toStdString(), HasSubstr(said));
    }

    std::atomic<int> Acknowledged = 0;
};

// Each of the eight writers sends 10 batches of 200 rows, so 80 whole batches, or 16,000 rows,
// must be there. Since get() waits for a writer to end, the counts are taken when no more batches
// are under way.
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

// The rounds share one database, so each server after the first has to recover what the killed one
// before it left. The round is part of the writers' names, which keeps the marks of different
// rounds apart.
TEST_F(ServerStress, AKillLeavesEveryAcknowledgedBatchAndNoPartOfAnother)
{
    for (int round = 1; round <= 5; ++round) {
        TServerProcess server(DatabaseFile);
        Acknowledged = 0;
        std::array writers = {StartWriter(server.Port, fmt::format("a{}", round), 2000),
                              StartWriter(server.Port, fmt::format("b{}", round), 2000)};
        // Waits for 3 batches in the first round and 15 in the fifth, so the kill meets logs of
        // different length. The 2000 batches of a writer are far more than that, so that it is
        // still sending when the kill comes.
        EXPECT_TRUE(QTest::qWaitFor([&] { return Acknowledged >= 3 * round; }, 120'000));
        server.Process.kill();
        server.Process.waitForFinished();

        const TTexts whole = Batches("=");
        // A subset and not an equal list: a batch may have been committed just before the kill
        // without its answer getting out. The reverse, an acknowledged batch that is missing, is a
        // loss.
        for (auto& writer : writers)
            EXPECT_THAT(writer.get(), testing::IsSubsetOf(whole));
        EXPECT_THAT(Batches("<>"), IsEmpty());
        EXPECT_THAT(Sql("PRAGMA integrity_check"), ElementsAre("ok"));
    }
}

// Unlike a kill, a termination lets the server finish. A batch is then either stored and
// acknowledged or neither, so the two lists must be equal and not merely one within the other.
TEST_F(ServerStress, ATerminationAnswersEveryWriteThatItBegan)
{
    constexpr size_t Rows = 20'000; // so that the stop mostly comes while both writers' batches are under way
    TTexts acknowledged;
    for (int round = 1; round <= 8; ++round) {
        TServerProcess server(DatabaseFile);
        Acknowledged = 0;
        std::array writers = {StartWriter(server.Port, fmt::format("a{}", round), 100, Rows),
                              StartWriter(server.Port, fmt::format("b{}", round), 100, Rows)};
        EXPECT_TRUE(QTest::qWaitFor([&] { return Acknowledged >= 2; }, 120'000));
        // Gives 53, 106, 159, 212, 265, 318, 371 and, for 424 % 400, 24 milliseconds.
        QTest::qWait(round * 53 % 400); // at another moment of the batches each time
        server.Process.terminate();
        EXPECT_TRUE(server.Process.waitForFinished(30'000));
        EXPECT_EQ(server.Process.exitCode(), 0);
        for (auto& writer : writers)
            std::ranges::copy(writer.get(), std::back_inserter(acknowledged));
        // The list is not cleared between rounds, since the database keeps the batches of the
        // earlier ones too. The order is left open because the writers run side by side.
        EXPECT_THAT(Batches("=", Rows), testing::UnorderedElementsAreArray(acknowledged)) << "round " << round;
        EXPECT_THAT(Batches("<>", Rows), IsEmpty());
    }
}

// The writers could send 8000 batches in all, 8 times 1000. That is the bound which shows further
// down that they were still at work when a copy was finished.
TEST_F(ServerStress, BacksUpBesideSteadyWritersAWholeCopyForItsOwnerOnly)
{
    TServerProcess server(DatabaseFile);
    std::vector<std::future<TTexts>> writers(8);
    for (size_t writer = 0; writer < writers.size(); ++writer)
        writers[writer] = StartWriter(server.Port, std::to_string(writer), 1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Acknowledged >= 100; }, 60'000));

    const QString copy = Home.filePath("copy.db");
    // Gives the exit code and what was said on stderr, so that a successful run can be held to
    // saying nothing.
    const auto backUp = [&](const QString& target) {
        QProcess backup;
        backup.start(ProgramPath("ductora-server"),
                     {"--database", QString::fromStdString(DatabaseFile), "--backup", target});
        EXPECT_TRUE(backup.waitForFinished(30'000));
        return std::pair(backup.exitCode(), QString(backup.readAllStandardError()).trimmed());
    };
    for (int time = 0; time < 2; ++time) { // the second replaces the first
        // Read before the copy starts: batches acknowledged by then must be in it, while later
        // ones may or may not be. Hence the copy is held to at least this number of whole batches.
        const int before = Acknowledged;
        EXPECT_EQ(backUp(copy), std::pair(0, QString()));
        EXPECT_LT(Acknowledged, 8000) << "the writers ended before the copy did";
        // Qt reports the rights of the owner and, separately, those of the current user, who is
        // the owner here. Together the four flags mean mode 0600.
        EXPECT_EQ(QFile::permissions(copy), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        EXPECT_THAT(Sql("PRAGMA integrity_check", copy.toStdString()), ElementsAre("ok"));
        EXPECT_GE(Batches("=", BatchSize, copy.toStdString()).size(), size_t(before));
        EXPECT_THAT(Batches("<>", BatchSize, copy.toStdString()), IsEmpty());
    }
    // Hidden files are listed too, since a backup writes its part under a name with a leading dot.
    // Neither such a part nor a log of the copy may be left.
    EXPECT_THAT(QDir(Home.path()).entryList({"*copy*"}, QDir::Files | QDir::Hidden), ElementsAre("copy.db"));

    EXPECT_EQ(backUp(QString::fromStdString(DatabaseFile)).first, 1);
    EXPECT_EQ(backUp(Home.filePath("missing/copy.db")).first, 1);
    server.Process.terminate(); // which ends the writers
    // The lists of marks are not needed here, so it is enough to wait for the threads to end.
    for (auto& writer : writers)
        writer.wait();
}

// Three servers share one database under three names and keep writing throughout. Meanwhile
// further runs are started with names that lead to files in use or to no regular file, and each
// must end with the right message. The files in use must come through unchanged, which the checks
// after the kills confirm.
TEST_F(ServerStress, TakesNoFileThatADatabaseUsesForAnotherDatabaseOrForACopy)
{
    TServerProcess server(DatabaseFile);
    std::future<TTexts> writer = StartWriter(server.Port, "a", 100'000);
    // Under another spelling of the same name, a second server shares the first one's log, and so does a third that
    // serves it through a symlink, since SQLite keeps the log beside the file that the link leads to.
    TServerProcess second(Home.filePath("./elsewhere/../records.db").toStdString());
    std::future<TTexts> secondWriter = StartWriter(second.Port, "b", 100'000);
    const QString served = Home.filePath("served.db");
    ASSERT_TRUE(QFile::link(QString::fromStdString(DatabaseFile), served));
    TServerProcess third(served.toStdString());
    std::future<TTexts> thirdWriter = StartWriter(third.Port, "c", 100'000);
    // Ten batches make sure that the log exists and holds rows before links to it are made. The
    // copies further down are measured against the same number.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Acknowledged >= 10; }, 60'000));

    const QString database = QString::fromStdString(DatabaseFile), log = database + "-wal";
    const QString toTheLog = Home.filePath("link"), sameAsTheLog = Home.filePath("hard");
    const QString sameAsTheDatabase = Home.filePath("hard.db"), toTheDatabase = Home.filePath("link.db");
    const QString olderCopy = Home.filePath("copy.db"), madeAnew = Home.filePath("new.db-journal");
    const QString other = Home.filePath("other.db");
    // QFile::link makes symbolic links, whose target can be followed to the real name. The hard
    // links below are names of equal standing, so comparing paths does not show that they are the
    // same file.
    ASSERT_TRUE(QFile::link(log, toTheLog) && QFile::link(database, toTheDatabase));
    std::filesystem::create_hard_link(log.toStdString(), sameAsTheLog.toStdString());
    std::filesystem::create_hard_link(DatabaseFile, sameAsTheDatabase.toStdString());
    // Opening for writing creates both files, and they are closed again at once. They stay empty,
    // so a size of 0 at the end shows that the copy was not replaced.
    ASSERT_TRUE(QFile(olderCopy).open(QIODevice::WriteOnly) && QFile(olderCopy + "-wal").open(QIODevice::WriteOnly));
    BackUpDatabase(DatabaseFile, other.toStdString());
    const QString twin = Home.filePath("twin.db"), fifo = Home.filePath("fifo.db"), folder = Home.filePath("folder.db");
    // Through this name a server would find the right database and the right log, but would set up
    // shared memory of its own beside them, and so not see the locks of the servers already
    // running.
    std::filesystem::create_hard_link(DatabaseFile, twin.toStdString()); // and its log, but not its shared memory
    std::filesystem::create_hard_link(log.toStdString(), twin.toStdString() + "-wal");
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(folder));
    // As a tool that copies it might lock it.
    const QString locked = Home.filePath("locked.db");
    BackUpDatabase(DatabaseFile, locked.toStdString());
    // An exclusive flock needs no right to write. It lasts as long as the descriptor is open, and
    // the guard closes that even if an ASSERT leaves the test early.
    const int lock = open(locked.toLocal8Bit(), O_RDONLY);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    const auto unlock = qScopeGuard([&] { close(lock); });

    const std::string beside = "that SQLite keeps beside the database " + DatabaseFile;
    const std::string inUse = " is in use under another name, as a database or as the log of one";
    // Each text is a part of what is expected on stderr, often with the end of the path in front,
    // to show which of the given names is meant. The journal's name is refused although no such
    // file exists: the name alone decides.
    const std::pair<QStringList, std::string> cases[] = {
        {{"--database", log}, "is not a database but the log " + beside},
        {{"--database", log + "/"}, "is not a database but the log " + beside},
        {{"--database", toTheLog}, "link is not a database but the log " + beside},
        {{"--database", sameAsTheLog}, sameAsTheLog.toStdString() + inUse},
        {{"--database", sameAsTheDatabase}, sameAsTheDatabase.toStdString() + inUse},
        {{"--database", sameAsTheDatabase, "--backup", Home.filePath("copy2.db")},
         sameAsTheDatabase.toStdString() + inUse},
        {{"--database", madeAnew}, "new.db-journal is not a database but the journal that SQLite keeps beside"},
        {{"--database", other, "--backup", toTheDatabase}, "link.db is in use, as a database or as the log of one"},
        {{"--database", database, "--backup", log}, "is not a database but the log " + beside},
        {{"--database", database, "--backup", database + "-shm"}, "is not a database but the shared memory " + beside},
        {{"--database", database, "--backup", sameAsTheLog},
         "hard is the log of the database, " + DatabaseFile + "-wal"},
        {{"--database", database, "--backup", olderCopy},
         "copy.db is a database in use, or one whose log was left behind: " + olderCopy.toStdString() + "-wal lies"},
        {{"--database", twin},
         twin.toStdString() + " is in use, but " + twin.toStdString() +
             "-shm is not the shared "
             "memory that it is in use with"},
        {{"--database", fifo}, fifo.toStdString() + " is a FIFO, not a file that can hold a database"},
        {{"--database", database, "--backup", fifo}, fifo.toStdString() + " is a FIFO, not a file that can hold"},
        {{"--database", "/dev/null"}, "/dev/null is a device, not a file that can hold a database"},
        {{"--database", database, "--backup", "/dev/null"}, "/dev/null is a device, not a file that can hold"},
        {{"--database", folder}, folder.toStdString() + " is a folder, not a file that can hold a database"},
        {{"--database", database, "--backup", folder}, folder.toStdString() + " is a folder, not a file that can hold"},
        {{"--database", locked},
         locked.toStdString() + " is locked by another program, which may be copying or "
                                "changing it"},
    };
    for (const auto& [arguments, said] : cases)
        ExpectRefused(arguments, said);
    // A copy from either name of a database served through a symlink holds what the log does.
    for (const QString& from : {served, database}) {
        const QString copy = Home.filePath("copy of " + QFileInfo(from).fileName());
        // Not a refusal: the run must end with 0, and the empty text leaves open what it says.
        ExpectRefused({"--database", from, "--backup", copy}, "", 0);
        EXPECT_THAT(Sql("PRAGMA integrity_check", copy.toStdString()), ElementsAre("ok"));
        EXPECT_GE(Batches("=", BatchSize, copy.toStdString()).size(), 10u);
    }
    // Compares the files and not their names: had a backup put a new file in place of the log, the
    // hard link would still lead to the old one.
    EXPECT_TRUE(std::filesystem::equivalent(log.toStdString(), sameAsTheLog.toStdString())) << "the log was replaced";
    EXPECT_TRUE(std::filesystem::is_symlink(toTheDatabase.toStdString())) << "the link was replaced";
    EXPECT_EQ(QFile(olderCopy).size(), 0);
    EXPECT_FALSE(QFile::exists(madeAnew) || QFile::exists(Home.filePath("new.db")));

    // The writers have far more batches to send than the test waits for. They end when their
    // server is gone and the next batch fails, so the kills must come before get().
    for (TServerProcess* killed : {&server, &second, &third}) {
        killed->Process.kill();
        killed->Process.waitForFinished();
    }
    TTexts acknowledged = writer.get();
    for (std::future<TTexts>* also : {&secondWriter, &thirdWriter})
        std::ranges::copy(also->get(), std::back_inserter(acknowledged));
    EXPECT_THAT(acknowledged, testing::IsSubsetOf(Batches("=")));
    EXPECT_THAT(Batches("<>"), IsEmpty());
    EXPECT_THAT(Sql("PRAGMA integrity_check"), ElementsAre("ok"));

    // A database whose files are renamed, removed or replaced while it is served. A second server under the name that
    // reaches them now would keep a log or shared memory of its own for it, or take the log for another database.
    const auto rename = [](const QString& from, const QString& to) { ASSERT_TRUE(QFile::rename(from, to)); };
    // An ASSERT in here leaves just the lambda, but still marks the test as failed.
    const auto remove = [](const QString& file) { ASSERT_TRUE(QFile::remove(file)); };
    const QString own = Home.filePath("own.db"), moved = Home.filePath("moved.db");
    const std::string ownLog = own.toStdString() + "-wal";
    const std::string shmApart = " is not the shared memory that it is in use with";
    // Change also names the writer, so it becomes part of the marks. Started is the name given to
    // the second server. Kept stays empty for the last two changes, where the database file is
    // deleted or replaced and the rows can no longer be reached under a name.
    const struct {
        const char* Change;
        std::function<void()> Make;
        QString Started;
        std::string Said;
        QString Kept; // where the acknowledged rows are
    } changes[] = {
        {"both renamed", [&] { rename(own, moved), rename(own + "-wal", moved + "-wal"); }, moved, shmApart, moved},
        {"shared memory removed", [&] { remove(own + "-shm"); }, own, shmApart, own},
        {"deleted", [&] { remove(own); }, own, " does not exist, but " + ownLog + ", the log that SQLite kept beside"},
        {"replaced", [&] { remove(own), QFile::copy(other, own); }, own,
         ownLog + " is the log of a database in use, but " + own.toStdString() + " is not that database"},
    };
    for (const auto& [change, make, started, said, kept] : changes) {
        SCOPED_TRACE(change);
        TServerProcess owner(own.toStdString());
        // The counter runs on through the whole test, so five new batches are measured from its
        // present value.
        const int before = Acknowledged;
        std::future<TTexts> ownWriter = StartWriter(owner.Port, change, 100'000);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Acknowledged >= before + 5; }, 60'000));
        // Done while the owner serves: its open files stay usable to it under Linux, whatever
        // happens to their names.
        make();
        ExpectRefused({"--database", started}, said);
        // Opening a database that does not exist can leave an empty file behind. A refused server
        // must not do so, neither after the renaming nor after the deletion.
        EXPECT_FALSE(QFile::exists(own) && QFileInfo(own).size() == 0) << "a database was made";
        owner.Process.kill();
        owner.Process.waitForFinished();
        const TTexts ownAcknowledged = ownWriter.get();
        if (!kept.isEmpty()) {
            EXPECT_THAT(ownAcknowledged, testing::IsSubsetOf(Batches("=", BatchSize, kept.toStdString())));
            EXPECT_THAT(Sql("PRAGMA integrity_check", kept.toStdString()), ElementsAre("ok"));
        }
        // The next round needs a fresh start: a log left beside a missing database would get its
        // server refused, as in the case "deleted". Names that do not exist are passed over.
        for (const QString& file : {own, own + "-wal", own + "-shm", moved, moved + "-wal"})
            QFile::remove(file);
    }
}

// strace fails the system's calls as a file system or a kill would.
TEST_F(ServerStress, WarnsWhereFilesCannotBeLockedAndABackupRemovesThePartThatACutOffOneLeft)
{
    if (QStandardPaths::findExecutable("strace").isEmpty())
        GTEST_SKIP() << "strace is not installed";
    const QString database = QString::fromStdString(DatabaseFile), copy = Home.filePath("copy.db");
    QProcess server;
    // Each flock of the server fails with ENOLCK, as on a file system without locks. The server is
    // expected to warn and still to serve.
    server.start("strace", {"-f", "-qq", "-o", "/dev/null", "-e", "trace=flock", "-e", "inject=flock:error=ENOLCK",
                            ProgramPath("ductora-server"), "--database", database, "--port", "0"});
    ASSERT_TRUE(server.waitForReadyRead(30'000)) << server.readAllStandardError().toStdString();
    EXPECT_THAT(
        server.readAllStandardError().toStdString(),
        HasSubstr("the system cannot lock " + DatabaseFile + ", so whether another server uses it cannot be told"));
    // The port is what follows the last colon of the first line on stdout. It has to be read from
    // there, since port 0 left the choice to the system.
    const std::string port = server.readLine().trimmed().split(':').last().toStdString();
    EXPECT_EQ(StartWriter(port, "a", 3).get().size(), 3u);
    const auto traced = server.processId();
    // The process started here is strace, and the server is its child. Linux lists the children by
    // thread; the main thread has the number of the process, hence the same number twice.
    std::ifstream children(fmt::format("/proc/{}/task/{}/children", traced, traced));
    int serverProcess = 0;
    ASSERT_TRUE(children >> serverProcess);
    kill(serverProcess, SIGTERM); // strace would only let go of it
    EXPECT_TRUE(server.waitForFinished(30'000));

    QProcess cutOff;
    // The kill comes with the first fsync, when the part has been made but not yet renamed to
    // copy.db.
    cutOff.start("strace", {"-f", "-qq", "-o", "/dev/null", "-e", "trace=fsync", "-e", "inject=fsync:signal=KILL",
                            ProgramPath("ductora-server"), "--database", database, "--backup", copy});
    ASSERT_TRUE(cutOff.waitForFinished(30'000));
    const QStringList left = QDir(Home.path()).entryList({".copy.db.*"}, QDir::Files | QDir::Hidden);
    ASSERT_THAT(left, testing::SizeIs(1)) << "a backup cut off leaves its part";
    QProcess backup;
    backup.start(ProgramPath("ductora-server"), {"--database", database, "--backup", copy});
    ASSERT_TRUE(backup.waitForFinished(30'000));
    // The next backup to the same target has to succeed in spite of the part left there and clear
    // it away, so that just copy.db remains.
    EXPECT_EQ(backup.exitCode(), 0) << backup.readAllStandardError().toStdString();
    EXPECT_THAT(QDir(Home.path()).entryList({"*copy*"}, QDir::Files | QDir::Hidden), ElementsAre("copy.db"));
    EXPECT_THAT(Batches("=", BatchSize, copy.toStdString()), testing::SizeIs(3));
}

TEST_F(ServerStress, StopsAtOnceWhileAReadRuns)
{
    TServerProcess server(DatabaseFile);
    // Starting up has already cost processor time, so the wait below looks at the increase.
    const double started = ProcessorSeconds(server.Process.processId());
    // The recursion has no end, so the read cannot finish by itself: the server has to break it
    // off. It runs in a thread because Exchange waits for the answer.
    auto read = std::async(std::launch::async, [&] {
        return THttpTransport("127.0.0.1", server.Port)
            .Exchange({"GET", "/root",
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n) SELECT COUNT(*) FROM n"});
    });
    // Another 0.2 seconds of processor time show that the query is being worked on. Having sent it
    // would not prove that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ProcessorSeconds(server.Process.processId()) > started + 0.2; }, 10'000));
    server.Process.terminate();
    EXPECT_TRUE(server.Process.waitForFinished(1000));
    EXPECT_EQ(server.Process.exitCode(), 0);
    const auto answer = read.get();
    ASSERT_OK(answer);
    // The client gets a proper answer and not a broken connection, so the server must send it
    // after breaking off the read and before it exits.
    EXPECT_EQ(answer->Status, 503);
    EXPECT_THAT(answer->Body, HasSubstr("The server is stopping. Send the request again once it is back."));
}

} // namespace
