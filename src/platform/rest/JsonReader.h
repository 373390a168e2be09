// What the readers of JSON share. Kept apart because simdjson is slow to compile.
#pragma once

#include "platform/rest/Json.h"

#include <simdjson.h>

#include <algorithm>
#include <vector>

// The text with the room after its end that the parser reads into.
inline simdjson::padded_string_view Padded(std::string& json)
{
    json.reserve(json.size() + simdjson::SIMDJSON_PADDING);
    return simdjson::padded_string_view(json.data(), json.size(), json.capacity());
}

// Both throw simdjson_error for anything but null, a number or a text.
inline TValue ReadValue(simdjson::dom::element element)
{
    if (element.is_null())
        return {};
    if (element.is_string())
        return std::string_view(element);
    if (element.is_int64())
        return std::int64_t(element);
    return double(element);
}

inline TValue ReadValue(simdjson::ondemand::value value)
{
    if (std::int64_t whole = 0; value.get(whole) == simdjson::SUCCESS)
        return whole;
    const simdjson::ondemand::json_type type = value.type();
    if (type == simdjson::ondemand::json_type::string)
        return std::string_view(value);
    if (type == simdjson::ondemand::json_type::null && bool(value.is_null()))
        return {};
    return double(value);
}

// A server may pass on texts that are not UTF-8, which the parser refuses whole. So those bytes become '?', and a value
// that held any is dealt with by itself.
class TDamage {
public:
    explicit TDamage(std::string& json)
    {
        if (IsUtf8(json))
            return;
        for (size_t at = 0; at < json.size();) {
            const auto lead = static_cast<unsigned char>(json[at]);
            const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            if (length == 1 || IsUtf8(std::string_view(json).substr(at, length))) {
                at += length;
            } else {
                FOffsets.push_back(at);
                json[at++] = '?';
            }
        }
    }

    // Once the text is where the parser reads it.
    void Locate(const std::string& json) { FStart = json.data(); }

    // Where a part of that text begins in it, which is also where it began before.
    size_t Offset(std::string_view part) const { return size_t(part.data() - FStart); }

    bool Covers(std::string_view part) const
    {
        if (FOffsets.empty())
            return false;
        const auto next = std::ranges::lower_bound(FOffsets, Offset(part));
        return next != FOffsets.end() && *next < Offset(part) + part.size();
    }

    bool Covers(simdjson::ondemand::value cell) const { return !FOffsets.empty() && Covers(cell.raw_json_token()); }

private:
    std::vector<size_t> FOffsets;
    const char* FStart = nullptr;
};
