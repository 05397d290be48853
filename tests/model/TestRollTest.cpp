#include <gtest/gtest.h>

#include <cstring>

#include "model/AmbrelSet.h"
#include "model/RollLimit.h"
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
    // Portions of 999 do not divide 10,000: ten calls make 9,990 rolls, and the eleventh has to
    // stop after 10.
    TestRollRun run(set);
    // In portions, as a progress dialog would: the dice are the same.
    while (!run.RollMore(999)) {}
    straight::Generator g{42};
    double sum = 0.0;
    for (int i = 0; i < 10000; ++i)
        sum += straight::Roll(set, g, false).total;
    EXPECT_EQ(run.Sum(), sum);
    // The comparison is exact, and multiplying by 0.0001 can differ from dividing by 10,000 in the
    // last bit.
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

// Cancel, Ctrl+C or an estimate's clock end a test inside a roll of a file's
// billions of dice: the roll under way is dropped and the generator stands
// where it began, both where the cores share the rolls and where they do not.
TEST(TestRoll, ALimitReachedDropsTheRollUnderWay)
{
    CAmbrelSet shared = SetOf("(d6 + 1) Keep 2");  // kept die by die: no quick way
    CAmbrelSet straight = SetOf("d2 Hi1");  // every die earns another
    CAmbrelSet quick = SetOf("d100 Keep 3");  // counted per face: heard between rolls
    for (CAmbrelSet* set : {&shared, &straight, &quick}) {
        set->m_nRollCount = set == &quick ? 1000000 : -1;
        // A few rolls one after another, or a portion the cores share.
        for (const int rolls : {3, 100}) {
            const std::atomic<bool> stop{true};
            const RollLimit limit{.stop = &stop};
            DieGenerator::Seed(5);
            TestRollRun run(*set);
            EXPECT_FALSE(run.RollMore(rolls, &limit)) << set->GetNotation() << ", " << rolls;
            EXPECT_TRUE(run.Stopped());
            EXPECT_EQ(run.RollsDone(), 0);
            EXPECT_EQ(DieGenerator::State(), 5u);
        }
    }
}
