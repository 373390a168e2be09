#include "platform/rest/JsonReader.h"

#include <fmt/format.h>

#include <cmath>

namespace {

void AppendText(std::string& json, std::string_view text)
{
    json += '"';
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < ' ') {
            json += fmt::format("\\u{:04x}", int(c));
            continue;
        }
        if (c == '"' || c == '\\')
            json += '\\';
        json += c;
    }
    json += '"';
}

} // namespace

void AppendJson(std::string& json, const TValue& value)
{
    if (const auto* whole = std::get_if<std::int64_t>(&value)) {
        const fmt::format_int digits(*whole);
        json.append(digits.data(), digits.size());
    } else if (const auto* text = std::get_if<std::string_view>(&value)) {
        AppendText(json, *text);
    } else if (const auto* real = std::get_if<double>(&value); real && std::isfinite(*real)) {
        json += fmt::to_string(*real);
    } else {
        json += "null";
    }
}

void ReadJsonMembers(std::string json, const std::function<bool(std::string_view key, const TValue&)>& take)
{
    if (json.starts_with("\xEF\xBB\xBF")) // the byte order mark that Windows editors add
        json.erase(0, 3);
    try {
        simdjson::ondemand::parser parser;
        simdjson::ondemand::document document = parser.iterate(Padded(json));
        for (simdjson::ondemand::field member : document.get_object()) {
            const std::string_view key = member.unescaped_key();
            if (!take(key, ReadValue(member.value())))
                return;
        }
    } catch (const simdjson::simdjson_error&) {
        // What was read up to here stands.
    }
}
