#include "editors/traffic/TrafficSeries.h"

#include <charconv>
#include <utility>

// Of 32 bits, with an optional sign; hexadecimal after a dollar sign.
static std::optional<std::int64_t> ParseSeriesNumber(std::string_view text)
{
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    const bool hexadecimal = text.starts_with('$');
    if (hexadecimal)
        text.remove_prefix(1);

    std::uint32_t magnitude = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, magnitude, hexadecimal ? 16 : 10);
    const std::int64_t number = negative ? -std::int64_t(magnitude) : std::int64_t(magnitude);
    if (error != std::errc() || stop != end || !std::in_range<std::int32_t>(number))
        return std::nullopt;
    return number;
}

TResult<TTexts> SeriesNames(std::string_view firstName, int count)
{
    const TTexts parts = Split(firstName, " ");
    if (parts.size() != 3)
        return Refused("Invlid number of parts in traffic name");
    const std::optional<std::int64_t> first = ParseSeriesNumber(parts[2]);
    if (!first)
        return Refused("Number part of traffic name is not a number");

    TTexts names;
    for (std::int64_t number = *first; number < *first + count; ++number)
        names.push_back(fmt::format("{} {} {}{:04}", parts[0], parts[1], number < 0 ? "-" : "", std::abs(number)));
    return names;
}
