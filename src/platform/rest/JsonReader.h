// What the readers of JSON share. Kept apart because simdjson is slow to compile.
#pragma once

#include "platform/rest/Json.h"

#include <simdjson.h>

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
