#include <gtest/gtest.h>

#include <cstring>

#include "model/AmbrelSet.h"
#include "model/dice/DieGenerator.h"
#include "model/TestRoll.h"
#include "support/SetOfNotation.h"
#include "reference/StraightRoller.h"

TEST(TestRoll, ConstantSetHasExactMean)
{
    CAmbrelSet set;
    set.Init({.name = "", .sides = 1, .count = 7});  // seven one-sided dice
    TestRollRun run(set);
    EXPECT_TRUE(run.RollMore(TestRollRun::kRolls));
    EXPECT_EQ(TestRollRun::FormatMean(run.Mean()), "The mean of the rolls is: 7.0000");
    EXPECT_EQ(run.Minimum(), 7);
    EXPECT_EQ(run.Maximum(), 7);
    EXPECT_EQ(run.StandardDeviation(), 0.0);
}

TEST(TestRoll, MeanIsTheSumTimesTheFactorOfTheSameDice)
{
    CAmbrelSet set;
    set.m_bAddRolls = 1;
    DieGenerator::Seed(42);
    TestRollRun run(set);
    // In portions, as a progress dialog would: the dice are the same.
    while (!run.RollMore(999)) {}
    straight::Generator g{42};
    double sum = 0.0;
    for (int i = 0; i < 10000; ++i)
        sum += straight::Roll(set, g, false).total;
    EXPECT_EQ(run.Sum(), sum);
    EXPECT_EQ(run.Mean(), sum * 0.0001);
    EXPECT_EQ(run.Set().m_nLastResult, run.Totals().back()) << "the run's set keeps its 10,000th total";
    EXPECT_NEAR(run.Mean(), 3.5, 0.1);
    EXPECT_EQ(run.RollsDone(), 10000);
    EXPECT_EQ(run.Totals().size(), 10000u);
}

TEST(TestRoll, FactorIsTheNearestDoubleToOneTenThousandth)
{
    double factor = TestRollRun::kFactor;
    uint64_t bits;
    std::memcpy(&bits, &factor, sizeof bits);
    EXPECT_EQ(bits, 0x3F1A36E2EB1C432Dull);
}

TEST(TestRoll, SaysWhenItsMeanIsOfWrappedTotals)
{
    TestRollRun wrapping(SetOf("65536*d6"));
    EXPECT_EQ(wrapping.WrappedNote(),
              "Totals of this set can pass 32 bits (2147483647) and wrap around, as a file "
              "keeps them: the mean is of the wrapped totals.");
    EXPECT_EQ(TestRollRun(SetOf("1000d6")).WrappedNote(), "");
}
