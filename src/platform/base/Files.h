// Reading a file, and replacing one whole or not at all.
#pragma once

#include "platform/base/Result.h"

#include <QByteArray>
#include <QString>

#include <optional>

enum class TFileAccess { Usual, OwnerOnly };

// Nothing when the file is missing or unreadable.
std::optional<QByteArray> ReadWholeFile(const QString& path);

// After a failure the former file is as it was.
TStatus WriteWholeFile(const QString& path, QByteArrayView content, TFileAccess access = TFileAccess::Usual);
