/*
 * Finds the ordinal of a caption by exact, case-sensitive comparison, and writes a set of shelf
 * types as a list of ordinals.
 */
#include "model/Server.Types.h"

#include <algorithm>

int CaptionIndex(const TTexts& captions, std::string_view text)
{
    const auto found = std::ranges::find(captions, text);
    return found == captions.end() ? -1 : int(found - captions.begin());
}

int TermTypeIndex(std::string_view text)
{
    return CaptionIndex(TermTypeCaptions, text);
}

int ShelfTypeIndex(std::string_view text)
{
    return CaptionIndex(ShelfTypeCaptions, text);
}

std::string ShelfTypesToText(TShelfTypes types)
{
    std::vector<int> ordinals;
    // Counting upwards sorts the list: stFMT and st3M give "0,11". An empty set gives an empty
    // text.
    for (int ordinal = 0; ordinal < int(ShelfTypeCaptions.size()); ++ordinal) {
        if (types.Contains(TShelfType(ordinal)))
            ordinals.push_back(ordinal);
    }
    return fmt::to_string(fmt::join(ordinals, ","));
}
