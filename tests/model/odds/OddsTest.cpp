// The exact odds against hand-counted values and against a million rolls of
// the real engine.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <variant>

#include "document/TypedNotation.h"
#include "model/AmbrelSet.h"
#include "model/SideKind.h"
#include "model/dice/DieGenerator.h"
#include "model/odds/Estimate.h"
#include "model/odds/Odds.h"
#include "support/SetOfNotation.h"
#include "support/TestNames.h"

namespace {

double Probability(const Odds& odds, int32_t total)
{
    for (const auto& [t, p] : odds.outcomes)
        if (t == total)
            return p;
    return 0;
}

struct Counted {
    const char* notation;
    int32_t total;
    double probability;
};

// Counted by hand: 27 of the 216 ways of 3d6 make 10, and so on.
// clang-format off
const Counted kCounted[] = {
    {"3d6", 10, 27.0 / 216},       {"3d6", 3, 1.0 / 216},          {"4d6k3", 18, 21.0 / 1296},
    {"4d6k3", 3, 1.0 / 1296},      {"4dF", 0, 19.0 / 81},          {"4dF", 4, 1.0 / 81},
    {"2(d6 + 1)", 9, 6.0 / 36},    {"2(d6 + 1)", 4, 1.0 / 36},     {"3*d6", 1, 1.0 / 216},
    {"3*d6", 216, 1.0 / 216},      {"3*d6", 12, 15.0 / 216},       {"d6 Hi6", 6, 0.0},
    {"d6 Hi6", 5, 1.0 / 6},        {"d6 Hi6", 7, 1.0 / 36},        {"d6 Hi6", 13, 1.0 / 216},
    {"d6 + -2", -1, 1.0 / 6},
    // A first die of 1 earns a die, and the dice after it are subtracted: 1 - 2d6.
    {"2d6 Lo1", -4, 4.0 / 216},    {"2d6 Lo1", -11, 1.0 / 216},    {"2d6 Lo1", 3, 1.0 / 36},
    {"2d6 Lo1", 0, 0.0},
    // The highest of two d6 that explode on 6: a 6 unless both show less.
    {"2d6 Keep 1 Hi6", 6, 11.0 / 36},
    // d6 then, on a 6, another: both kept, 6 + 3 one way in 36.
    {"d6 Keep 2 Hi6", 9, 1.0 / 36},  {"d6 Keep 2 Hi6", 12, 1.0 / 36},  {"d6 Keep 2 Hi6", 3, 1.0 / 6},
    // Two chains of d2 that go on at each 2: the product 2^m comes (m + 1) ways of 2^(m + 2).
    {"2*d2 Hi2", 1, 1.0 / 4},        {"2*d2 Hi2", 4, 3.0 / 16},         {"2*d2 Hi2", 3, 0.0},
};
// clang-format on

class HandCounted : public testing::TestWithParam<Counted> {};

TEST_P(HandCounted, ProbabilityOfOneTotal)
{
    const Counted& c = GetParam();
    const Odds odds = ComputeOdds(SetOf(c.notation));
    ASSERT_TRUE(odds.exact) << odds.why;
    EXPECT_NEAR(Probability(odds, c.total), c.probability, 1e-12) << c.notation << " total " << c.total;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Odds, HandCounted, testing::ValuesIn(kCounted));
// clang-format on

TEST(Odds, SummaryOfFourDiceKeepThree)
{
    const Odds odds = ComputeOdds(SetOf("4d6k3"));
    ASSERT_TRUE(odds.exact);
    EXPECT_NEAR(*odds.mean, 15869.0 / 1296, 1e-12);
    EXPECT_EQ(odds.minimum, 3);
    EXPECT_EQ(odds.maximum, 18);
    EXPECT_EQ(odds.median, 12);
    ASSERT_EQ(odds.outcomes.size(), 16u);
    EXPECT_NEAR(odds.AtLeast().front(), 1.0, 1e-12);
    EXPECT_NEAR(odds.AtMost().back(), 1.0, 1e-12);
    EXPECT_NEAR(odds.AtLeast().back(), 21.0 / 1296, 1e-12);
}

TEST(Odds, NoModeIsTheConstantAndTotalsWrapAtThirtyTwoBits)
{
    CAmbrelSet none = SetOf("3d6+5");
    none.m_bAddRolls = 0;
    Odds odds = ComputeOdds(none);
    ASSERT_EQ(odds.outcomes.size(), 1u);
    EXPECT_EQ(odds.outcomes[0], (std::pair<int32_t, double>{5, 1.0}));

    CAmbrelSet wraps = SetOf("2d6");
    wraps.m_bAddConstant = 1;
    wraps.m_nConstant = INT32_MAX;  // on the total: 2 + INT32_MAX wraps
    odds = ComputeOdds(wraps);
    ASSERT_TRUE(odds.exact);
    EXPECT_EQ(odds.minimum, INT32_MIN + 1);  // 2 + INT32_MAX
    EXPECT_NEAR(Probability(odds, INT32_MIN + 1), 1.0 / 36, 1e-12);
    EXPECT_NEAR(Probability(odds, INT32_MAX), 0.0, 1e-12);
}

TEST(Odds, ChainsThatAlwaysReachTheLimitStopThereAsTheEngineDoes)
{
    const Odds odds = ComputeOdds(SetOf("d6 Hi1"));  // every face rerolls: 10,001 dice
    ASSERT_TRUE(odds.exact) << odds.why;
    EXPECT_NEAR(*odds.mean, 10001 * 3.5, 1e-6);
    EXPECT_NEAR(*odds.sd, std::sqrt(10001 * 35.0 / 12), 1e-6);
}

// A million d6 that explode on a 6 earn the 10,000 extra dice but for a
// chance far below 1e-18: the odds are those of 1,010,000 d6. Where the
// limit is reached only some of the time they are not given.
TEST(Odds, ChainsThatReachTheLimitAllButAlwaysAreTheSetsDiceAndTheLimits)
{
    const Odds exploding = ComputeOdds(SetOf("1000000d6 Hi6"));
    ASSERT_TRUE(exploding.exact) << exploding.why;
    CAmbrelSet plainSet;  // more dice than the add dialog takes
    plainSet.Init({.name = "plain", .count = 1010000});
    const Odds plain = ComputeOdds(plainSet);
    ASSERT_TRUE(plain.exact);
    EXPECT_NEAR(*exploding.mean, 3535000, 1e-6);
    double apart = 0;
    for (const auto& [total, p] : plain.outcomes)
        apart += std::abs(p - Probability(exploding, total));
    EXPECT_LT(apart, 1e-12);
    // 60,000 dice and the sixes among them fall short of the limit with a
    // chance of about 1e-63: the odds of 70,000 d6.
    const Odds allButSure = ComputeOdds(SetOf("60000d6 Hi6"));
    ASSERT_TRUE(allButSure.exact) << allButSure.why;
    const Odds seventy = ComputeOdds(SetOf("70000d6"));
    double off = 0;
    for (const auto& [total, p] : seventy.outcomes)
        off += std::abs(p - Probability(allButSure, total));
    EXPECT_LT(off, 1e-12);
    EXPECT_FALSE(ComputeOdds(SetOf("50000d6 Hi6")).exact) << "about 10,000 sixes: sometimes short of the limit";
    // A file may ask for 4,294,967,295 dice: the engine counts them and the
    // limit's past 32 bits, so the shortcut holds there too.
    CAmbrelSet billions = SetOf("d6 Keep 3 Hi6");
    billions.m_nRollCount = -1;
    const Odds kept = ComputeOdds(billions, nullptr, 1);
    ASSERT_TRUE(kept.exact) << kept.why;
    EXPECT_NEAR(Probability(kept, 18), 1.0, 1e-15) << "three sixes among billions of dice";
}

// Every face of dF + 4 is +1: however many dice, the total is certain,
// with no rounding of a long sum to make it less so.
TEST(Odds, DiceOfOneValueAreConstants)
{
    for (const char* notation : {"1000000(dF + 4)", "(dF + 4) Hi1", "1000000(dF + 4) Keep 3"}) {
        const Odds odds = ComputeOdds(SetOf(notation));
        ASSERT_TRUE(odds.exact) << notation << ": " << odds.why;
        ASSERT_EQ(odds.outcomes.size(), 1u) << notation;
        EXPECT_NEAR(odds.outcomes[0].second, 1.0, 1e-15) << notation;
    }
}

TEST(Odds, TooLargeSetsSaySoAreEstimatedAndKeepTheClosedForms)
{
    Odds odds = ComputeOdds(SetOf("1000000*d100"), nullptr, 7);
    EXPECT_FALSE(odds.exact);
    EXPECT_NE(odds.why.find("cannot be computed exactly"), std::string::npos) << odds.why;
    EXPECT_TRUE(odds.estimated);
    EXPECT_GT(odds.rolls, 0u);
    EXPECT_FALSE(odds.outcomes.empty());

    CAmbrelSet huge = SetOf("d6");
    huge.m_nSideKind = SIDE_OTHER;
    huge.m_nSides = 2000000;
    huge.m_nRollCount = 1000;
    odds = ComputeOdds(huge, nullptr, 7);
    EXPECT_FALSE(odds.exact);
    EXPECT_TRUE(odds.estimated);
    ASSERT_TRUE(odds.mean.has_value());
    EXPECT_NEAR(*odds.mean, 1000 * 1000000.5, 1e-3);
    EXPECT_NEAR(*odds.sd, std::sqrt(1000 * (4e12 - 1) / 12), 1e-3);
}

// Estimates of sets whose exact odds are known: the 95% interval of the mean
// covers the exact mean, and those of the probabilities cover nearly all of
// theirs (one in twenty may miss). A seed makes the rolls the same anywhere.
TEST(Odds, EstimatesCoverTheExactOdds)
{
    for (const char* notation : {"4d6k3", "3d6 Hi6 Lo1", "d100 Hi96 Lo5 Dbls"}) {
        SCOPED_TRACE(notation);
        const CAmbrelSet set = SetOf(notation);
        const Odds exact = ComputeOdds(set);
        ASSERT_TRUE(exact.exact);
        Odds estimate;
        EstimateOdds(set, estimate, nullptr, 2026);
        ASSERT_TRUE(estimate.estimated);
        EXPECT_EQ(estimate.rolls, 1000000u);
        double mean = 0, squares = 0;
        for (const auto& [total, p] : estimate.outcomes)
            mean += total * p;
        for (const auto& [total, p] : estimate.outcomes)
            squares += (total - mean) * (total - mean) * p;
        estimate.sd = std::sqrt(squares);
        estimate.meanFromRolls = true;  // the sample's, as these sets have no closed form
        EXPECT_LT(std::abs(mean - *exact.mean), estimate.MeanMargin());
        int covered = 0, checked = 0;
        for (const auto& [total, p] : exact.outcomes) {
            if (p < 1e-4)
                continue;  // too rare for a million rolls to say much
            ++checked;
            covered += std::abs(Probability(estimate, total) - p) <= estimate.Margin(Probability(estimate, total));
        }
        EXPECT_GE(covered, checked * 9 / 10) << covered << " of " << checked;
        Odds again;
        EstimateOdds(set, again, nullptr, 2026);
        EXPECT_EQ(again.outcomes, estimate.outcomes);
    }
}

// 4,294,967,295 d6 keep 1, as a file can hold: a 6, all but certainly.
TEST(Odds, KeepingFromBillionsOfDice)
{
    CAmbrelSet set = SetOf("d6k1");
    set.m_nRollCount = -1;
    const Odds odds = ComputeOdds(set);
    ASSERT_TRUE(odds.exact) << odds.why;
    ASSERT_EQ(odds.outcomes.size(), 1u);
    EXPECT_EQ(odds.outcomes[0].first, 6);
    EXPECT_NEAR(odds.outcomes[0].second, 1.0, 1e-12);
}

TEST(Odds, AStopEndsTheWork)
{
    std::atomic<bool> stop = true;
    const Odds odds = ComputeOdds(SetOf("1000000d100"), &stop);
    EXPECT_FALSE(odds.exact);
    EXPECT_EQ(odds.why, "Stopped.");
}

// A million rolls of the engine against the exact odds: Pearson's statistic
// over the totals expected at least 20 times, allowed far more than a
// correct calculation ever reaches (its mean is the degrees of freedom).
struct Fitted {
    const char* what;
    const char* notation;
    int rolls;
};

// clang-format off
const Fitted kFitted[] = {
    {"add", "3d6", 1000000},
    {"keep highest", "4d6k3", 1000000},
    {"keep with a constant on each die", "5(d10 + -3) Keep 3", 1000000},
    {"keep more than the dice", "3d6k5", 1000000},
    {"fudge", "4dF", 1000000},
    {"fudge with a constant on each die", "4(dF + 2)", 1000000},
    {"multiply", "3*d6", 1000000},
    {"constant on each die", "2(d6 + 1)", 1000000},
    {"high rule", "d6 Hi6", 1000000},
    {"high and low rules", "3d6 Hi6 Lo1", 1000000},
    {"percentile rules and doubles", "d100 Hi96 Lo5 Dbls", 1000000},
    {"other sides", "2d7 Hi6", 1000000},
    {"the limit always reached", "d4 Hi1", 2000},
    {"kept whole, values 2^31 apart", "3(d6 + 2147483645) Keep 3", 200000},
    {"open-ended, totals that wrap past 32 bits", "(d6 + 2147483645) Hi6", 200000},
    {"the limit all but always reached", "70000d6 Hi6", 2000},
    {"keep highest, tens explode", "5d10 Keep 3 Hi10", 1000000},
    {"keep highest, the high and low rules", "5d10 Keep 3 Hi10 Lo2", 1000000},
    {"multiply, sixes explode", "3*d6 Hi6", 1000000},
    {"multiply with the high and low rules", "2*d6 Hi6 Lo1", 1000000},
    {"keep highest, two faces explode", "10d10 Keep 5 Hi9", 300000},
    {"keep highest of exploding Fudge dice", "4dF Keep 2 Hi1", 200000},
    {"keep highest, values below 0 exploding", "6(d8 + -4) Keep 3 Hi3", 300000},
    {"several terms and a constant", "1d8 + 2d6 + 3", 300000},
    {"keep lowest", "2d20 Keep Lowest 1", 300000},
    {"drop lowest", "4d6 Drop Lowest 1", 300000},
    {"drop highest of Fudge dice", "4dF Drop Highest 1", 300000},
    {"reroll once", "2d6 Reroll 1-2 Once", 300000},
    {"reroll always", "3d6 Reroll 1 Always", 300000},
    {"minimum and maximum", "3d20 Min 5 Max 15", 300000},
    {"the highest of exploding terms", "Highest(d8 Hi8, d6 Hi6) + 1", 300000},
    {"a term taken away", "d20 - d4", 300000},
    {"keep lowest with a constant on each die", "3(d6 + -2) Keep Lowest 2 - d4", 300000},
    {"a pool with a face that counts twice", "8d10 Count >= 6 Twice >= 10", 300000},
    {"a pool whose ones take successes away", "6d10>=7f1", 300000},
    {"a pool whose tens add dice", "10d10>=8 Hi10", 300000},
    {"the lowest of dice that explode", "2d20! Keep Lowest 1", 300000},
    {"the lowest two of dice that explode on two faces", "4d10 Hi9 Keep Lowest 2 + 1", 300000},
    {"the lowest dropped from dice that explode", "4d6! Drop Lowest 1", 300000},
    {"the lowest dropped from rerolled dice that explode", "3d6 Hi6 Reroll 1 Once Drop Lowest 1", 300000},
    {"the highest of exploding dice with a minimum", "5d10! Keep 3 Min 2", 300000},
    {"the highest of rerolled dice that explode", "4d6! Keep 3 Reroll 1 Once", 300000},
    {"the highest of exploding dice with a maximum", "3(d6 + -2)! Keep 2 Max 3", 300000},
    {"the highest of exploding dice, more kept than thrown", "2d6 Hi5 Keep 4 Min 2", 300000},
    {"the highest dropped from dice that explode", "4d6! Drop Highest 1", 300000},
    {"the highest two dropped from dice with a minimum that explode", "3d8 Hi7 Drop Highest 2 Min 3", 300000},
    {"more dropped than thrown from dice that explode", "2d4! Drop Highest 3", 300000},
    {"the high and low rules with a maximum", "3d6 Hi6 Lo1 Max 5", 300000},
    {"percentile rules and doubles, rerolled", "d100 Hi96 Lo5 Dbls Reroll 1-2 Once", 300000},
    {"the low rule at a minimum", "2d10 Lo2 Min 2", 300000},
    {"doubles with a maximum", "2d100 Dbls Max 90 + 3", 300000},
    {"a product of rerolled dice", "3*d6 Reroll 1 Once", 300000},
    {"a product of bounded dice that explode", "2*d6 Hi6 Min 2", 300000},
    {"a product of dice with the low rule and a maximum", "2*d10 Hi10 Lo1 Max 9", 300000},
    {"the highest kept under the low rule, bounded", "4d10 Keep 2 Hi10 Lo1 Min 2", 300000},
    {"the highest kept under doubles, rerolled", "2d100 Keep 1 Dbls Reroll 1-5 Once", 300000},
    {"the highest dropped from dice below 0 that explode", "4(d6 + -4)! Drop Highest 1 Min -2", 300000},
    {"the highest kept where every die explodes", "2d6 Hi2 Keep 1 Min 2", 2000},
    {"the lowest kept where every die explodes", "2d6 Hi2 Keep Lowest 1 Min 2", 2000},
    {"rolled again until beside the high rule", "4d6! Reroll 1 Always", 300000},
    {"the highest kept of exploding dice rolled again until", "3d6 Hi6 Reroll 1-2 Always Keep 2", 300000},
    {"the lowest of exploding dice rolled again until", "2d20! Keep Lowest 1 Reroll 1 Always", 300000},
    {"a product of dice rolled again until", "3*d6 Reroll 1 Always", 300000},
    {"percentile rules beside rolling again until", "d100 Hi96 Lo5 Reroll 50-60 Always", 300000},
    {"doubles beside rolling again until", "d100 Dbls Reroll 1 Always", 300000},
    {"the highest kept under doubles, rolled again until", "2d100 Keep 1 Dbls Reroll 1-9 Always", 300000},
};
// clang-format on

class AgainstTheEngine : public testing::TestWithParam<Fitted> {};

void ExpectFitsTheEngine(CAmbrelSet set, int rolls, const std::string& what)
{
    const Odds odds = ComputeOdds(set);
    ASSERT_TRUE(odds.exact) << what << ": " << odds.why;
    DieGenerator::Seed(20261216);
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    rolls = std::max(2000, rolls / 5);
#endif
    std::map<int32_t, int> seen;
    for (int i = 0; i < rolls; ++i)
        ++seen[set.Roll(nullptr)];
    double statistic = 0, rest = 0;
    int bins = 0, restSeen = 0;
    for (const auto& [total, p] : odds.outcomes) {
        const double expected = p * rolls;
        const int observed = seen.count(total) ? seen[total] : 0;
        seen.erase(total);
        if (expected >= 20) {
            statistic += (observed - expected) * (observed - expected) / expected;
            ++bins;
        } else {
            rest += expected;
            restSeen += observed;
        }
    }
    ASSERT_TRUE(seen.empty()) << "the engine rolled " << seen.begin()->first << ", which the odds say cannot happen";
    if (rest >= 20) {
        statistic += (restSeen - rest) * (restSeen - rest) / rest;
        ++bins;
    }
    const double df = std::max(1, bins - 1);
    EXPECT_LT(statistic, df + 8 * std::sqrt(2 * df) + 10) << what << " over " << bins << " bins";
}

TEST_P(AgainstTheEngine, AMillionRollsFitTheOdds)
{
    ExpectFitsTheEngine(SetOf(GetParam().notation), GetParam().rolls, GetParam().notation);
}

// Values 2^31 apart whose sums wrap, as a file can hold them: every face but
// INT32_MAX wraps below 0, and that one explodes.
TEST(Odds, TotalsThatWrapAreFollowedDieByDie)
{
    CAmbrelSet set = SetOf("2(d6 + 2147483646) Hi6");
    set.m_nHighThreshold = INT32_MAX;
    ExpectFitsTheEngine(set, 200000, "2(d6 + 2147483646) Hi2147483647");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Odds, AgainstTheEngine, testing::ValuesIn(kFitted), NamedByDescription{});
// clang-format on

}  // namespace
