/*
 * Checks the plans for adding, moving, swapping and deleting patches by storing them and reading
 * the ports back as short texts. Site holds the loaded ports that plans are made from, while
 * Patches reads the store itself, so Site must be loaded again after each change before another
 * plan is made. The first test goes through a table of starting patches and expected results or
 * refusals. The second applies thousands of random operations, some with a failing store, and
 * requires the patch check to find nothing after each one.
 */
#include "editors/patch/PatchPlans.h"
#include "editors/check/SiteCheck.h"
#include "support/StoreTest.h"

#include <random>

namespace {

class PatchPlans : public TStoreTest {
protected:
    PatchPlans()
    {
        AddNode(SiteID, enOSP, "cable", PortCount);
        EXPECT_OK(Site.SetSiteID(SiteID));
    }

    const TOrmPort* Port(TID id) const { return Site.PortByID.Find(id); }

    // "1>2/7": port 1 points at port 2 and carries traffic 7.
    std::string Patches() const
    {
        // The sum keeps a port that has lost only one of the two values, so a half-cleared port
        // shows up as "1>0/7" or "5>2/0" and is not hidden.
        const TTexts ends = Sql("SELECT ID||'>'||PatchedToID||'/'||TrafficID FROM Port WHERE PatchedToID+TrafficID>0");
        return fmt::to_string(fmt::join(ends, " "));
    }

    void SetPatches(const std::string& patches)
    {
        // EditedBy is emptied too, so that the ports signed "me" afterwards are just those that
        // the plan under test has signed.
        Sql("UPDATE Port SET PatchedToID=0, TrafficID=0, EditedBy=''");
        for (const std::string& end : Split(patches, " ")) {
            // Split takes either character as a separator: "1>2/7" gives 1, 2 and 7, which are the
            // port, its target and its traffic.
            const TTexts ids = Split(end, ">/");
            Sql(fmt::format("UPDATE Port SET PatchedToID={}, TrafficID={} WHERE ID={}", ids[1], ids[2], ids[0]));
        }
        // Port hands out pointers into Site, and the plans read the old patches through them, so
        // Site has to catch up with the SQL above.
        EXPECT_OK(Site.LoadAll());
    }

    // The values also index the counts of accepted operations in the random test, so they must run
    // from 0 without gaps.
    enum TOperation { Add, Move, Swap, Delete };

    // For an add or a move, each source is followed by its target.
    TResult<TPortPlan> Plan(TOperation operation, const std::vector<TID>& ids) const
    {
        // The ids are read two at a time, so their number must be even, and a swap needs at least
        // two. A swap uses just the first two ports, and a delete takes the whole list without
        // regard to the pairs.
        TPortArray ports;
        TPortPairs pairs;
        for (size_t i = 0; i < ids.size(); i += 2) {
            pairs.push_back({Port(ids[i]), Port(ids[i + 1])});
            ports.insert(ports.end(), {Port(ids[i]), Port(ids[i + 1])});
        }
        return operation == Add    ? PlanPatchAdd(pairs, 9, "me")
               : operation == Move ? PlanPatchMove(pairs)
               : operation == Swap ? PlanPatchSwap(*ports[0], *ports[1], "me")
                                   : PlanPatchDelete(ports, "me");
    }

    static constexpr int PortCount = 10;
    TID SiteID = AddSite("KBTX");
    TSiteData Site{0, *Client};
};

TEST_F(PatchPlans, ChangeTheRightPortsAndNoOthers)
{
    // Ports 1 and 2 are patched with traffic 7, and 3 and 4 with traffic 8. Adding 1 to 3
    // therefore breaks both patches: the old far ends 2 and 4 are cleared, and all four ports are
    // signed.
    const std::string two = "1>2/7 2>1/7 3>4/8 4>3/8";
    // Port 5 points at 1, but 1 belongs to 2. Whatever is done to 5 must leave the patch between 1
    // and 2 alone.
    const std::string oneEnded = "1>2/7 2>1/7 5>1/6";
    // In a swap the far ends change places but the traffic stays with its port: swapping 1 and 3
    // in the first setting turns 1>2/7 into 1>4/7 and 4>3/8 into 4>1/8. A move takes the traffic
    // along and signs nobody, which is why its rows leave Signed empty.
    const struct {
        std::string Before;
        TOperation Operation;
        std::vector<TID> Ports;
        std::string After; // or the refusal
        std::string Signed;
    } cases[] = {
        {two, Add, {1, 3}, "1>3/9 3>1/9", "1 2 3 4"},
        {two, Add, {1, 3, 2, 5}, "1>3/9 2>5/9 3>1/9 5>2/9", "1 2 3 4 5"},
        {two, Add, {1, 2}, "1>2/9 2>1/9 3>4/8 4>3/8", "1 2"},
        {two, Add, {5, 5}, "A port cannot be patched to itself"},
        {two, Add, {5, 6, 6, 7}, "A port cannot take part in both patches"},
        {oneEnded, Add, {5, 6}, "1>2/7 2>1/7 5>6/9 6>5/9", "5 6"},

        {two, Move, {1, 5}, "2>5/7 3>4/8 4>3/8 5>2/7"},
        {two, Move, {1, 3}, "2>3/7 3>2/7"},
        {two + " 5>6/6 6>5/6", Move, {1, 5, 3, 6}, "2>5/7 4>6/8 5>2/7 6>4/8"},
        {two, Move, {1, 1}, "A patch cannot be moved onto its own port or its far end"},
        {two, Move, {1, 2}, "A patch cannot be moved onto its own port or its far end"},
        {two, Move, {1, 5, 2, 6}, "A port cannot take part in both patches"},
        {two, Move, {1, 4, 3, 6}, "A port cannot take part in both patches"},
        {two, Move, {1, 5, 6, 7}, "R1S1D1P6 (cable - F6) has no patch to move"},
        {"1>99/7", Move, {1, 5}, "R1S1D1P1 (cable - F1) has no patch to move"},
        {oneEnded, Move, {5, 6}, "1>2/7 2>1/7 6>1/6"},

        {two, Swap, {1, 3}, "1>4/7 2>3/7 3>2/8 4>1/8", "1 2 3 4"},
        {two, Swap, {1, 5}, "1>0/7 2>5/7 3>4/8 4>3/8 5>2/0", "1 2 5"},
        {two, Swap, {1, 2}, "The two ports are patched to each other - There is nothing to swap"},
        {oneEnded, Swap, {5, 6}, "1>2/7 2>1/7 5>0/6 6>1/0", "5 6"},

        {two, Delete, {1, 2}, "3>4/8 4>3/8", "1 2"},
        {"1>99/7 2>0/7", Delete, {1, 2}, "2>0/7", "1"},
        {oneEnded, Delete, {5, 6}, "1>2/7 2>1/7", "5"},
    };
    for (const auto& [before, operation, ports, after, signedPorts] : cases) {
        SCOPED_TRACE(fmt::format("{}: operation {} on {}", before, int(operation), fmt::join(ports, ",")));
        SetPatches(before);
        const TResult<TPortPlan> plan = Plan(operation, ports);
        // A refused plan becomes an empty one here, so the check of the signatures below also
        // shows that a refusal has touched no port.
        EXPECT_OK(StorePorts(*Client, plan.ValueOr({})));
        EXPECT_EQ(plan ? Patches() : plan.Failure().Message, after);
        EXPECT_EQ(Sql("SELECT ID FROM Port WHERE EditedBy='me'"), Split(signedPorts, " "));
    }
}

// So few ports that most operations run into earlier patches.
TEST_F(PatchPlans, KeepEveryPatchTwoEndedThroughRandomOperations)
{
    // The fixed seed and the plain remainders below give the same sequence on every run, so a step
    // number in a failure can be reproduced.
    std::mt19937 random(5);
    std::array<int, 4> accepted{};
    ASSERT_OK(Site.LoadAll());
    for (int step = 0; step < 3000; ++step) {
        // Adds and moves stand twice in the array, so each has a chance of two in six.
        const TOperation operation = std::array{Add, Add, Move, Move, Swap, Delete}[random() % 6];
        std::vector<TID> ports(random() % 2 == 0 ? 2 : 4);
        for (TID& id : ports)
            id = TID(random() % PortCount) + 1;
        const TResult<TPortPlan> plan = Plan(operation, ports);
        // Refused and empty plans have nothing to store. A port swapped with itself is left out as
        // well.
        if (!plan || plan->empty() || (operation == Swap && ports[0] == ports[1]))
            continue;
        SCOPED_TRACE(fmt::format("step {}: operation {} on {}", step, int(operation), fmt::join(ports, ",")));

        if (step % 20 == 0) {
            const std::string before = Patches();
            // The last row of the plan is the one refused, so rows stored before it would show in
            // Patches unless the whole plan is undone.
            RefuseWrites("Port", fmt::format("ID={}", plan->back().Row.ID));
            ASSERT_FALSE(StorePorts(*Client, *plan));
            ASSERT_EQ(Patches(), before);
            AllowWrites();
        } else if (step % 20 == 1) {
            // The write may have reached the store although the call reports a failure. Site is
            // not reloaded, so the same plan is made again below and must be accepted on top of
            // its own result.
            FailRequest(0, TFault::AnswerLost);
            ASSERT_FALSE(StorePorts(*Client, *plan));
        }
        ASSERT_OK(StorePorts(*Client, *Plan(operation, ports)));
        ++accepted[operation];

        ASSERT_OK(Site.LoadAll());
        // The last section is the one on patches. Its status must be Ok, so warnings fail the test
        // too.
        ASSERT_EQ(CheckSite(Site).back().Status(), TCheckStatus::Ok) << Patches();
        ASSERT_TRUE(std::ranges::none_of(Site.Ports, [](const TOrmPort& port) { return port.PatchedTo == &port; }));
    }
    // Without this, a planner that refused nearly everything would pass.
    EXPECT_THAT(accepted, testing::Each(testing::Gt(100)));
}

} // namespace
