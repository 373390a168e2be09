/*
 * Small helpers that work byte by byte, whatever the locale, and hand back new strings or numbers
 * without changing the caller's text.
 */
#include "platform/base/Text.h"

#include <algorithm>
#include <charconv>

std::string UpperAscii(std::string text)
{
    for (char& c : text)
        c = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    return text;
}

std::string Trimmed(std::string_view text)
{
    // Without the cast, bytes above 127 would be negative where char is signed, and parts of UTF-8
    // letters would be trimmed as blanks.
    const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

// Empty pieces are dropped: "a,,b" split at "," gives "a" and "b".
TTexts Split(std::string_view text, std::string_view separators)
{
    TTexts pieces;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find_first_of(separators, start), text.size());
        if (end > start)
            pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::optional<std::int64_t> ParseWholeNumber(std::string_view text)
{
    std::string digits = Trimmed(text);
    // from_chars takes no plus sign, so one is removed. "+-5" keeps its plus and is refused,
    // instead of passing as -5.
    if (digits.starts_with('+') && !digits.starts_with("+-"))
        digits.erase(0, 1);
    std::int64_t number = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, number);
    // Refuses empty text, numbers beyond 64 bits and trailing characters, as in "12a".
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return number;
}
