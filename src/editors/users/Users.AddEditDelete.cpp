#include "editors/users/Users.AddEditDelete.h"

#include "model/uConfig.h"

namespace {

bool HasInitialPassword(QWidget* parent)
{
    if (!Installation->InitialPassword.empty())
        return true;
    if (Succeeded(parent, Installation->LoadStatus(), "The initial password could not be read"))
        ShowError(parent, "No initial password is set.\nSet \"InitialPassword\" in " + Installation->FilePath());
    return false;
}

} // namespace

TModalResult TUsers_AddEditDelete::ExecuteNew(QWidget* parent)
{
    if (!HasInitialPassword(parent))
        return mrAbort;
    const TOrmUsers user{.UPass = PasswordDigest(Installation->InitialPassword)};
    return TUsers_AddEditDelete(parent, TEditMode::Add, user).ShowModal();
}

TModalResult TUsers_AddEditDelete::ExecuteEdit(QWidget* parent, const TOrmUsers& user)
{
    return TUsers_AddEditDelete(parent, TEditMode::Edit, user).ShowModal();
}

TModalResult TUsers_AddEditDelete::ExecuteDelete(QWidget* parent, const TOrmUsers& user)
{
    return TUsers_AddEditDelete(parent, TEditMode::Delete, user).ShowModal();
}

TModalResult TUsers_AddEditDelete::ExecuteResetPassword(QWidget* parent, const TOrmUsers& user)
{
    if (!HasInitialPassword(parent))
        return mrAbort;
    if (!Confirm(parent, "Reset User Password", Format("Do you really want to reset pasword for \"%s\"?", user.UName)))
        return mrNo;
    TOrmUsers reset = user;
    reset.UPass = PasswordDigest(Installation->InitialPassword);
    reset.EditedBy = SiteData->User.UName;
    const TStatus stored = UpdateRecord(SiteData->Client, user, reset, "UPass,EditedBy");
    if (!Succeeded(parent, stored, "Error resetting password"))
        return NeedsReload(stored) ? mrOk : mrAbort;
    ShowMessage(parent, "Password successfully reset");
    return mrOk;
}

TUsers_AddEditDelete::TUsers_AddEditDelete(QWidget* parent, TEditMode mode, const TOrmUsers& user)
    : TRecordDialog(parent, mode, RecordTitle(mode, "Users", user.ID), TDialogKeys::None), FUser(user),
      edt_UserName(NewEdit("edt_UserName", user.UName)), edt_FullName(NewEdit("edt_FullName", user.UFullName)),
      cb_Role(NewPickList("cb_Role", {"Admin", "User", "Reader"}, user.URole)),
      mmo_Notes(new TMemo("mmo_Notes", user.Notes))
{
    btn_Ok->setObjectName("btn_OK");
    Body->addLayout(NewForm({
        {NewLabel("lbl_UsersName", "User Name"), edt_UserName},
        {NewLabel("lbl_CircuitName", "Full Name"), edt_FullName},
        {NewLabel("lbl_CircuitName1", "Role"), cb_Role},
        {NewLabel("lbl_Notes", "Notes"), mmo_Notes},
    }));
}

void TUsers_AddEditDelete::OkClick()
{
    if (edt_UserName->text().isEmpty())
        return RefuseEntry("Must have a Users name", edt_UserName);
    TOrmUsers user = FUser;
    user.UName = TextOf(edt_UserName);
    user.UFullName = TextOf(edt_FullName);
    user.URole = TextOf(cb_Role);
    user.Notes = mmo_Notes->Text();

    // The row may be stale: writing all of it could put back an old password, role or login count.
    std::string changed = "EditedBy";
    for (const TOrmField& field : TOrmUsers::Table().Fields) {
        if (field.Get(user) != field.Get(FUser))
            changed.append(",").append(field.Name);
    }
    CloseIfDone(Write(FUser, user, changed), FailureText());
}
