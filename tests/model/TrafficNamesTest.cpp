/*
 * Checks, from one table, the three rules that cut a traffic name or a rack row into two parts.
 */
#include "model/TrafficNames.h"

#include <gtest/gtest.h>

TEST(TrafficNames, AreCutInTwo)
{
    // SplitTrafficName cuts at the first space and drops just that one, so "A  B" leaves " B"; a
    // text without a space goes whole into the second part. SplitRackRow cuts at capitals, so
    // "5a6" stays whole.
    const struct {
        TNameParts (*Rule)(std::string_view);
        const char* Text;
        TNameParts Parts;
    } cases[] = {
        {SplitTrafficName, "ALDX-KBTX OEG 0001", {"ALDX-KBTX", "OEG 0001"}},
        {SplitTrafficName, "ABC", {"", "ABC"}},
        {SplitTrafficName, "A  B", {"A", " B"}},
        {SplitTrafficName, "ABC ", {"ABC", ""}},
        {SplitTrafficStacs, "ALDX-KBTX OEG 0001", {"ALDX", "KBTX"}},
        {SplitTrafficStacs, "-A - B", {"A", "B"}},
        {SplitTrafficStacs, "", {"", ""}},
        {SplitRackRow, "10A2B3", {"10", "2"}},
        {SplitRackRow, "B12", {"12", ""}},
        {SplitRackRow, "5a6", {"5a6", ""}},
    };
    for (const auto& [rule, text, parts] : cases)
        EXPECT_EQ(rule(text), parts) << text;
}
