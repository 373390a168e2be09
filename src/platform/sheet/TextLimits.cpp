#include "platform/sheet/TextLimits.h"

#include "platform/base/Text.h"

#include <algorithm>

namespace {

std::optional<char> WesternByte(char32_t character)
{
    // Where Windows-1252 departs from Latin-1: the bytes from 0x80, of which five mean nothing.
    constexpr std::u32string_view upper = U"€?‚ƒ„…†‡ˆ‰Š‹Œ?Ž??‘’“”•–—˜™š›œ?žŸ";
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return char(character);
    // The gaps in the table are question marks, which never match here, since a real one has
    // already returned as ASCII. The euro sign is at place 0 and gives 0x80.
    const size_t place = upper.find(character);
    return place == upper.npos ? std::nullopt : std::optional(char(0x80 + place));
}

bool Holds(TCharacters characters, char32_t character)
{
    if (characters == TCharacters::Xml)
        return character < ' ' ? character == '\n' || character == '\t' : character != 0xFFFE && character != 0xFFFF;
    return characters == TCharacters::Any || WesternByte(character);
}

bool IsPlainAscii(std::string_view text)
{
    return std::ranges::all_of(text, [](char c) { return c >= ' ' && c <= '~'; });
}

bool LooksLikeFormula(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\n");
    return first != text.npos && std::string_view("=+-@").find(text[first]) != text.npos && !ParseWholeNumber(text);
}

} // namespace

TFittedText FitText(const std::string& text, const TTextLimits& limits, char standIn)
{
    if (limits.Untyped && LooksLikeFormula(text))
        return {.Text = '\'' + text, .Guarded = true};
    // In plain ASCII a byte is one UTF-16 unit, so the byte count can stand for the length.
    if (qsizetype(text.size()) <= limits.Length && IsPlainAscii(text))
        return {text};

    TFittedText fitted;
    std::u32string kept;
    qsizetype length = 0;
    for (char32_t character : Qs(text).toStdU32String()) {
        if (!Holds(limits.Characters, character)) {
            character = char32_t(standIn);
            fitted.Replaced = true;
        }
        length += QChar::requiresSurrogates(character) ? 2 : 1;
        fitted.Shortened = length > limits.Length;
        // The character that passes the limit is dropped whole, so no surrogate pair is split:
        // with a limit of 3, two letters and an emoji keep just the letters.
        if (fitted.Shortened)
            break;
        kept += character;
    }
    fitted.Text = QString::fromStdU32String(kept).toStdString();
    return fitted;
}

std::string WesternBytes(const std::string& text)
{
    std::string bytes;
    for (const char32_t character : Qs(text).toStdU32String())
        bytes += WesternByte(character).value_or('?');
    return bytes;
}
