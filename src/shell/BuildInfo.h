// What the build recorded about this program: its version and its change history.
#pragma once

#include <QDateTime>

#include <string>
#include <vector>

struct TVersRec {
    int Major = 0;
    int Minor = 0;
    int Revision = 0; // counts the commits; the only number that the update check compares
    int Build = 0;

    std::string Text() const;
};

struct TRevision {
    std::string Hash;
    int Rev;
    std::string Author;
    QDateTime DateTime;
    std::string Notes;
};

TVersRec FileVersion();

// Newest first; empty for a build from a tree without git.
std::vector<TRevision> LoadHistory();

// Keys and values for the version window.
std::vector<std::pair<QString, QString>> VersionRows();
