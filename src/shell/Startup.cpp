#include "shell/Startup.h"

#include "model/uGlobals.h"
#include "shell/Ductora.Main.h"
#include "shell/Users.Login.h"

#include <QApplication>

int RunDuctora()
{
    SetupFolders();
    LoadSettings();
    if (TUsers_Login::Execute() != mrOk) {
        if (!UpdateStarted)
            ShowMessage(nullptr, "Login Cancelled");
        return 0;
    }

    TDuctora_Main window;
    window.showMaximized();
    if (SiteData->User.ID == 0)
        ShowError(&window, "Your user record could not be read, so you can only view records until you log in again.");
    return QApplication::exec();
}
