// Single values as they travel in JSON.
#pragma once

#include "platform/base/Result.h"

#include <QJsonValue>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Null, a whole number, a real number, or a text that someone else owns.
using TValue = std::variant<std::monostate, std::int64_t, double, std::string_view>;

void AppendJson(std::string& json, const TValue& value);

// JSON carries nothing else, and neither the client nor the store writes anything else. Other tools may have.
bool IsUtf8(std::string_view text);

// Hands over the members of an object of plain values in their order, up to the first fault in the text or the first
// that `take` refuses. The failure says in which line that is.
TStatus ReadJsonMembers(std::string_view json, const std::function<TStatus(std::string_view key, const TValue&)>& take);

// A text that is not UTF-8, as other tools may have stored it: its place in its list, from 0, and what can be read of
// it, with U+FFFD for each byte that is wrong.
struct TForeignText {
    size_t Index;
    std::string Readable;
};

// As QJsonDocument reads it, but a text that is not UTF-8 in a list of texts is left out of that list and noted in
// `leftOut`, which holds nothing else. Such a text anywhere else, like any other fault, gives undefined.
QJsonValue ParseJsonLeavingOut(std::string json, std::vector<TForeignText>& leftOut);
