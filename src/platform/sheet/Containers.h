// The two kinds of container that spreadsheet files come in, built in memory.
#pragma once

#include "platform/base/Result.h"

#include <string_view>
#include <vector>

struct TZipEntry {
    const char* Name;
    std::string_view Content;
    bool Compressed = true;
};

TResult<std::string> ZipArchive(const std::vector<TZipEntry>& entries);

// An OLE2 compound file with one stream.
TResult<std::string> CompoundFile(const char* streamName, std::string_view content);
