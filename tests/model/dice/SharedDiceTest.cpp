// The dice the cores share: sums, Test Roll's rolls and keep-highest rolls
// split between them give what one core gives, die for die against the plain
// draw-by-draw roller, and a failing part reaches the caller.

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <vector>

#include "model/AmbrelSet.h"
#include "model/dice/DieGenerator.h"
#include "model/dice/Parallel.h"
#include "model/TestRoll.h"
#include "reference/StraightRoller.h"

namespace {

using DieGenerator::Kernel;

// A sum of millions of dice, shared between the cores, equals the sum thrown
// die by die and leaves the generator where that would.
TEST(DieGenerator, SharedSumsEqualOneCoresSums)
{
    for (uint64_t count : {DieGenerator::kParallelDice - 1, DieGenerator::kParallelDice * 3 + 7}) {
        DieGenerator::Seed(31337);
        const uint32_t shared = DieGenerator::SumDice(6, count);
        uint32_t state = 31337;
        EXPECT_EQ(shared, DieGenerator::SumDiceWith(Kernel::Plain, state, 6, count));
        EXPECT_EQ(DieGenerator::State(), state);
    }
}

// Test Roll's rolls shared between the cores: every total, in order, and the
// generator after any portion, as rolling one by one.
TEST(TestRoll, SharedRollsEqualRollsOneByOne)
{
    struct Case {
        const char* what;
        int32_t count, sides, keep, mode;  // mode: 0 add, 1 multiply, 2 keep, 3 none
    };
    const Case cases[] = {
        {"add", 300, 6, 1, 0}, {"keep", 200, 10, 50, 2}, {"multiply", 120, 3, 1, 1}, {"none", 100, 6, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAmbrelSet set;
        set.Init({.name = "shared",
                  .sides = c.sides,
                  .count = c.count,
                  .add = c.mode == 0,
                  .multiply = c.mode == 1,
                  .keepHighest = c.mode == 2,
                  .keep = c.keep});
        straight::Generator g{5};
        std::vector<int32_t> expected;
        for (int i = 0; i < TestRollRun::kRolls; ++i)
            expected.push_back(straight::Roll(set, g, false).total);
        DieGenerator::Seed(5);
        TestRollRun run(set);
        run.RollMore(1234);  // a portion, as a cancelled test leaves it
        straight::Generator partway{5};
        for (int i = 0; i < 1234; ++i)
            straight::Roll(set, partway, false);
        EXPECT_EQ(DieGenerator::State(), partway.state);
        run.RollMore(TestRollRun::kRolls);
        EXPECT_EQ(run.Totals(), expected);
        EXPECT_EQ(DieGenerator::State(), g.state);
        EXPECT_EQ(run.Set().m_nLastResult, expected.back());
    }
}

// A part that fails fails the whole job, on the calling thread, never in a
// worker where it would end the program.
TEST(Parallel, APartsExceptionReachesTheCaller)
{
    for (unsigned failing : {0u, 1u}) {
        EXPECT_THROW(Parallel::Run(2,
                                   [failing](unsigned part) {
                                       if (part == failing)
                                           throw std::bad_alloc();
                                   }),
                     std::bad_alloc);
    }
    int ran = 0;
    Parallel::Run(1, [&](unsigned) { ++ran; });
    EXPECT_EQ(ran, 1) << "the pool still works after a failed job";
}

// One roll of millions of dice keeping the highest, shared between the
// cores, keeps what rolling die by die keeps.
TEST(KeepHighest, ASharedRollKeepsWhatOneCoreWould)
{
    const uint32_t dice = 3000007, keep = 1500000;
    CAmbrelSet set;
    set.Init({.name = "shared",
              .count = static_cast<int32_t>(dice),
              .add = false,
              .keepHighest = true,
              .keep = static_cast<int32_t>(keep)});
    straight::Generator g{8};
    uint64_t counts[7] = {};
    for (uint32_t i = 0; i < dice; ++i)
        ++counts[g.RollDie(6)];
    uint32_t expected = 0;
    uint64_t remaining = keep;
    for (int v = 6; v >= 1 && remaining > 0; --v) {
        const uint64_t taken = std::min(counts[v], remaining);
        expected += static_cast<uint32_t>(taken) * static_cast<uint32_t>(v);
        remaining -= taken;
    }
    DieGenerator::Seed(8);
    EXPECT_EQ(static_cast<uint32_t>(set.Roll(nullptr)), expected);
    EXPECT_EQ(DieGenerator::State(), g.state);
}

}  // namespace
