// What the update server publishes about the newest version, and the checks on it.
#pragma once

#include "shell/BuildInfo.h"

#include <optional>

struct TUpdateInfo {
    TVersRec NewVersion;
    std::string SetupFileName;
    std::string SetupChecksum;
};

// Nothing unless a higher revision is announced. Any failure counts as no update, and takes a few seconds at most.
std::optional<TUpdateInfo> CheckForUpdate(const std::string& updateLocation, const TVersRec& currentVersion);

std::string SetupAddress(const std::string& updateLocation, const std::string& setupFileName);

// Whether the name can only mean a file directly inside a folder, on any system.
bool IsPlainFileName(const std::string& name);

// In lower-case hexadecimal; empty when the file cannot be read.
std::string FileSha256(const QString& fileName);
