// Keeping the highest dice of exploding rolls: the odds against every way
// the dice can fall, followed die by die as a roll throws them.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

#include "model/AmbrelSet.h"
#include "model/odds/Odds.h"
#include "support/SetOfNotation.h"

namespace {

// Every way `count` dice of `sides` fall when each die at or above
// `threshold` earns one more, under the doubles rule each percentile die
// whose two digits are alike (11, 22, ..., 100) one more, and the first at
// or below `low` one more, the `keep` highest (and zeros) summed, each face
// plus `each`. Die by die, ways that leave the same dice to throw and
// the same highest dice so far are one; ways less likely than 1e-18 are
// left out, and said.
struct Enumerated {
    std::map<int, double> totals;
    double leftOut = 0;
};

Enumerated EveryWay(int count, int sides, int keep, int threshold, int each, int low, bool doubles)
{
    Enumerated result;
    using Way = std::pair<int, std::vector<int>>;  // dice still to throw, the highest so far
    std::map<Way, double> ways{{{count, std::vector<int>(static_cast<size_t>(keep), 0)}, 1.0}};
    for (bool first = true; !ways.empty(); first = false) {
        std::map<Way, double> next;
        for (const auto& [way, p] : ways) {
            if (way.first == 0) {
                int total = 0;
                for (int v : way.second)
                    total += v;
                result.totals[total] += p;
                continue;
            }
            if (p < 1e-18) {
                result.leftOut += p;
                continue;
            }
            for (int face = 1; face <= sides; ++face) {
                const int value = face + each;
                std::vector<int> highest = way.second;
                highest.push_back(value);
                std::sort(highest.rbegin(), highest.rend());
                highest.pop_back();
                const bool alike = value % 10 == (value / 10) % 10;
                const int earned =
                    (value >= threshold ? 1 : 0) + (doubles && alike ? 1 : 0) + (first && value <= low ? 1 : 0);
                next[{way.first - 1 + earned, highest}] += p / sides;
            }
        }
        ways = std::move(next);
    }
    return result;
}

struct Small {
    const char* notation;
    int count, sides, keep, threshold, each = 0, low = INT_MIN;
    bool doubles = false;
};

// clang-format off
const Small kSmall[] = {
    {"2d6 Keep 1 Hi6", 2, 6, 1, 6},
    {"3d6 Keep 2 Hi6", 3, 6, 2, 6},
    {"4d6 Keep 3 Hi5", 4, 6, 3, 5},
    {"d6 Keep 2 Hi6", 1, 6, 2, 6},       // keeps more than the set's dice
    {"3d4 Keep 3 Hi4", 3, 4, 3, 4},      // keeps every one of the set's dice
    {"5d4 Keep 2 Hi3", 5, 4, 2, 3},      // two faces of four explode
    {"3(d6 + -3) Keep 2 Hi2", 3, 6, 2, 2, -3},  // dice below 0 count as 0
    // The low rule earns the first die one more.
    {"3d6 Keep 2 Hi6 Lo1", 3, 6, 2, 6, 0, 1},
    {"d6 Keep 2 Hi6 Lo2", 1, 6, 2, 6, 0, 2},
    {"4d6 Keep 3 Lo1", 4, 6, 3, 7, 0, 1},          // no die explodes
    {"2d4 Keep 2 Hi3 Lo3", 2, 4, 2, 3, 0, 3},       // the first 3 earns by both rules
    {"3(d6 + -3) Keep 2 Hi3 Lo0", 3, 6, 2, 3, -3, 0},
    // Doubles earn from faces between those that do not: keeping one.
    {"d100 Keep 1 Dbls", 1, 100, 1, INT_MAX, 0, INT_MIN, true},
    {"3d100 Keep 1 Dbls", 3, 100, 1, INT_MAX, 0, INT_MIN, true},
    {"2d100 Keep 1 Hi91 Dbls", 2, 100, 1, 91, 0, INT_MIN, true},  // 99 and 100 earn two
};
// clang-format on

class EveryWayOfExplodingDice : public testing::TestWithParam<Small> {};

TEST_P(EveryWayOfExplodingDice, AgreeWithTheOdds)
{
    const Small& s = GetParam();
    const Odds odds = ComputeOdds(SetOf(s.notation));
    ASSERT_TRUE(odds.exact) << s.notation << ": " << odds.why;
    const Enumerated ways = EveryWay(s.count, s.sides, s.keep, s.threshold, s.each, s.low, s.doubles);
    std::map<int, double> computed(odds.outcomes.begin(), odds.outcomes.end());
    for (const auto& [total, p] : ways.totals)
        EXPECT_NEAR(computed[total], p, 1e-12 + ways.leftOut) << s.notation << " total " << total;
    for (const auto& [total, p] : computed)
        EXPECT_TRUE(ways.totals.count(total) || p < 1e-12 + ways.leftOut) << s.notation << " total " << total;
    EXPECT_GE(odds.minimum, 0);
}

INSTANTIATE_TEST_SUITE_P(KeepExploding, EveryWayOfExplodingDice, testing::ValuesIn(kSmall));

// Keeping more than one under the doubles rule is estimated, and says why.
TEST(KeepExploding, TheDoublesRuleIsEstimatedAndSaysSo)
{
    const Odds odds = ComputeOdds(SetOf("4d100 Keep 2 Dbls"), nullptr, 3);
    EXPECT_FALSE(odds.exact);
    EXPECT_TRUE(odds.estimated);
    EXPECT_NE(odds.why.find("doubles rule"), std::string::npos) << odds.why;
}

// Where every die explodes, or so many dice are thrown that the limit of
// 10,000 extra dice is all but certain, a roll keeps from the set's dice and
// the limit's; where the limit binds only sometimes, the odds are estimated.
TEST(KeepExploding, TheLimitOfExtraDice)
{
    const Odds every = ComputeOdds(SetOf("2d6 Keep 3 Hi1"));
    ASSERT_TRUE(every.exact) << every.why;
    EXPECT_EQ(every.maximum, 18);
    EXPECT_EQ(every.minimum, 3);
    EXPECT_NEAR(every.outcomes.back().second, 1.0, 1e-12);  // three sixes among 10,002 dice

    const Odds many = ComputeOdds(SetOf("1000000d6 Keep 3 Hi6"));
    ASSERT_TRUE(many.exact) << many.why;
    EXPECT_NEAR(many.outcomes.back().second, 1.0, 1e-12);

    // 60,000 dice and their sixes fall short of 10,000 sixes with a chance of about 1e-63.
    const Odds allButSure = ComputeOdds(SetOf("60000d6 Keep 3 Hi6"));
    ASSERT_TRUE(allButSure.exact) << allButSure.why;
    EXPECT_NEAR(allButSure.outcomes.back().second, 1.0, 1e-12);

    const Odds sometimes = ComputeOdds(SetOf("50000d6 Keep 3 Hi6"), nullptr, 3);
    EXPECT_FALSE(sometimes.exact);
    EXPECT_TRUE(sometimes.estimated);
}

}  // namespace
