// The rules that cut a traffic name or a rack name into two parts. A part that is missing is empty.
#pragma once

#include <string>
#include <string_view>

struct TNameParts {
    std::string First;
    std::string Second;

    bool operator==(const TNameParts&) const = default;
};

// At the first blank: "ALDX-KBTX" and "OEG 0001". A name without one is all second part.
TNameParts SplitTrafficName(std::string_view name);

// The codes of the two sites: "ALDX" and "KBTX".
TNameParts SplitTrafficStacs(std::string_view name);

// The row and the place in it: "12" and "03" of "12B03".
TNameParts SplitRackRow(std::string_view rack);
