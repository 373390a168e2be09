#include "model/uConfig.h"
#include "model/uGlobals.h"
#include "platform/base/Files.h"
#include "support/Programs.h"
#include "support/StoreTest.h"

#include <QDir>

namespace {

using Settings = TStoreTest;

TEST_F(Settings, AreSavedWhereTheFileSays)
{
    const std::string elsewhere = Home.path().toStdString() + '/';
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
    };
    for (const auto& [rest, fault] : typos) {
        const std::string json = R"({"LastUser": "ann")" + rest;
        SCOPED_TRACE(json);
        ASSERT_OK(WriteWholeFile(file, json));
        LoadSettings();
        EXPECT_EQ(Config->LastUser, "ann");
        const TStatus connected = ConnectToServer();
        ASSERT_FALSE(connected);
        EXPECT_THAT(connected.Failure().Message, HasSubstr(file.toStdString() + " cannot be read: " + fault));
        EXPECT_FALSE(Config->Save());
        EXPECT_EQ(ReadWholeFile(file)->toStdString(), json);
    }

    QFile::remove(file);
    ASSERT_TRUE(QDir().mkdir(file)); // not even root can read that
    LoadSettings();
    EXPECT_FALSE(ConnectToServer());
}

TEST_F(Settings, EditedWhileTheProgramRunsKeepATypoAndItsCorrection)
{
    const QString file = Config->FilePath();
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
    EXPECT_FALSE(QFile::permissions(Installation->FilePath()) & (QFile::ReadGroup | QFile::ReadOther));
}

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

    ASSERT_OK(WriteWholeFile(Installation->FilePath(), R"({"LocalDatabase": ")" + DatabaseFile + '"'));
    LoadSettings();
    EXPECT_THAT(ConnectToServer().Failure().Message, HasSubstr("Installation.json cannot be read"));

    { // a server that was read is used, whatever follows it
        const TServerProcess server(Home.filePath("other.db").toStdString());
        ASSERT_OK(WriteWholeFile(Config->FilePath(), R"({"Server": "127.0.0.1", "Port": )" + server.Port));
        LoadSettings();
        ASSERT_OK(ConnectToServer());
        EXPECT_THAT(*SiteService->ListStacs(), IsEmpty());
    }
    EXPECT_EQ(ConnectToServer().Failure().Kind, TFailureKind::Unreachable);
    EXPECT_EQ(Client, nullptr);
}

} // namespace
