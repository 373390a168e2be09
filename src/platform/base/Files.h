// Reading a file, and replacing one whole or not at all.
#pragma once

#include "platform/base/Result.h"

#include <QByteArray>
#include <QString>

#include <optional>

enum class TFileAccess { Usual, OwnerOnly };

// Refuses a path that is there but is no ordinary file: reading a named pipe or a device could wait for ever.
TStatus CheckOrdinaryFile(const QString& path);

// Nothing when the file is missing, unreadable or no ordinary file.
std::optional<QByteArray> ReadWholeFile(const QString& path);

// After a failure the former file is as it was. A path that is no ordinary file is refused.
TStatus WriteWholeFile(const QString& path, QByteArrayView content, TFileAccess access = TFileAccess::Usual);
