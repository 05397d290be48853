/*
 * Pins down the numbers and dice that DieGenerator makes from known seeds, then checks its block
 * filling and DiceStream against the plain roller, one die at a time. The comparisons begin both
 * sides from the same seed and look at the state reached as well as the dice.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/AmbrelSet.h"
#include "model/dice/DieGenerator.h"
#include "reference/StraightRoller.h"

TEST(DieGenerator, FirstDrawsFromSeedOne)
{
    DieGenerator::Seed(1);
    EXPECT_EQ(DieGenerator::Draw(), 41);
    EXPECT_EQ(DieGenerator::Draw(), 18467);
    EXPECT_EQ(DieGenerator::Draw(), 6334);
    EXPECT_EQ(DieGenerator::Draw(), 26500);
}

TEST(DieGenerator, FirstDiceFromSeedOne)
{
    DieGenerator::Seed(1);
    EXPECT_EQ(CAmbrelSet::RollDie(6), 3);
    DieGenerator::Seed(1);
    EXPECT_EQ(CAmbrelSet::RollDie(100), 34);
    // The second Seed discards the d6 roll, so the state has to be just one die on from seed 1.
    EXPECT_EQ(DieGenerator::State(), [] {
        straight::Generator g{1};
        for (int i = 0; i < 4; ++i)
            g.Draw();
        return g.state;
    }()) << "a die makes exactly four draws";
}

TEST(DieGenerator, SideCountZeroGivesOne)
{
    DieGenerator::Seed(99);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(CAmbrelSet::RollDie(0), 1);
}

// The block generator must equal one RollDie after another, for side counts
// on both sides of the 2^21 switch between the integer and the double forms.
class BlockDice : public testing::TestWithParam<uint32_t> {};

TEST_P(BlockDice, EqualDrawByDraw)
{
    const uint32_t sides = GetParam();
    for (uint32_t seed : {0u, 1u, 12345u, 0xFFFFFFFFu, 0x80000000u}) {
        straight::Generator g{seed};
        std::vector<int32_t> block(DieGenerator::kMaxBlock);
        DieGenerator::FillDice(seed, sides, block.data(), block.size());
        for (size_t i = 0; i < block.size(); ++i)
            ASSERT_EQ(block[i], g.RollDie(sides)) << "seed " << seed << " die " << i;
        // SkipDice has to land where the plain roller stands after the same dice; otherwise a
        // block started from that state would not continue the sequence.
        EXPECT_EQ(DieGenerator::SkipDice(seed, block.size()), g.state);
    }
}

INSTANTIATE_TEST_SUITE_P(DieGenerator, BlockDice,
                         testing::Values(1u, 2u, 6u, 100u, 1000000u, (1u << 21), (1u << 21) + 1, 3000001u, 0x7FFFFFFFu,
                                         0xFFFFFFFFu));

TEST(DieGenerator, StreamMovesTheGeneratorOnlyPastTheDiceTaken)
{
    for (size_t taken : {0, 1, 5, 256, 257, 1000}) {
        DieGenerator::Seed(777);
        straight::Generator g{777};
        {
            // The stream has its own scope, so the state is compared after its destruction. Taking
            // 0 dice must leave it at 777; taking 257 must move it 1,028 draws.
            DiceStream stream(6);
            for (size_t i = 0; i < taken; ++i)
                ASSERT_EQ(stream.Next(3), g.RollDie(6));
        }
        EXPECT_EQ(DieGenerator::State(), g.state) << taken << " dice taken";
    }
}
