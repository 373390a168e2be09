// Single values as they travel in JSON.
#pragma once

#include "platform/base/Result.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

// Null, a whole number, a real number, or a text that someone else owns.
using TValue = std::variant<std::monostate, std::int64_t, double, std::string_view>;

void AppendJson(std::string& json, const TValue& value);

// JSON carries nothing else, and neither the client nor the store writes anything else. Other tools may have.
bool IsUtf8(std::string_view text);

// Hands over the members of an object of plain values in their order, up to the first fault in the text or the first
// that `take` refuses. The failure says in which line that is.
TStatus ReadJsonMembers(std::string_view json, const std::function<TStatus(std::string_view key, const TValue&)>& take);
