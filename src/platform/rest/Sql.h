// Values inside SQL texts. A bound value travels in the text between ":(" and "):", and the server takes it out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using TBoundValue = std::variant<std::int64_t, std::string>;
using TBoundValues = std::vector<TBoundValue>;

// The clause with each "?" replaced by the next value, bound.
std::string BindValues(std::string_view clause, const TBoundValues& values);

// A text for a list of any length. The server takes only so many bound values, so this is a quoted literal, unless
// the server would mistake some of it for one.
std::string SqlText(std::string_view text);

struct TUnboundSql {
    std::string Sql;
    TBoundValues Values;
};

// The reverse of BindValues. Nothing when a marker is malformed or there are too many.
std::optional<TUnboundSql> ExtractBoundValues(std::string_view sql);
