// The administrators' window that lists all users.
#pragma once

#include "editors/page/Manager.h"
#include "editors/users/Users.AddEditDelete.h"

class TUserManager : public TManager<TOrmUsers, TUsers_AddEditDelete> {
public:
    static TModalResult Execute(QWidget* parent);

private:
    explicit TUserManager(QWidget* parent);
};
