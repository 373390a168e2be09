/*
 * Checks how two settings files are read, saved and used to choose between a server and a local
 * store. The tests write Config.json or Installation.json, call LoadSettings to bring the global
 * objects Config and Installation up to date, and then look at what Save and ConnectToServer make
 * of them. A file written without that call leaves the objects as they were, which one test uses
 * on purpose. The rule behind most cases is that a file not read to its end is neither overwritten
 * nor used to connect.
 */
#include "model/uConfig.h"
#include "model/uGlobals.h"
#include "platform/base/Files.h"
#include "support/Programs.h"
#include "support/StoreTest.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Settings = TStoreTest;

// A minimal list with a layout. LayoutName gives the file's name, here vstPatch.dat, and Loaded
// shows whether a header got as far as LoadHeader.
struct TLayout : ILayoutOwner {
    QString LayoutName() const override { return "vstPatch"; }
    QByteArray SaveHeader() const override { return "columns"; }
    void LoadHeader(const QByteArray&) override { Loaded = true; }
    bool Loaded = false;
};

TEST_F(Settings, AreSavedWhereTheFileSays)
{
    const std::string elsewhere = Home.path().toStdString() + '/';
    // Starts with a UTF-8 byte order mark, which must be skipped. The rest tests the conversion:
    // null comes back as an empty text and the port 80 as "80", while the width stays a number.
    const std::string json = "\xEF\xBB\xBF"
                             R"({"Server":"ö\"","Port":80,"StockDocWidth":7,"Location":")" +
                             elsewhere + R"(","LastUser":null})";
    ASSERT_OK(WriteWholeFile(SettingsFolder + "Config.json", json));
    LoadSettings();
    ASSERT_OK(Config->Save());
    EXPECT_EQ(ReadWholeFile(Home.filePath("Config.json")).value().toStdString(),
              "{\n\t\"LastUser\": \"\",\n\t\"Server\": \"ö\\\"\",\n\t\"Port\": \"80\",\n\t\"Location\": \"" +
                  elsewhere + "\",\n\t\"FileName\": \"Config.json\",\n\t\"StockDocWidth\": 7\n}\n");
    EXPECT_FALSE(Config->Save(Home.filePath("no/such/folder.json")));
}

TEST_F(Settings, WithATypoAreReadUpToItAndNeitherReplacedNorPassedOver)
{
    // A usable local store is set up so that a failure to connect can be put down to the typo: the
    // program must not pass over the faulty file and open the store.
    Installation->LocalDatabase = DatabaseFile;
    ASSERT_OK(Installation->Save());
    const QString file = SettingsFolder + "Config.json";
    const std::pair<std::string, std::string> typos[] = {
        {"\n", "line 1: a comma or the closing brace is missing"},
        {"\n\"Server\": \"x\"}", "line 1: a comma or the closing brace is missing"},
        {",\n\"server\": \"x\", \"Server\": \"x\"}", "line 2: \"server\" is not a known key"},
        {",\n}", "line 2: a key in double quotes is expected"},
        {R"(, "Server" "x"})", "line 1: the colon after \"Server\" is missing"},
        {R"(, "Server": "x})", "line 1: the value of \"Server\" is neither"},
        {R"(, "Server": "\)", "line 1: the value of \"Server\" is neither"},
        {R"(, "Server": 10.0.0.1})", "line 1: the value of \"Server\" is neither"},
        {", \"Server\": \"S\xFC\"}", "line 1: the value of \"Server\" is neither"},
        {R"(, "Server": 10.1})", "line 1: \"Server\" cannot have this value"},
        {R"(, "Server": "x", "Server": ""})", "\"Server\" is there twice"},
        {R"(} "Server": "x")", "line 1: something follows the closing brace"},
        // the keys after the fault may say that the server read before it is not the one
        {R"(, "Server": "127.0.0.1", "Prot": "13131"})", "line 1: \"Prot\" is not a known key"},
        {R"(, "Server": "127.0.0.1")", "line 1: a comma or the closing brace is missing"},
    };
    for (const auto& [rest, fault] : typos) {
        const std::string json = R"({"LastUser": "ann")" + rest;
        SCOPED_TRACE(json);
        ASSERT_OK(WriteWholeFile(file, json));
        LoadSettings();
        // What stood before the fault is kept, though the file as a whole counts as unread.
        EXPECT_EQ(Config->LastUser, "ann");
        const TStatus connected = ConnectToServer();
        ASSERT_FALSE(connected);
        EXPECT_THAT(connected.Failure().Message, HasSubstr(file.toStdString() + " cannot be read: " + fault));
        // Saving would write out the few values read so far and lose the rest of the user's file,
        // so it has to fail and leave the text as it was.
        EXPECT_FALSE(Config->Save());
        EXPECT_EQ(ReadWholeFile(file)->toStdString(), json);
    }

    // Neither a folder nor what would keep the reader waiting or reading for ever, and neither is replaced.
    ASSERT_OK(WriteWholeFile(file, "{}"));
    const std::string layout = (SettingsFolder + "vstPatch.dat").toStdString();
    // A pipe without a writer would block the reader, and /dev/zero never ends. The link to it
    // also shows that the kind is judged by what a link leads to.
    for (const auto& [kind, make] : std::vector<std::pair<std::string, std::function<bool(const char*)>>>{
             {"a folder", [](const char* path) { return ::mkdir(path, 0700) == 0; }},
             {"a named pipe or a device", [](const char* path) { return ::mkfifo(path, 0600) == 0; }},
             {"a named pipe or a device", [](const char* path) { return ::symlink("/dev/zero", path) == 0; }},
         }) {
        for (const QString& path : {file, Installation->FilePath()}) {
            SCOPED_TRACE(path.toStdString() + " as " + kind);
            // Put back at the end of the round, so that the other file is sound when its turn
            // comes and the message can come from just one of them.
            const QByteArray before = ReadWholeFile(path).value_or("");
            QFile::remove(path);
            ASSERT_TRUE(make(path.toLocal8Bit()));
            LoadSettings();
            const TStatus connected = ConnectToServer();
            ASSERT_FALSE(connected);
            EXPECT_THAT(connected.Failure().Message, HasSubstr(path.toStdString() + "\" is " + kind + ", not a file"));
            EXPECT_FALSE(path == file ? Config->Save() : Installation->Save());
            EXPECT_FALSE(QFileInfo(path).isFile());
            ASSERT_TRUE(QFileInfo(path).isDir() ? QDir().rmdir(path) : QFile::remove(path));
            ASSERT_OK(WriteWholeFile(path, before));
        }
        ASSERT_TRUE(make(layout.c_str()));
        TLayout list;
        EXPECT_THAT(TConfig::LoadLayout(list, SettingsFolder).Failure().Message, HasSubstr(kind + ", not a file"));
        EXPECT_FALSE(TConfig::SaveLayout(list, SettingsFolder));
        EXPECT_FALSE(list.Loaded || QFileInfo(Qs(layout)).isFile());
        // unlink does not remove a folder, so rmdir is tried next. The path must be free for the
        // next kind.
        EXPECT_TRUE(::unlink(layout.c_str()) == 0 || ::rmdir(layout.c_str()) == 0);
    }
}

TEST_F(Settings, EditedWhileTheProgramRunsKeepATypoAndItsCorrection)
{
    const QString file = Config->FilePath();
    // Both texts are written while Config holds something older, and Save must leave both alone.
    // In the second round the file is sound again, but the settings in memory still come from the
    // faulty one. LoadSettings therefore comes last in the loop.
    for (const char* json : {R"({"Server": "x" "Port": "1"})", R"({"Server": "x", "Port": "1"})"}) {
        ASSERT_OK(WriteWholeFile(file, json));
        EXPECT_FALSE(Config->Save());
        EXPECT_EQ(ReadWholeFile(file), json);
        LoadSettings();
    }
}

TEST_F(Settings, OfTheInstallationAreForItsOwnerOnly)
{
    Installation->InitialPassword = "welcome";
    ASSERT_OK(Installation->Save());
    LoadSettings();
    EXPECT_EQ(Installation->InitialPassword, "welcome");
    // The file can hold a password, so neither the group nor others may read it.
    EXPECT_FALSE(QFile::permissions(Installation->FilePath()) & (QFile::ReadGroup | QFile::ReadOther));
}

// Goes through the choices in turn: nothing set, a store that does not exist, a sound store, a
// faulty file, a server, and a server that is gone. The site LOCAL is in the local store and not
// in the server's database, so the list of sites tells which of the two was reached.
TEST_F(Settings, ChooseTheServerOrTheLocalStore)
{
    AddSite("LOCAL");
    EXPECT_THAT(ConnectToServer().Failure().Message,
                testing::AllOf(HasSubstr("\"Server\" in "), HasSubstr("Config.json"), HasSubstr("Installation.json")));

    Installation->LocalDatabase = "mistyped.db";
    EXPECT_THAT(ConnectToServer().Failure().Message, HasSubstr("mistyped.db does not exist"));

    Installation->LocalDatabase = DatabaseFile;
    ASSERT_OK(ConnectToServer());
    EXPECT_THAT(*SiteService->ListStacs(), ElementsAre("LOCAL"));

    // The closing brace is missing. The path before it is readable and right, but must not be
    // used.
    ASSERT_OK(WriteWholeFile(Installation->FilePath(), R"({"LocalDatabase": ")" + DatabaseFile + '"'));
    LoadSettings();
    EXPECT_THAT(ConnectToServer().Failure().Message, HasSubstr("Installation.json cannot be read"));

    { // a server is used only from files that were read to their end
        ASSERT_OK(WriteWholeFile(Installation->FilePath(), "{}"));
        const TServerProcess server(Home.filePath("other.db").toStdString());
        const std::string json = R"({"Server": "127.0.0.1", "Port": )" + server.Port;
        ASSERT_OK(WriteWholeFile(Config->FilePath(), json));
        LoadSettings();
        EXPECT_THAT(ConnectToServer().Failure().Message, HasSubstr("line 1: a comma or the closing brace is missing"));
        // After a refusal no client may be left from the earlier connection to the local store.
        EXPECT_EQ(Client, nullptr);
        ASSERT_OK(WriteWholeFile(Config->FilePath(), json + "}"));
        LoadSettings();
        ASSERT_OK(ConnectToServer());
        EXPECT_THAT(*SiteService->ListStacs(), IsEmpty());
    }
    // The server went with its block while the settings still name it. This failure is of the kind
    // Unreachable, and again no client is left.
    EXPECT_EQ(ConnectToServer().Failure().Kind, TFailureKind::Unreachable);
    EXPECT_EQ(Client, nullptr);
}

} // namespace
