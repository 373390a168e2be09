/*
 * Writes values into SQL text and takes them out again. BindValues and SqlText go through Quoted
 * and Bound, which double the quotes in a text and set the markers. ExtractBoundValues cuts at
 * each opening marker and has TakeValue undo the quoting, so the two sides must change together.
 */
#include "platform/rest/Sql.h"

#include "platform/base/Text.h"

namespace {

constexpr std::string_view Opening = ":(";
constexpr std::string_view Closing = "):";
constexpr size_t MostBoundValues = 500;

std::string Quoted(std::string_view text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted.append(c == '\'' ? 2 : 1, c);
    return quoted + '\'';
}

std::string Bound(const TBoundValue& value)
{
    const auto* text = std::get_if<std::string>(&value);
    return fmt::format("{}{}{}", Opening, text ? Quoted(*text) : std::to_string(std::get<std::int64_t>(value)),
                       Closing);
}

// Takes a number or a quoted text off the front of `rest`.
std::optional<TBoundValue> TakeValue(std::string_view& rest)
{
    if (!rest.starts_with('\'')) {
        // Without a closing marker this takes the rest of the text, and the caller then fails for
        // want of one.
        const std::string_view digits = rest.substr(0, rest.find(Closing));
        rest.remove_prefix(digits.size());
        return ParseWholeNumber(digits);
    }
    std::string text;
    // In 'it''s' the test steps onto the second quote, which the loop appends once. At the closing
    // quote `i` ends just past it.
    for (size_t i = 1; i < rest.size(); text += rest[i++]) {
        if (rest[i] == '\'' && !rest.substr(++i).starts_with('\'')) {
            rest.remove_prefix(i);
            return text;
        }
    }
    return std::nullopt;
}

} // namespace

std::string BindValues(std::string_view clause, const TBoundValues& values)
{
    std::string sql;
    size_t next = 0;
    // More question marks than values make `at` throw; spare values are ignored.
    for (const char c : clause)
        sql += c == '?' ? Bound(values.at(next++)) : std::string(1, c);
    return sql;
}

std::string SqlText(std::string_view text)
{
    return text.find(Opening) == text.npos ? Quoted(text) : Bound(std::string(text));
}

std::optional<TUnboundSql> ExtractBoundValues(std::string_view sql)
{
    TUnboundSql unbound;
    for (size_t marker; (marker = sql.find(Opening)) != sql.npos;) {
        unbound.Sql.append(sql.substr(0, marker)) += '?';
        sql.remove_prefix(marker + Opening.size());
        std::optional<TBoundValue> value = TakeValue(sql);
        // Tested before the value is added, so 500 values pass and the 501st fails.
        if (!value || !sql.starts_with(Closing) || unbound.Values.size() == MostBoundValues)
            return std::nullopt;
        sql.remove_prefix(Closing.size());
        unbound.Values.push_back(std::move(*value));
    }
    unbound.Sql += sql;
    return unbound;
}
