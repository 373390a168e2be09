#include "shell/Users.Login.h"

#include "model/Connection.h"
#include "model/Model.Users.h"
#include "model/uConfig.h"
#include "model/uGlobals.h"
#include "shell/BuildInfo.h"
#include "shell/uUpdate.h"

namespace {

// Nothing when no user has this name and password.
TResult<std::optional<TOrmUsers>> LogIn(const std::string& userName, const std::string& password)
{
    const TWaitCursor waiting;
    if (const TStatus connected = ConnectToServer(); !connected)
        return connected.Failure();
    auto found = Client->Retrieve<TOrmUsers>("UName=? AND UPass=?", {userName, PasswordDigest(password)});
    if (std::optional<TOrmUsers> user = found.ValueOr({})) {
        user->LoginCount += user->LoginCount < INT64_MAX;
        (void)Client->Update(*user, "LoginCount"); // a statistic is no reason to keep anyone out
    }
    return found;
}

} // namespace

TModalResult TUsers_Login::Execute()
{
    AppVersion = FileVersion().Text();
    // The keys after a fault may name another location; the login then says what the fault is.
    UpdateStarted = SettingsStatus() && OfferUpdate(Installation->UpdateLocation, FileVersion());
    return UpdateStarted ? mrAbort : TUsers_Login().ShowModal();
}

TUsers_Login::TUsers_Login()
    : TDialog(nullptr, Format("Ductora %s - Login", AppVersion)),
      edt_UserName(NewEdit("edt_UserName", Config->LastUser)), edt_Password(NewEdit("edt_Password"))
{
    edt_UserName->setMinimumWidth(190);
    edt_Password->setEchoMode(QLineEdit::Password);
    edt_Password->setStyleSheet("lineedit-password-character: 42"); // '*'
    QLabel* picture = NewLabel("Image1");
    picture->setPixmap(Resources->il_App_128x128.pixmap({128, 128}, devicePixelRatio()));
    QFormLayout* form = NewForm({
        {NewLabel("Label1", "User Name"), edt_UserName},
        {NewLabel("Label2", "Password"), edt_Password},
    });
    form->setFormAlignment(Qt::AlignVCenter);

    auto* row = new QHBoxLayout;
    Body->addLayout(row);
    row->setSpacing(12);
    row->addWidget(picture);
    row->addLayout(form);
    if (!Config->LastUser.empty())
        edt_Password->setFocus();
}

void TUsers_Login::OkClick()
{
    const auto found = LogIn(TextOf(edt_UserName), TextOf(edt_Password));
    if (!found) {
        Disconnect();
        ShowError(this, Qs(found.Failure().Message));
    } else if (const std::optional<TOrmUsers>& user = *found) {
        CurrentUserID = user->ID;
        Config->LastUser = user->UName;
        done(mrOk);
    } else {
        Disconnect();
        ShowError(this, "Invalid Username or Password");
        done(mrAbort);
    }
}
