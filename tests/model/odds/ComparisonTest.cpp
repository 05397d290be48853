// Comparing sets' odds: the chance of at least a total, and one set against
// another, checked against every way the dice can fall.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <variant>
#include <vector>

#include "document/TypedNotation.h"
#include "model/AmbrelSet.h"
#include "model/odds/Comparison.h"
#include "model/odds/Odds.h"
#include "support/SetOfNotation.h"

namespace {

// A set small enough to throw every way: `count` dice of `sides`, summed
// (or multiplied), the `keep` highest kept where given, `constant` added.
struct Small {
    const char* notation;
    int count;
    int sides;
    int constant = 0;
    int keep = 0;
    bool multiply = false;
};

// Every total with its number of ways, by going through every throw.
std::map<int, double> EveryThrow(const Small& s)
{
    std::map<int, double> ways;
    std::vector<int> dice(static_cast<size_t>(s.count), 1);
    for (;;) {
        std::vector<int> kept = dice;
        std::sort(kept.rbegin(), kept.rend());
        if (s.keep > 0)
            kept.resize(static_cast<size_t>(s.keep));
        int total = s.multiply ? 1 : 0;
        for (int d : kept)
            total = s.multiply ? total * d : total + d;
        ++ways[total + s.constant];
        size_t i = 0;
        while (i < dice.size() && dice[i] == s.sides)
            dice[i++] = 1;
        if (i == dice.size())
            break;
        ++dice[i];
    }
    double all = 0;
    for (const auto& [total, n] : ways)
        all += n;
    for (auto& [total, n] : ways)
        n /= all;
    return ways;
}

}  // namespace

TEST(Comparison, VersusAgreesWithEveryThrowOfBothSets)
{
    const std::pair<Small, Small> pairs[] = {
        {{"2d6", 2, 6}, {"d12", 1, 12}},
        {{"4d6k3", 4, 6, 0, 3}, {"3d6", 3, 6}},
        {{"2d8+1", 2, 8, 1}, {"3d4", 3, 4}},
        {{"d20", 1, 20}, {"d20", 1, 20}},
        {{"3*d4", 3, 4, 0, 0, true}, {"2d6+3", 2, 6, 3}},
        {{"d6 - 10", 1, 6, -10}, {"d4", 1, 4}},
    };
    for (const auto& [a, b] : pairs) {
        SCOPED_TRACE(std::string(a.notation) + " vs " + b.notation);
        const auto first = EveryThrow(a), second = EveryThrow(b);
        Versus expected;
        for (const auto& [x, p] : first)
            for (const auto& [y, q] : second)
                (x > y ? expected.win : x == y ? expected.tie : expected.lose) += p * q;
        const auto versus = Compare(ComputeOdds(SetOf(a.notation)), ComputeOdds(SetOf(b.notation)));
        ASSERT_TRUE(versus);
        EXPECT_NEAR(versus->win, expected.win, 1e-12);
        EXPECT_NEAR(versus->tie, expected.tie, 1e-12);
        EXPECT_NEAR(versus->lose, expected.lose, 1e-12);
    }
}

TEST(Comparison, ChanceOfAtLeastAgreesWithEveryThrow)
{
    const Small small{"4d6k3", 4, 6, 0, 3};
    const auto ways = EveryThrow(small);
    const Odds odds = ComputeOdds(SetOf(small.notation));
    for (int target = -5; target <= 25; ++target) {
        double expected = 0;
        for (const auto& [total, p] : ways)
            if (total >= target)
                expected += p;
        const auto chance = ChanceOfAtLeast(odds, target);
        ASSERT_TRUE(chance);
        EXPECT_NEAR(*chance, expected, 1e-12) << target;
    }
}

// An estimate gives the chance of at least a total (within its margin) and
// an estimated versus; odds stopped before any answer give nothing.
TEST(Comparison, EstimatesGiveChancesAndNothingIsSaidWithoutOdds)
{
    const Odds known = ComputeOdds(SetOf("3d6"));
    const Odds estimated = ComputeOdds(SetOf("5d100 Keep 3 Dbls"), nullptr, 1);
    ASSERT_TRUE(estimated.estimated);
    EXPECT_TRUE(ChanceOfAtLeast(estimated, 10));
    const auto versus = Compare(known, estimated);
    ASSERT_TRUE(versus);
    EXPECT_TRUE(versus->estimated);
    EXPECT_NEAR(versus->win + versus->tie + versus->lose, 1.0, 1e-9);
    EXPECT_FALSE(Compare(known, known)->estimated);
    const std::atomic<bool> stopped{true};
    const Odds none = ComputeOdds(SetOf("5d100 Keep 3 Dbls"), &stopped);
    EXPECT_FALSE(none.exact || none.estimated);
    EXPECT_FALSE(ChanceOfAtLeast(none, 10));
    EXPECT_FALSE(Compare(known, none));
}
