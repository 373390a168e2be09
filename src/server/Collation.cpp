#include "server/Collation.h"

#include <array>
#include <cstddef>

namespace {

// What each code point below U+0100 compares as. Those of the C1 controls that the server takes for letters are
// among them: U+008A and U+009A compare as S, U+008E and U+009E as Z, U+009F as Y, and U+009C as U+008C. Æ and Þ have
// no plain capital and tie only with their small letters.
constexpr std::array<char32_t, 0x100> Capitals = [] {
    std::array<char32_t, 0x100> capitals{};
    for (char32_t code = 0; code < capitals.size(); ++code)
        capitals[code] = code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code;
    const auto map = [&](std::u32string_view letters, char32_t capital) {
        for (const char32_t letter : letters)
            capitals[letter] = capital;
    };
    map(U"\u00C0\u00C1\u00C2\u00C3\u00C4\u00C5\u00E0\u00E1\u00E2\u00E3\u00E4\u00E5", 'A');
    map(U"\u00C7\u00E7", 'C');
    map(U"\u00D0\u00F0", 'D');
    map(U"\u00C8\u00C9\u00CA\u00CB\u00E8\u00E9\u00EA\u00EB", 'E');
    map(U"\u00CC\u00CD\u00CE\u00CF\u00EC\u00ED\u00EE\u00EF", 'I');
    map(U"\u00D1\u00F1", 'N');
    map(U"\u00D2\u00D3\u00D4\u00D5\u00D6\u00D8\u00F2\u00F3\u00F4\u00F5\u00F6\u00F8", 'O');
    map(U"\u008A\u009A", 'S');
    map(U"\u00D9\u00DA\u00DB\u00DC\u00F9\u00FA\u00FB\u00FC", 'U');
    map(U"\u009F\u00DD\u00FD\u00FF", 'Y');
    map(U"\u008E\u009E", 'Z');
    map(U"\u009C", 0x8C);
    map(U"\u00E6", 0xC6);
    map(U"\u00FE", 0xDE);
    return capitals;
}();

// Above every code point: a byte that begins no character compares as this plus its value.
constexpr char32_t NoCharacter = 0x110000;

// What the character or stray byte at `at` compares as; moves `at` past it.
char32_t Take(std::string_view text, size_t& at)
{
    const auto byte = [&](size_t offset) { return static_cast<unsigned char>(text[at + offset]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        ++at;
        return Capitals[lead];
    }
    // Only the shortest form of a code point, and none of the surrogates, is UTF-8.
    constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    const size_t length = lead >= 0xC2 && lead < 0xE0   ? 2
                          : lead >= 0xE0 && lead < 0xF0 ? 3
                          : lead >= 0xF0 && lead < 0xF5 ? 4
                                                        : 0;
    char32_t code = lead & (0x7F >> length);
    bool whole = length > 0 && text.size() - at >= length;
    for (size_t offset = 1; whole && offset < length; ++offset) {
        whole = (byte(offset) & 0xC0) == 0x80;
        code = code << 6 | (byte(offset) & 0x3F);
    }
    if (!whole || code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) {
        ++at;
        return NoCharacter + lead;
    }
    at += length;
    return code < Capitals.size() ? Capitals[code] : code;
}

} // namespace

int CompareWithoutCase(std::string_view left, std::string_view right)
{
    size_t leftAt = 0, rightAt = 0;
    while (leftAt < left.size() && rightAt < right.size()) {
        const char32_t leftCode = Take(left, leftAt), rightCode = Take(right, rightAt);
        if (leftCode != rightCode)
            return leftCode < rightCode ? -1 : 1;
    }
    return int(leftAt < left.size()) - int(rightAt < right.size());
}

int CompareWithoutCase(void*, int leftSize, const void* left, int rightSize, const void* right)
{
    return CompareWithoutCase(std::string_view(static_cast<const char*>(left), size_t(leftSize)),
                              std::string_view(static_cast<const char*>(right), size_t(rightSize)));
}
