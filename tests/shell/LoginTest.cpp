/*
 * Runs the login dialog as a user would and checks what a login leaves behind in the globals, the
 * settings and the database. The fixture stores one user and names its database as the local one.
 * The steps built by LoginDialog and Submit are handed to Drive, which plays them while the login
 * call blocks.
 */
#include "model/uConfig.h"
#include "model/uGlobals.h"
#include "shell/BuildInfo.h"
#include "shell/Startup.h"
#include "shell/Users.Login.h"
#include "support/Gui.h"

#include <QDir>

namespace {

class Login : public TStoreTest {
protected:
    Login()
    {
        AddUser("O'Brien", "User", "pässword");
        Installation->LocalDatabase = DatabaseFile;
        EXPECT_OK(Installation->Save());
    }

    static TStep LoginDialog(TStep work) { return Dialog(Format("Ductora %s - Login", FileVersion().Text()), work); }

    static void Submit(QWidget& dialog, const QString& name, const QString& password, const TSteps& steps = {})
    {
        Enter(dialog, "edt_UserName", name);
        Enter(dialog, "edt_Password", password);
        Press(dialog, Qt::Key_Return, steps);
    }
};

TEST_F(Login, CountsAndRemembersTheUserAndAllowsAnotherTryWhenTheServerIsAway)
{
    Config->LastUser = "before";
    Config->Server = "127.0.0.1";
    Config->Port = "1";
    const TStep unreachable = [](QWidget& box) {
        EXPECT_THAT(box.property("text").toString().toStdString(), HasSubstr("127.0.0.1:1 cannot be reached"));
    };
    // The remembered name is already filled in, so focus starts on the password. The failed
    // attempt leaves name and password in their editors, and emptying Server lets the same entries
    // reach the local database with a single click.
    const TStep logIn = LoginDialog([&](QWidget& dialog) {
        EXPECT_EQ(TextIn(dialog, "edt_UserName"), "before");
        EXPECT_THAT(TabOrder(dialog), ElementsAre("edt_Password", "btn_Ok", "btn_Cancel", "edt_UserName"));
        Submit(dialog, "o'brien", "pässword", {unreachable});
        Config->Server = "";
        Click(dialog, "btn_Ok");
    });
    Drive([] { EXPECT_EQ(TUsers_Login::Execute(), mrOk); }, {logIn});
    EXPECT_EQ(CurrentUserID, 1);
    // The name was typed as "o'brien", but the stored spelling is the one remembered.
    EXPECT_EQ(Config->LastUser, "O'Brien");
    EXPECT_THAT(Sql("SELECT LoginCount FROM Users"), ElementsAre("1"));
}

TEST_F(Login, AWrongPasswordOrCancelEndsTheProgramWithNothingSaved)
{
    for (const auto& [name, password] :
         {std::pair("O'Brien", "PÄSSWORD"), {"' OR 1=1 --", ""}, {"x'): OR 1=1 OR UName=:('", ""}}) {
        // Passwords are compared with regard to case, and names holding quotes and SQL are refused
        // like an unknown user.
        const TStep wrong = LoginDialog([name = name, password = password](QWidget& dialog) {
            Submit(dialog, name, password, {Message("Invalid Username or Password")});
        });
        Drive(RunDuctora, {wrong, Message("Login Cancelled")});
    }
    Drive(RunDuctora,
          {LoginDialog([](QWidget& dialog) { Press(dialog, Qt::Key_Escape); }), Message("Login Cancelled")});

    EXPECT_EQ(Client, nullptr);
    EXPECT_TRUE(QDir(Home.filePath("Documents/Mireth/Ductora/Cache")).exists());
    EXPECT_FALSE(QFile::exists(SettingsFolder + "Config.json"));
}

} // namespace
