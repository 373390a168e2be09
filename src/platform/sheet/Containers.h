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

// Whether the file is a zip archive of XML documents, each of which ends by closing its root element.
bool HoldsWholeXmlDocuments(const std::string& zipFile);

// An OLE2 compound file with one stream.
TResult<std::string> CompoundFile(const char* streamName, std::string_view content);
