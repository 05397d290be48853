// Keep highest of a handful of dice, called directly: every count it takes,
// every keep count, small and wrapping side counts, against the dice sorted.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "model/AmbrelSet.h"
#include "model/dice/DieGenerator.h"
#include "model/keep/KeepFewDice.h"
#include "reference/StraightRoller.h"

namespace {

// The sum of the `keep` highest of the next `count` dice, sorted the plain
// way; values of 0 and below count as the zeros the kept dice start as.
uint32_t SortedTopSum(uint32_t seed, uint32_t sides, uint32_t count, uint32_t keep)
{
    straight::Generator g{seed};
    std::vector<int64_t> dice;
    for (uint32_t i = 0; i < count; ++i)
        dice.push_back(std::max<int64_t>(0, g.RollDie(sides)));
    std::sort(dice.begin(), dice.end(), std::greater<>());
    uint32_t sum = 0;
    for (uint32_t i = 0; i < std::min(keep, count); ++i)
        sum += static_cast<uint32_t>(dice[i]);
    return sum;
}

TEST(KeepFewDice, EqualsTheSortedDiceForEveryCountAndKeep)
{
    for (uint32_t sides : {1u, 2u, 6u, 17u, 1000u, 2147483648u, 4294967295u})
        for (uint32_t count = 1; count <= KeepFewDice::kMostDice; ++count)
            for (uint32_t keep = 0; keep <= count + 1; ++keep)
                for (uint32_t seed : {1u, 77u, 4242u}) {
                    DieGenerator::Seed(seed);
                    const uint32_t sum = KeepFewDice::TopSum(sides, count, keep);
                    ASSERT_EQ(sum, SortedTopSum(seed, sides, count, keep))
                        << sides << " sides, " << count << " dice, keep " << keep << ", seed " << seed;
                    // The generator has moved past exactly the dice thrown.
                    DieGenerator::Seed(seed);
                    for (uint32_t i = 0; i < count; ++i)
                        CAmbrelSet::RollDie(sides);
                    const uint32_t expected = DieGenerator::State();
                    DieGenerator::Seed(seed);
                    KeepFewDice::TopSum(sides, count, keep);
                    ASSERT_EQ(DieGenerator::State(), expected);
                }
}

TEST(KeepFewDice, PicksOneByOneOnlyWhereThatTakesFewerLooks)
{
    EXPECT_TRUE(KeepFewDice::FewPicks(4, 3));  // drop one of four
    EXPECT_TRUE(KeepFewDice::FewPicks(2, 1));  // keep one of two
    EXPECT_TRUE(KeepFewDice::FewPicks(16, 1));  // keep one of sixteen
    EXPECT_FALSE(KeepFewDice::FewPicks(16, 8));
}

}  // namespace
