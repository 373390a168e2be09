#include "editors/users/Users.Manager.h"

static TRecordList<TOrmUsers>* NewUserList()
{
    const TColumns<TOrmUsers> columns = {
        {"ID", 50, 90, Number(&TOrmUsers::ID)},
        {"User Name", 90, 90, Text(&TOrmUsers::UName)},
        {"Full Name", 250, 250, Text(&TOrmUsers::UFullName)},
        {"Role", 50, 80, Text(&TOrmUsers::URole)},
        {"App Revision", 50, 100, Number(&TOrmUsers::LatestRevision)},
        {"Login Count", 50, 100, Number(&TOrmUsers::LoginCount)},
        {"Notes", 250, 150, Text(&TOrmUsers::Notes)},
        {"Created On", 120, 120, DateTime(&TOrmUsers::CreatedOn)},
        {"Created By", 80, 80, Text(&TOrmUsers::CreatedBy)},
        {"Edited On", 120, 120, DateTime(&TOrmUsers::EditedOn)},
        {"Edited By", 80, 80, Text(&TOrmUsers::EditedBy)},
    };
    return new TRecordList<TOrmUsers>({.Name = "vstUsers", .MultiSelect = false}, columns, nullptr);
}

TModalResult TUserManager::Execute(QWidget* parent)
{
    return TUserManager(parent).ShowManager();
}

TUserManager::TUserManager(QWidget* parent) : TManager(parent, {"User Manager", "Users"}, NewUserList())
{
    QAction* resetPassword = NewAction(this, {"act_Users_ResetPassword", "Reset Password"}, [this] {
        const TOrmUsers* user = FList->FirstSelected();
        if (user && TUsers_AddEditDelete::ExecuteResetPassword(this, *user) == mrOk)
            Reload();
    });
    QAction* resetGrid = NewAction(this, {"act_Users_ResetGrid", "Reset Grid"}, [this] { FList->ResetGrid(); });
    QMenu* menu = NewMenu(this, "pum_Users", {resetPassword, Separator, resetGrid});
    connect(FList, &TRecordListBase::MenuRequested, this, [this, resetPassword, menu](const QPoint& position) {
        resetPassword->setEnabled(FList->FirstSelected() != nullptr);
        menu->popup(position);
    });
}
