// Single values as they travel in JSON.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

// Null, a whole number, a real number, or a text that someone else owns.
using TValue = std::variant<std::monostate, std::int64_t, double, std::string_view>;

void AppendJson(std::string& json, const TValue& value);

// Hands over an object's members in their order, until `take` returns false or one is not a plain value.
void ReadJsonMembers(std::string json, const std::function<bool(std::string_view key, const TValue&)>& take);
