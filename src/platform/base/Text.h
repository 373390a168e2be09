// Records hold UTF-8 in std::string; windows hold QString. These are the operations on the former, and the bridge.
#pragma once

#include <QString>
#include <fmt/printf.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using TTexts = std::vector<std::string>;

inline QString Qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// printf-style text for a window.
template <class... TArgs>
QString Format(std::string_view format, const TArgs&... args)
{
    return Qs(fmt::sprintf(format, args...));
}

// Turns a to z into A to Z and leaves every other character alone.
std::string UpperAscii(std::string text);

// Removes blanks and control characters from both ends.
std::string Trimmed(std::string_view text);

// The pieces between any of the separators, without the empty ones.
TTexts Split(std::string_view text, std::string_view separators);

// A decimal number with an optional sign, and nothing else but blanks around it.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text);
