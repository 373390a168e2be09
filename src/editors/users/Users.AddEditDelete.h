// The dialog that adds, edits or deletes a user. A new user, like one who is reset, gets the installation's initial
// password; no password is ever shown.
#pragma once

#include "editors/page/RecordDialog.h"

class TUsers_AddEditDelete : public TRecordDialog {
public:
    static TModalResult ExecuteNew(QWidget* parent);
    static TModalResult ExecuteEdit(QWidget* parent, const TOrmUsers& user);
    static TModalResult ExecuteDelete(QWidget* parent, const TOrmUsers& user);
    // Only asks; mrNo when the answer is No.
    static TModalResult ExecuteResetPassword(QWidget* parent, const TOrmUsers& user);

private:
    TUsers_AddEditDelete(QWidget* parent, TEditMode mode, const TOrmUsers& user);
    void OkClick() override;

    const TOrmUsers FUser;
    QLineEdit* edt_UserName;
    QLineEdit* edt_FullName;
    QComboBox* cb_Role;
    TMemo* mmo_Notes;
};
