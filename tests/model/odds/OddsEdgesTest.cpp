// The edges of the odds: the smallest and largest totals a set can roll, the
// median at ties, a mean without rounding noise, the far tails left out of a
// listing, probabilities too small for four decimals, and the memory allowed.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <variant>

#include "document/TypedNotation.h"
#include "model/AmbrelSet.h"
#include "model/odds/Odds.h"
#include "support/SetOfNotation.h"
#include "model/SideKind.h"
#include "model/odds/TotalRange.h"
#include "support/MemoryLimit.h"
#include "support/TestNames.h"

namespace {

struct Reach {
    const char* notation;
    int32_t lowest;
    int32_t highest;
};

// Worked out by hand from the rules of the roll: an open-ended die earns a
// die until 10,000 have been earned; after a first die at or below the low
// threshold the other dice are taken away.
const Reach kReaches[] = {
    {"100d6", 100, 600},
    {"4d6k3", 3, 18},
    {"3d6+2", 5, 20},
    {"4dF", -4, 4},
    {"3*d6", 1, 216},
    {"2(d6 + -3)", -4, 6},
    {"d6 + -2", -1, 4},
    {"d6 Hi6", 1, 6 * 10001},
    // Low 1-2 then 10,000 sixes taken away; high 6 then 10,000 sixes.
    {"d6 Hi5 Lo2", 1 - 6 * 10000, 6 * 10001},
    // 100 is a double and high: two dice each. Low 1, then 10,000 hundreds taken away.
    {"d100 Hi96 Lo5 Dbls", 1 - 100 * 10000, 100 * 10001},
};

class Reachable : public testing::TestWithParam<Reach> {};

TEST_P(Reachable, SmallestAndLargestTotals)
{
    const Reach& r = GetParam();
    const auto range = ReachableTotals(SetOf(r.notation));
    ASSERT_TRUE(range) << r.notation;
    EXPECT_EQ(range->first, r.lowest) << r.notation;
    EXPECT_EQ(range->second, r.highest) << r.notation;
    const Odds odds = ComputeOdds(SetOf(r.notation));
    ASSERT_TRUE(odds.exact) << odds.why;
    EXPECT_EQ(odds.minimum, r.lowest) << r.notation;
    EXPECT_EQ(odds.maximum, r.highest) << r.notation;
}

INSTANTIATE_TEST_SUITE_P(Sets, Reachable, testing::ValuesIn(kReaches), NamedByDescription{});

TEST(Reachable, TotalsThatCanWrapPast32BitsHaveNoRange)
{
    EXPECT_FALSE(ReachableTotals(SetOf("20*d6")));  // 6^20
    CAmbrelSet huge = SetOf("1000000d100");
    huge.m_nSides = 1000000000;
    EXPECT_FALSE(ReachableTotals(huge));
}

// Whether the 32-bit total can wrap, which the transcript, the odds and Test
// Roll then say: by the exact range where it is known, else by a bound.
TEST(Reachable, TotalsThatCanWrapAreToldFromThoseThatCannot)
{
    const std::pair<const char*, bool> sets[] = {
        {"3d6", false},
        {"10*d20", true},
        {"65536*d6", true},
        {"7*d20", false},  // 20^7 = 1.28e9
        {"1000000d1000", false},
        {"1000000d1000000", true},
        {"1000d6 Hi6", false},
        {"1000000d1000000 Keep 2", false},
        {"4000d1000000 Keep 3000", true},
        {"2000(d1000000 + 1000000) Keep 1", false},
        {"d6 + 2147483641", false},
        {"d6 + 2147483642", true},
        {"4dF", false},
    };
    for (const auto& [notation, wraps] : sets)
        EXPECT_EQ(TotalsCanWrap(SetOf(notation)), wraps) << notation;
    EXPECT_TRUE(ComputeOdds(SetOf("10*d20")).wraps);
    EXPECT_FALSE(ComputeOdds(SetOf("3d6")).wraps);
    CAmbrelSet fromFile = SetOf("d6");
    fromFile.m_nRollCount = -1;  // 4,294,967,295 dice, as a file may hold
    EXPECT_TRUE(TotalsCanWrap(fromFile));
    fromFile.m_nSides = 1;
    fromFile.m_bAddRolls = 0;
    fromFile.m_bMultiplyRolls = 1;
    EXPECT_FALSE(TotalsCanWrap(fromFile)) << "ones multiplied stay 1";
}

// Small sets whose odds hold every total: the range is the first and last of them.
TEST(Reachable, AgreesWithEveryTotalOfSmallSets)
{
    for (int32_t sides : {1, 2, 3, 6, 10})
        for (int32_t count : {0, 1, 2, 3, 5})
            for (int32_t constant : {-3, 0, 2})
                for (int mode = 0; mode < 4; ++mode)
                    for (bool fudge : {false, true}) {
                        CAmbrelSet set;
                        set.m_nSideKind = fudge ? SIDE_FUDGE : SIDE_OTHER;
                        set.m_nSides = sides;
                        set.m_nRollCount = count;
                        set.m_bAddConstant = 1;
                        set.m_bConstantEachDie = 1;
                        set.m_nConstant = constant;
                        set.m_bAddRolls = mode == 0;
                        set.m_bMultiplyRolls = mode == 1;
                        set.m_bKeepHighest = mode == 2;
                        set.m_nKeepCount = 2;
                        const Odds odds = ComputeOdds(set);
                        ASSERT_TRUE(odds.exact) << odds.why;
                        const auto range = ReachableTotals(set);
                        ASSERT_TRUE(range);
                        const std::string what = set.GetNotation() + " fudge " + std::to_string(fudge);
                        EXPECT_EQ(range->first, odds.outcomes.front().first) << what;
                        EXPECT_EQ(range->second, odds.outcomes.back().first) << what;
                    }
}

TEST(OddsSummary, MedianIsTheLowerOneAtTies)
{
    const std::pair<const char*, int32_t> medians[] = {
        {"d10", 5}, {"d12", 6}, {"d2", 1}, {"2d6", 7}, {"4dF", 0}, {"d100", 50}, {"3d6", 10},
    };
    for (const auto& [notation, median] : medians)
        EXPECT_EQ(ComputeOdds(SetOf(notation)).median, median) << notation;
}

TEST(OddsSummary, MeansCarryNoRoundingNoise)
{
    const std::pair<const char*, const char*> means[] = {
        {"1000000d100", "50500000"},
        {"4d6k3", "12.2446"},
        {"3d6", "10.5"},
        {"d6 + -7", "-3.5"},
    };
    for (const auto& [notation, mean] : means) {
        const Odds odds = ComputeOdds(SetOf(notation));
        ASSERT_TRUE(odds.mean) << notation;
        EXPECT_EQ(FormatDecimal(*odds.mean), mean) << notation;
    }
}

TEST(OddsSummary, PercentsThatFourDecimalsWouldShowAsNothing)
{
    const std::pair<double, const char*> percents[] = {
        {1.0, "100.0000%"},   {0.125, "12.5000%"},  {1.0 / 6, "16.6667%"},   {6e-7, "0.0001%"},
        {3.1e-11, "3.1e-9%"}, {9.96e-9, "1.0e-6%"}, {4.2e-300, "4.2e-298%"},
    };
    for (const auto& [p, shown] : percents)
        EXPECT_EQ(FormatPercent(p), shown) << p;
}

TEST(OddsSummary, FarTailsAreLeftOutOfWhatIsShown)
{
    const Odds horde = ComputeOdds(SetOf("100d6"));
    const Odds::Shown shown = horde.ShownOutcomes();
    ASSERT_TRUE(shown.Narrower());
    double leftOut = 0;
    for (size_t i = 0; i < horde.outcomes.size(); ++i)
        if (i < shown.first || i > shown.last)
            leftOut += horde.outcomes[i].second;
    EXPECT_LT(leftOut, Odds::kLeftOutAtMost);
    EXPECT_NEAR(shown.probabilityLeftOut, leftOut, 1e-20);
    EXPECT_GT(horde.outcomes[shown.first].first, 100);
    EXPECT_LT(horde.outcomes[shown.last].first, 600);
    // Every total from 100 to 600 is either shown or counted as left out.
    EXPECT_EQ(shown.leftOut + static_cast<int64_t>(shown.last - shown.first + 1), 501);

    const Odds few = ComputeOdds(SetOf("3d6"));
    EXPECT_FALSE(few.ShownOutcomes().Narrower());
    EXPECT_EQ(few.ShownOutcomes().last - few.ShownOutcomes().first + 1, 16u);
}

// An estimate from a handful of rolls is no answer: 4,294,967,295 d100 (a
// file's) was "estimated from 2 rolls" with a mean of -12.5 +- 3e9 on two
// cores. However many rolls a machine makes in the time, an estimate has at
// least 100 of them, and fewer say the set is too large to estimate.
TEST(OddsBounds, TooFewRollsAreNoEstimate)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(AMBREL_EMULATED)
    GTEST_SKIP() << "one roll of 4,294,967,295 dice takes minutes under the sanitizers and an emulator";
#endif
    CAmbrelSet huge = SetOf("d100");
    huge.m_nRollCount = -1;
    const Odds odds = ComputeOdds(huge);
    EXPECT_FALSE(odds.exact);
    if (odds.estimated) {
        EXPECT_GE(odds.rolls, 100u);
    } else {
        EXPECT_TRUE(odds.outcomes.empty());
        EXPECT_NE(odds.why.find("It is too large to estimate too: only "), std::string::npos) << odds.why;
    }
}

// Dice that earn one nearly every time throw chains of a hundred dice and
// more, which the odds follow so slowly that they once stopped with most of
// the chance left out and called it exact (d100 Hi2: a mean of 127 for the
// engine's 5,100). Odds are exact only with all but rounding of the chance.
TEST(OddsBounds, LongChainsAreFollowedWholeOrNotAtAll)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(AMBREL_EMULATED)
    GTEST_SKIP() << "arithmetic alone; slowed down, the five seconds allowed run out first";
#endif
    for (const char* notation : {"d100 Hi2", "d100 Hi2 Lo1 Max 99"}) {
        const Odds odds = ComputeOdds(SetOf(notation));
        double total = 0;
        for (const auto& [value, p] : odds.outcomes)
            total += p;
        if (odds.exact)
            EXPECT_NEAR(total, 1.0, 1e-12) << notation;
        else
            EXPECT_FALSE(odds.why.empty()) << notation;
    }
}

// A file may give a die any number of sides: a Fudge die of 4,294,967,295
// sides is all but always +1, and nothing kept of huge dice is a certain 0.
TEST(OddsBounds, FileSetsOfHugeDiceEndAtOnce)
{
    CAmbrelSet fudge = SetOf("3dF");
    fudge.m_nSides = -1;
    const Odds odds = ComputeOdds(fudge);
    ASSERT_TRUE(odds.exact) << odds.why;
    // Four faces of 4,294,967,295 fall below +1.
    EXPECT_NEAR(odds.outcomes.back().second, std::pow(1 - 4 / 4294967295.0, 3), 1e-12);
    EXPECT_EQ(odds.outcomes.back().first, 3);

    CAmbrelSet keepNone = SetOf("5d6 Keep 1");
    keepNone.m_nSides = 100000000;
    keepNone.m_nKeepCount = 0;
    const Odds none = ComputeOdds(keepNone);
    ASSERT_TRUE(none.exact) << none.why;
    EXPECT_EQ(none.outcomes, (std::vector<std::pair<int32_t, double>>{{0, 1.0}}));
}

// Typed sets may have a million sides: each is computed in a child process
// that may map only 300 MB more than it has, and must end with the reason
// it cannot be computed, not die or run out of memory.
TEST(OddsBounds, TypedSetsStayWithinTheMemoryAllowed)
{
    if (!AMBREL_MEMORY_LIMITS_WORK)
        GTEST_SKIP() << "the sanitizers reserve more address space than the limit allows";
    for (const char* notation : {"2247d1000000 Lo1", "300d1000000 Hi1000000", "20d1000000 Hi1000000"}) {
        SCOPED_TRACE(notation);
        const CAmbrelSet set = SetOf(notation);
        const int status = RunWithSpareMemory(rlim_t{300} << 20, [&] {
            const Odds odds = ComputeOdds(set);
            if (!odds.exact && odds.why.find("256 MB") != std::string::npos)
                return 0;
            std::fprintf(stderr, "%s\n", odds.why.c_str());
            return 1;
        });
        EXPECT_EQ(status, 0);
    }
}

}  // namespace
