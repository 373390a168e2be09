// The login. It is the client's own lookup in the Users table; the server knows nothing of it.
#pragma once

#include "widgets/Dialog.h"

class TUsers_Login : public TDialog {
public:
    // Runs the update check first. With mrOk, Client is connected and CurrentUserID is set.
    static TModalResult Execute();

private:
    TUsers_Login();
    void OkClick() override;

    QLineEdit* edt_UserName;
    QLineEdit* edt_Password;
};
