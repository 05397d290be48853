// Every vector unit's kernel, the jump ahead, and the dice the cores share,
// each die for die against the plain draw-by-draw roller.

#include <gtest/gtest.h>

#include <vector>

#include "model/AmbrelSet.h"
#include "model/DieGenerator.h"
#include "model/TestRoll.h"
#include "reference/StraightRoller.h"

namespace {

using DieGenerator::Kernel;

const char* Name(Kernel kernel)
{
    switch (kernel) {
    case Kernel::Avx512: return "AVX-512";
    case Kernel::Avx2: return "AVX2";
    case Kernel::Plain: break;
    }
    return "plain";
}

// Each version is called directly, whichever the CPU would pick; one the
// CPU cannot run is skipped.
class Kernels : public testing::TestWithParam<Kernel> {};

TEST_P(Kernels, EqualDrawByDraw)
{
    const Kernel kernel = GetParam();
    if (!DieGenerator::KernelAvailable(kernel))
        GTEST_SKIP() << Name(kernel) << " is not on this CPU";
    for (uint32_t sides : {1u, 2u, 6u, 7u, 100u, 1000000u, (1u << 21), (1u << 21) + 1, 0xFFFFFFFFu}) {
        for (uint32_t seed : {1u, 0xFFFFFFFFu, 0x80000000u, 2026u}) {
            // A fill is one block at most; a sum crosses blocks.
            for (size_t count : {size_t{1}, size_t{15}, size_t{17}, size_t{33}, DieGenerator::kMaxBlock,
                                 DieGenerator::kMaxBlock + 1, size_t{1000}}) {
                straight::Generator g{seed};
                std::vector<int32_t> dice(count);
                const bool fills = count <= DieGenerator::kMaxBlock;
                if (fills)
                    DieGenerator::FillDiceWith(kernel, seed, sides, dice.data(), count);
                uint32_t expectedSum = 0;
                for (size_t i = 0; i < count; ++i) {
                    const int32_t die = g.RollDie(sides);
                    if (fills) {
                        ASSERT_EQ(dice[i], die) << Name(kernel) << " sides " << sides << " seed " << seed << " die " << i;
                    }
                    expectedSum += static_cast<uint32_t>(die);
                }
                uint32_t state = seed;
                ASSERT_EQ(DieGenerator::SumDiceWith(kernel, state, sides, count), expectedSum);
                ASSERT_EQ(state, g.state);
            }
        }
    }
}

// Counting per face keeps its tallies in small fields that are emptied every
// 15 and every 255 rounds; the counts cross both, and both register halves.
TEST_P(Kernels, CountFacesDrawByDraw)
{
    const Kernel kernel = GetParam();
    if (!DieGenerator::KernelAvailable(kernel))
        GTEST_SKIP() << Name(kernel) << " is not on this CPU";
    for (uint32_t sides : {1u, 2u, 6u, 8u, 9u, 12u, DieGenerator::kCountedSides}) {
        for (uint64_t count : {uint64_t{1}, uint64_t{17}, uint64_t{257}, uint64_t{4081}, uint64_t{70001}}) {
            straight::Generator g{777};
            std::vector<uint32_t> expected(sides);
            for (uint64_t i = 0; i < count; ++i)
                ++expected[static_cast<size_t>(g.RollDie(sides) - 1)];
            // Exactly `sides` counts, so a kernel writing past them is caught
            // under the address sanitizer; whatever they held is replaced.
            std::vector<uint32_t> faces(sides, 12345);
            DieGenerator::CountDiceWith(kernel, 777, sides, count, faces.data());
            ASSERT_EQ(faces, expected) << Name(kernel) << " sides " << sides << " count " << count;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DieGenerator, Kernels, testing::Values(Kernel::Plain, Kernel::Avx2, Kernel::Avx512),
                         [](const auto& info) { return std::string(Name(info.param)) == "AVX-512" ? "Avx512" : Name(info.param); });

TEST(DieGenerator, JumpsAheadAnyNumberOfDice)
{
    for (uint64_t dice : {uint64_t{0}, uint64_t{255}, uint64_t{256}, uint64_t{257}, uint64_t{100000}}) {
        straight::Generator g{4321};
        for (uint64_t i = 0; i < 4 * dice; ++i)
            g.Draw();
        EXPECT_EQ(DieGenerator::SkipDice(4321, dice), g.state) << dice;
    }
    // Far jumps compose: 2^40 dice then 12345 more is 2^40 + 12345 at once.
    const uint64_t far = uint64_t{1} << 40;
    EXPECT_EQ(DieGenerator::SkipDice(DieGenerator::SkipDice(9, far), 12345), DieGenerator::SkipDice(9, far + 12345));
    // The state has period 2^32 draws: 2^30 dice come back to the start.
    EXPECT_EQ(DieGenerator::SkipDice(77, uint64_t{1} << 30), 77u);
}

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
    const Case cases[] = {{"add", 300, 6, 1, 0}, {"keep", 200, 10, 50, 2}, {"multiply", 120, 3, 1, 1}, {"none", 100, 6, 1, 3}};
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
        EXPECT_EQ(set.m_nLastResult, expected.back());
    }
}

}  // namespace

#include "model/Parallel.h"

// A part that fails fails the whole job, on the calling thread, never in a
// worker where it would end the program.
TEST(Parallel, APartsExceptionReachesTheCaller)
{
    for (unsigned failing : {0u, 1u}) {
        EXPECT_THROW(Parallel::Run(2, [failing](unsigned part) {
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
