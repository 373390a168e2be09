// The people who may log in.
#pragma once

#include "model/Model.Record.h"

struct TOrmUsers : TOrmRecord {
    std::string UName;
    std::string UFullName;
    std::string UPass; // a PasswordDigest
    std::string URole;
    std::int64_t LatestRevision = 0;
    std::int64_t LoginCount = 0;

    static const TOrmTable& Table();

    std::string SearchText() const;
    bool IsAdmin() const { return URole == "Admin"; }
    bool MayEdit() const { return IsAdmin() || URole == "User"; }
};

// Unsalted MD5 in lower-case hexadecimal: weak, but it is what the stored rows hold.
std::string PasswordDigest(const std::string& password);
