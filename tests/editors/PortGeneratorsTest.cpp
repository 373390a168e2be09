/*
 * Checks how runs of new ports are numbered and labelled for cables, systems and splitters,
 * without any store or window. Each generator returns either a plan of rows or a refusal, and
 * Labels turns both into one text, so that a table row can expect either. The cases lean on the
 * edges: rolling over to the next tray or shelf, numbers beyond 32 bits, negative counts and the
 * common limit of 100,000 rows.
 */
#include "editors/cable/CablePlan.h"
#include "editors/sys/SystemPorts.h"
#include "support/StoreTest.h"

#include <climits>

namespace {

// The labels of the ports, or the refusal.
std::string Labels(const TResult<TPortPlan>& plan)
{
    if (!plan)
        return plan.Failure().Message;
    TTexts labels;
    for (const TPortWrite& write : *plan)
        labels.push_back(write.Row.GetPortLabel());
    return fmt::to_string(fmt::join(labels, ","));
}

// The limit counts stored rows, not ports as entered: a port with two sides or two directions
// counts twice.
const std::string TooMany = "Cannot add more than 100,000 ports at once";

TEST(FibreGenerator, RollsOverByTheKindOfShelf)
{
    // Each row makes four ports with two positions to a tray. When the positions run out, the next
    // tray is Interval away in the direction of Step and starts again at position 1, even going
    // down: from D1P2 with 2 and -1 come D-1P1, D-1P2 and D-3P1. An ODF goes on to the next bay
    // after row 12, and there are shelves that ignore Interval and Step.
    const struct {
        TShelfType Shelf;
        int CDFVR, PortPos, Interval, Step;
        const char* Labels;
    } cases[] = {
        {st3M, 2, 1, 2, +1, "S1D2P1,S1D2P2,S1D4P1,S1D4P2"},
        {st3M, 1, 2, 2, -1, "S1D1P2,S1D-1P1,S1D-1P2,S1D-3P1"},
        {st3M, 1, 7, 1, +1, "S1D1P7,S1D2P1,S1D2P2,S1D3P1"},
        {st3M, INT_MAX, 2, INT_MIN, -1, "S1D2147483647P2,S1D4294967295P1,S1D4294967295P2,S1D6442450943P1"},
        {stODF, 11, 2, 1, +1, "B1R11P2,B1R12P1,B1R12P2,B2R1P1"},
        {stODF, 13, 1, 1, +1, "B1R13P1,B2R1P1,B2R1P2,B2R2P1"},
        {stODF, 5, 1, 2, -1, "B1R5P1,B1R5P2,B1R3P1,B1R3P2"},
        {stBlock, 3, 1, 2, -1, "V3B1P1,V3B1P2,V3B2P1,V3B2P2"},
        {stOFTP_3F, 3, 1, 2, -1, "S1F3P1,S1F3P2,S2F3P1,S2F3P2"},
        {stOFTP_4F, 3, 2, 1, +1, "S1F3P2,S2F3P1,S2F3P2,S3F3P1"},
        {stSystem, 1, 1, 1, +1, "Cannot have a system here"},
    };
    for (const auto& c : cases) {
        const TCreateRec start{c.Shelf, omLCPC, "", 1, c.CDFVR, 2, c.Interval, c.Step, c.PortPos};
        EXPECT_EQ(Labels(CreatePorts({.NumPorts = 4}, {{ptIFC_OSP, start}})), c.Labels);
    }
    // These shelves have just a shelf number to advance, so Interval 2 and Step -1 must have no
    // effect.
    for (const TShelfType shelf : {stFACT, stFOMS, stMFPS, stFMT, stBreakout}) {
        const TCreateRec start{.ShelfType = shelf, .Positions = 2, .Interval = 2, .Step = -1};
        EXPECT_EQ(Labels(CreatePorts({.NumPorts = 3}, {{ptIFC_EQU, start}})), "S1P1,S1P2,S2P1");
    }
    // Slack has no tray to roll over to, so the position simply counts up.
    EXPECT_EQ(CreatePorts({.NumPorts = 3}, {{ptOSP, {stSlack}}})->back().Row.PortPos, 3);
    EXPECT_EQ(Labels(CreatePorts({.NumPorts = 3}, {{ptOSP, {stBreakout}}})), "Cannot have a Breakout here");
}

TEST(FibreGenerator, CountsThePortsOfBothSidesAgainstTheLimit)
{
    // Two sides double the count: 50,000 is exactly the limit, and 50,001 makes 100,002 rows.
    // INT64_MAX would overflow if it were doubled before the comparison. A negative number gives
    // an empty plan, not a refusal.
    const std::vector<TCableSide> sides = {{ptIFC_OSP}, {ptIFC_EQU}};
    EXPECT_EQ(CreatePorts({.NumPorts = 50'000}, sides)->size(), 100'000);
    EXPECT_EQ(Labels(CreatePorts({.NumPorts = 50'001}, sides)), TooMany);
    EXPECT_EQ(Labels(CreatePorts({.NumPorts = INT64_MAX}, sides)), TooMany);
    EXPECT_EQ(Labels(CreatePorts({.NumPorts = -1}, sides)), "");
}

TEST(SystemPortGenerator, MakesARunOfEachKindOrOneCustomPort)
{
    // A pair makes two rows for each port, so 50,001 pairs exceed the limit. A custom port is made
    // once whatever NumPorts says, and so passes even with INT_MAX.
    const std::tuple<TPortKind, TSysAddPorts_State, std::string> cases[] = {
        {pkPair, {.FirstPort = 5, .NumPorts = 2}, "TXO S1C1P5,RXI S1C1P5,TXO S1C1P6,RXI S1C1P6"},
        {pkSingleTXO, {.Rack = "5A6", .SubShelf = 0, .Card = 2, .FirstPort = 3}, "TXO 5A6S1P0/2/3"},
        {pkSingleRXI, {}, "RXI S1C1P1"},
        {pkNoDirection, {.FirstPort = INT_MAX, .NumPorts = 2}, "S1C1P2147483647,S1C1P2147483648"},
        {pkPair, {.NumPorts = 0}, ""},
        {pkPair, {.NumPorts = 50'001}, TooMany},
        {pkPair, {.NumPorts = INT_MAX}, TooMany},
        {pkPair, {.NumPorts = INT_MAX, .CustPort = "LINE"}, "TXO LINE,RXI LINE"},
    };
    for (const auto& [kind, entries, labels] : cases)
        EXPECT_EQ(Labels(BuildSystemPorts(NewSystemPort({}, "", ""), kind, entries)), labels);
}

TEST(SplitterGenerator, MakesTheInputsAndThenPairsOfOutputs)
{
    // Outputs come in pairs on one port number and an odd one is dropped: 5 outputs from port 13
    // make two pairs, on 13 and 14. A negative number of inputs counts as none and must not make
    // room for too many outputs, as in the last row.
    const std::tuple<int, int, std::string> cases[] = {
        {1, 5, "AS2P1 IN,BS3P13 OUT 1,BS3P13 OUT 2,BS3P14 OUT 1,BS3P14 OUT 2"},
        {2, 1, "AS2P1 IN,AS2P2 IN"},
        {-3, -4, ""},
        {INT_MAX, INT_MAX, TooMany},
        {INT_MIN, 100'002, TooMany},
    };
    for (const auto& [inputs, outputs, labels] : cases)
        EXPECT_EQ(Labels(BuildSplitterPorts(NewSystemPort({}, "", ""), {"A", 2, 1, inputs}, {"B", 3, 13, outputs})),
                  labels);
}

} // namespace
