#include "model/uConfig.h"
#include "model/uGlobals.h"
#include "platform/base/Files.h"
#include "support/Programs.h"
#include "support/StoreTest.h"

namespace {

using Settings = TStoreTest;

TEST_F(Settings, AreReadStrictlyAndSavedWhereTheFileSays)
{
    const std::string elsewhere = Home.path().toStdString() + '/';
    const std::string json = "\xEF\xBB\xBF"
                             R"({"Server":"ö\"","Port":80,"StockDocWidth":7,"Location":")" +
                             elsewhere + R"(","Foreign":1,"LastUser":"unread"})";
    ASSERT_OK(WriteWholeFile(SettingsFolder + "Config.json", json));
    LoadSettings();
    ASSERT_OK(Config->Save());
    EXPECT_EQ(ReadWholeFile(Home.filePath("Config.json")).value().toStdString(),
              "{\n\t\"LastUser\": \"\",\n\t\"Server\": \"ö\\\"\",\n\t\"Port\": \"80\",\n\t\"Location\": \"" +
                  elsewhere + "\",\n\t\"FileName\": \"Config.json\",\n\t\"StockDocWidth\": 7\n}\n");

    ASSERT_OK(WriteWholeFile(SettingsFolder + "Config.json", R"({"LastUser":"ann","Server":)"));
    LoadSettings();
    EXPECT_EQ(Config->Server, "");
    EXPECT_FALSE(Config->Save(Home.filePath("no/such/folder.json")));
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

    Config->Server = "127.0.0.1";
    {
        const TServerProcess server(Home.filePath("other.db").toStdString());
        Config->Port = server.Port;
        ASSERT_OK(ConnectToServer());
        EXPECT_THAT(*SiteService->ListStacs(), IsEmpty());
    }
    EXPECT_EQ(ConnectToServer().Failure().Kind, TFailureKind::Unreachable);
    EXPECT_EQ(Client, nullptr);
}

} // namespace
