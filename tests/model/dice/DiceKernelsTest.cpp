// Every vector unit's kernel and the jump ahead, each die for die against
// the plain draw-by-draw roller.

#include <gtest/gtest.h>

#include <vector>

#include "model/AmbrelSet.h"
#include "model/dice/DieGenerator.h"
#include "reference/StraightRoller.h"

namespace {

using DieGenerator::Kernel;

const char* Name(Kernel kernel)
{
    switch (kernel) {
    case Kernel::Avx512:
        return "AVX-512";
    case Kernel::Avx2:
        return "AVX2";
    case Kernel::Plain:
        break;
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
                        ASSERT_EQ(dice[i], die)
                            << Name(kernel) << " sides " << sides << " seed " << seed << " die " << i;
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
                         [](const auto& named) {
                             return std::string(Name(named.param)) == "AVX-512" ? "Avx512" : Name(named.param);
                         });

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

}  // namespace
