/*
 * Cuts traffic and rack names into two parts, either at the first blank or at any of several
 * separator characters.
 */
#include "model/TrafficNames.h"

#include "platform/base/Text.h"

static TNameParts FirstTwoPieces(std::string_view text, std::string_view separators)
{
    TTexts pieces = Split(text, separators);
    // Fills up a missing piece with an empty text and drops the surplus: "ALDX-KBTX OEG 0001"
    // keeps only "ALDX" and "KBTX".
    pieces.resize(2);
    return {std::move(pieces[0]), std::move(pieces[1])};
}

TNameParts SplitTrafficName(std::string_view name)
{
    const size_t blank = name.find(' ');
    if (blank == std::string_view::npos)
        return {"", std::string(name)};
    return {std::string(name.substr(0, blank)), std::string(name.substr(blank + 1))};
}

TNameParts SplitTrafficStacs(std::string_view name)
{
    return FirstTwoPieces(name, "- ");
}

TNameParts SplitRackRow(std::string_view rack)
{
    return FirstTwoPieces(rack, "AB");
}
