// The built programs, run as a user runs them.

#include "support/Programs.h"
#include "model/uConfig.h"
#include "model/uGlobals.h"
#include "platform/base/Files.h"
#include "support/StoreTest.h"

#include <QDir>

namespace {

// Starts the built programs as separate processes on the fixture's folders. Settings pass between
// test and program through files: the test saves before a run and calls LoadSettings to see what
// the run changed.
class Programs : public TStoreTest {
protected:
    // Gives what it printed.
    static std::string Run(const QString& program, const QStringList& arguments = {}, int exitCode = 0)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Without these variables the child finds no display, even when the tests run on a
        // desktop. The tests for the missing display rely on it, and xvfb-run sets its own.
        for (const char* name :
             {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE"})
            environment.remove(name);
        // Keeps system messages in English, so that a text such as "File too large" can be
        // compared.
        environment.insert("LC_ALL", "C.UTF-8");
        QProcess process;
        process.setProcessEnvironment(environment);
        // Errors and normal output arrive in one string, so a test need not know which channel a
        // message took.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        // The limit is ten minutes. A program that cannot be started also fails here.
        EXPECT_TRUE(process.waitForFinished(600'000));
        const std::string output = process.readAll().toStdString();
        // An exit code means something after a normal exit alone, so a crash is reported
        // separately, along with the output.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << output;
        EXPECT_EQ(process.exitCode(), exitCode) << output;
        return output;
    }
};

TEST_F(Programs, SetUpMakesAnAdministratorAndASampleSiteOnce)
{
    const std::string said = Run(ProgramPath("ductora-setup"));
    LoadSettings();
    // The program made its own database, so DatabaseFile must follow before the queries below.
    DatabaseFile = Installation->LocalDatabase;
    ASSERT_GE(Installation->InitialPassword.size(), 12u);
    // The output has to lead to the file that holds the password without printing the password
    // itself.
    EXPECT_THAT(said, testing::AllOf(HasSubstr("Installation.json"), Not(HasSubstr(Installation->InitialPassword))));

    // The last column is 1 when there is at least one port, which tells the sample site from an
    // empty database.
    const std::string contents = "SELECT UName, URole, UPass, (SELECT COUNT(*)>0 FROM Port) FROM Users";
    const std::string admin = "admin|Admin|" + PasswordDigest(Installation->InitialPassword);
    EXPECT_THAT(Sql(contents), ElementsAre(admin + "|1"));
    // The database already exists, so even --empty must leave the sample site in it and the
    // admin's password as it was.
    Run(ProgramPath("ductora-setup"), {"--empty"});
    EXPECT_THAT(Sql(contents), ElementsAre(admin + "|1"));

    // The exchange hands over the old path for deletion and blanks the setting in one step. With
    // the blank saved, the next run makes a new database. The initial password stays in the file,
    // so the admin's digest is the same while the port column turns to 0.
    QFile::remove(Qs(std::exchange(Installation->LocalDatabase, "")));
    ASSERT_OK(Installation->Save());
    Run(ProgramPath("ductora-setup"), {"--empty"});
    EXPECT_THAT(Sql(contents), ElementsAre(admin + "|0"));
}

TEST_F(Programs, SetUpWithANamedServerMakesNothingAndSaysWhereTheInitialPasswordComesFrom)
{
    Config->Server = "records.example.net";
    ASSERT_OK(Config->Save());
    const std::string said = Run(ProgramPath("ductora-setup"));
    EXPECT_THAT(said, HasSubstr("names the record server records.example.net:12121, so no local database was made"));
    EXPECT_THAT(said, HasSubstr("No initial password is set, so users cannot be added or reset here. To allow it, set "
                                "\"InitialPassword\" in " +
                                Installation->FilePath().toStdString()));
    // With a named server neither the settings file nor a local database may appear.
    EXPECT_FALSE(QFile::exists(Installation->FilePath()) || QFile::exists(SettingsFolder + "../Records.db"));

    // Once a password is set, the hint on how to set one gives way to a statement that it will be
    // used.
    Installation->InitialPassword = "welcome";
    ASSERT_OK(Installation->Save());
    EXPECT_THAT(Run(ProgramPath("ductora-setup")), HasSubstr("Users added or reset here get the initial password of"));
}

TEST_F(Programs, SetUpFailsWhileTheNamedLocalDatabaseIsNoFileAndMakesNone)
{
    // This is a relative name, so messages are compared with the path that LocalDatabasePath makes
    // of it.
    Installation->LocalDatabase = "Records.db";
    ASSERT_OK(Installation->Save());
    const std::string named = Installation->FilePath().toStdString() + " names the local database " +
                              Installation->LocalDatabasePath().toStdString();
    EXPECT_THAT(Run(ProgramPath("ductora-setup"), {}, 1),
                HasSubstr(named + ", which does not exist. Correct \"LocalDatabase\" there"));
    // A folder at that path exists but is no file, which must give a different message from a
    // missing one.
    ASSERT_TRUE(QDir().mkpath(Installation->LocalDatabasePath()));
    EXPECT_THAT(Run(ProgramPath("ductora-setup"), {}, 1), HasSubstr(named + ", which is not a file."));
    // The wrong setting must not be passed over by making a database in the usual place.
    EXPECT_FALSE(QFile::exists(SettingsFolder + "../Records.db"));

    ASSERT_TRUE(QDir(Installation->LocalDatabasePath()).removeRecursively());
    // Even an empty file counts as the named database here: set-up succeeds and leaves it alone.
    ASSERT_OK(WriteWholeFile(Installation->LocalDatabasePath(), ""));
    EXPECT_THAT(Run(ProgramPath("ductora-setup")), HasSubstr(named + ", so no other was made."));
}

// SQLite would replay a log that a crash left into a database made beside it, and the result would be damaged.
TEST_F(Programs, NoProgramMakesADatabaseBesideALogThatIsLeftButEachSaysWhatToDo)
{
    // Messages show the path without "..", so it is cleaned before it is compared.
    const QString file = QDir::cleanPath(SettingsFolder + "../Records.db");
    for (const auto& [suffix, kind] : {std::pair("-wal", "log"), {"-shm", "shared memory"}}) {
        const QString left = file + suffix;
        SCOPED_TRACE(suffix);
        ASSERT_OK(WriteWholeFile(left, "left by a crash"));
        const std::string said = file.toStdString() + " does not exist, but " + left.toStdString() + ", the " + kind +
                                 " that SQLite kept beside it, is left";
        const std::string whatToDo = "Put the database back beside it or, where that database is gone for good, move " +
                                     left.toStdString() + " away.";
        EXPECT_THAT(Run(ProgramPath("ductora-setup"), {"--empty"}, 1),
                    testing::AllOf(HasSubstr(said), HasSubstr(whatToDo)));
        // Port 0 would let the system choose a free port, so a port in use cannot be the cause of
        // the failure.
        EXPECT_THAT(Run(ProgramPath("ductora-server"), {"--database", file, "--port", "0"}, 1), HasSubstr(said));

        // The third way in is the client's own connection, which finds the file through the saved
        // setting.
        Installation->LocalDatabase = file.toStdString();
        ASSERT_OK(Installation->Save());
        const TStatus connected = ConnectToServer();
        ASSERT_FALSE(connected);
        EXPECT_THAT(connected.Failure().Message, HasSubstr(said));
        EXPECT_FALSE(QFile::exists(file));
        // The leftover may hold the last changes to the database, so its bytes must be unchanged
        // after three refusals.
        EXPECT_EQ(ReadWholeFile(left), "left by a crash");
        // Both files go before the second pass. A remaining setting would make set-up complain
        // about the named database instead of the leftover beside the usual one.
        QFile::remove(left);
        QFile::remove(Installation->FilePath());
    }
}

TEST_F(Programs, SetUpOnAFullDiskNamesTheFileAndTheSystemsReasonAndLeavesNothing)
{
    // A file may not grow beyond 100 KB, and the signal that would end the program at that is ignored.
    const std::string said =
        Run("bash", {"-c", "trap '' XFSZ; ulimit -f 100; exec \"$0\"", ProgramPath("ductora-setup")}, 1);
    // This is the folder above the settings, where the database would be made.
    const QString folder = QDir::cleanPath(SettingsFolder + "..");
    // The name ends in ".new" because the database is built under that name, so a failure halfway
    // leaves no Records.db.
    EXPECT_THAT(said, HasSubstr("The local database " + folder.toStdString() + "/Records.db.new"));
    EXPECT_THAT(said, HasSubstr(": File too large"));
    EXPECT_THAT(said, Not(HasSubstr("record server")));
    // Files and folders are both listed, so a partly written Records.db.new would show up here.
    EXPECT_THAT(QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
                ElementsAre("Cache", "Settings"));
}

TEST_F(Programs, SetUpStopsAtATypoAndWritesNothing)
{
    // The first text lacks a comma between its entries. The second is well-formed JSON, but its
    // key is refused all the same.
    for (const auto& [file, json] :
         {std::pair(Installation->FilePath(), R"({"UpdateLocation": "" "InitialPassword": "only copy"})"),
          {Config->FilePath(), R"({"server": "records"})"}}) {
        ASSERT_OK(WriteWholeFile(file, json));
        EXPECT_THAT(Run(ProgramPath("ductora-setup"), {}, 1),
                    HasSubstr(file.toStdString() + " cannot be read: line 1"));
        // A faulty file may hold the only copy of a password, so it must not be rewritten with
        // defaults.
        EXPECT_EQ(ReadWholeFile(file), json);
        // The first faulty file has to go, or the second pass would stop at it again.
        QFile::remove(file);
        EXPECT_FALSE(QFile::exists(Installation->FilePath()) || QFile::exists(SettingsFolder + "../Records.db"));
    }
}

TEST_F(Programs, AnInstalledCopySetsItselfUpAsTheReadmeSays)
{
    const QString prefix = Home.filePath("prefix");
    // Installs from the build folder into a prefix inside the test's home, so the programs run
    // from there and not from the build.
    Run("cmake", {"--install", ProgramPath(".."), "--prefix", prefix});
    const std::string said = Run(prefix + "/bin/ductora-setup", {"--empty"});
    LoadSettings();
    EXPECT_THAT(said, HasSubstr("Made the local database " + Installation->LocalDatabase));
    DatabaseFile = Installation->LocalDatabase;
    EXPECT_THAT(Sql("SELECT UName FROM Users"), ElementsAre("admin"));
    EXPECT_THAT(Run(prefix + "/bin/ductora", {}, 1), HasSubstr("needs a graphical display"));
    EXPECT_TRUE(QFile::exists(prefix + "/bin/ductora-server"));
    EXPECT_TRUE(QFile::exists(prefix + "/share/applications/ductora.desktop"));
}

TEST_F(Programs, TheClientSaysWhenThereIsNoDisplay)
{
    EXPECT_THAT(Run(ProgramPath("ductora"), {}, 1), HasSubstr("needs a graphical display"));
}

TEST_F(Programs, TheClientLogsInPicksASiteAndSavesItsSettings)
{
    AddUser("ann", "User", "secret");
    AddNode(AddSite("AAA"), enOSP, "cable", 2);
    // The server works on the fixture's database, so what the client changes can be queried
    // afterwards. It stays up until the end of the test.
    const TServerProcess server(DatabaseFile);
    Config->Server = "127.0.0.1";
    Config->Port = server.Port;
    ASSERT_OK(Config->Save());

    // The client gets a virtual screen of its own. The option -a picks a free display number, so
    // that runs side by side do not collide.
    Run("xvfb-run",
        {"-a", "-s", "-screen 0 1400x900x24", "bash", SourcePath("tests/data/short_visit.sh"), ProgramPath("ductora")});

    // The client saved its settings in another process, so the copy in memory is out of date until
    // it is read again.
    LoadSettings();
    EXPECT_EQ(Config->LastUser, "ann");
    EXPECT_THAT(Sql("SELECT LoginCount FROM Users"), ElementsAre("1"));
    for (const char* list : {"vstOSPNodes", "vstOSPPorts"})
        EXPECT_TRUE(ReadWholeFile(SettingsFolder + list + ".dat")) << list;
}

TEST_F(Programs, TheBenchmarkRuns)
{
    // The labels are checked and the times are not, since those depend on the machine.
    EXPECT_THAT(Run(ProgramPath("ductora-bench"), {"--ports", "1000"}),
                testing::AllOf(HasSubstr("reference_ms "), HasSubstr("refresh_ms "), HasSubstr("exported_mb "),
                               HasSubstr("edit_loaded_ms ")));
}

} // namespace
