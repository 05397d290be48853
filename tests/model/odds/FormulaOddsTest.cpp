// The exact odds of formulas against every throw of small sets: an
// enumerator written from the rules alone (each die's faces, a reroll's
// second throws one level at a time, each tuple of dice sorted to keep or
// drop, terms paired up), independent of the odds code.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "model/odds/Odds.h"
#include "support/SetOfNotation.h"

namespace {

using Law = std::map<int64_t, double>;

// One die of a term: the faces, rerolled as many levels as it takes for
// what is left to fall below 1e-18, then bounded by the least and most.
Law DieLaw(const DiceTerm& t)
{
    const auto value = [&](int64_t face) {
        if (t.Fudge()) {
            const int64_t v = face + t.eachDie;
            return v < 3 ? int64_t{-1} : v < 5 ? int64_t{0} : int64_t{1};
        }
        return face + t.eachDie;
    };
    const auto inRange = [&](int64_t v) {
        return t.Reroll() != RerollRule::None && v >= t.rerollFrom && v <= t.rerollTo;
    };
    Law law;
    // The chance that a die is still to be thrown, level by level.
    double pending = 1.0;
    for (int level = 0; pending > 1e-19; ++level) {
        double next = 0;
        for (int64_t face = 1; face <= t.sides; ++face) {
            const int64_t v = value(face);
            const double q = pending / static_cast<double>(t.sides);
            const bool again =
                inRange(v) && (t.Reroll() == RerollRule::Always || (t.Reroll() == RerollRule::Once && level == 0));
            if (again)
                next += q;
            else
                law[v] += q;
        }
        pending = next;
    }
    Law bounded;
    for (const auto& [face, p] : law) {
        int64_t v = face;
        if (t.hasLeast)
            v = std::max<int64_t>(v, t.least);
        if (t.hasMost)
            v = std::min<int64_t>(v, t.most);
        bounded[v] += p;
    }
    return bounded;
}

// What one die of a pool (or of an open-ended term) adds, with the dice it
// earns under the high rule
// (each die at or above the threshold throws one more), followed 80 dice
// deep.
Law PoolDieLaw(const DiceTerm& t)
{
    const Law die = DieLaw(t);
    Law chain;  // the chain from a die 80 deep, then from each die above it
    for (int depth = 0; depth < 80; ++depth) {
        Law next;
        for (const auto& [v, p] : die) {
            const int64_t s = t.counts ? t.Successes(static_cast<int32_t>(v)) : v;
            if (t.openHigh && v >= t.high) {
                for (const auto& [c, q] : chain)
                    next[s + c] += p * q;
            } else {
                next[s] += p;
            }
        }
        chain = std::move(next);
    }
    return chain;
}

// Every tuple of n dice, kept or dropped as the term says.
Law TermLaw(const DiceTerm& t)
{
    // A pool whose pairs add looks at each die's value, not its successes.
    const bool pairs = t.counts && t.hasPairs;
    const Law die = !pairs && (t.counts || t.openHigh) ? PoolDieLaw(t) : DieLaw(t);
    const std::vector<std::pair<int64_t, double>> faces(die.begin(), die.end());
    const size_t n = static_cast<size_t>(t.count), k = static_cast<size_t>(t.keepCount);
    Law law;
    std::vector<size_t> pick(n, 0);
    for (;;) {
        std::vector<int64_t> values;
        double p = 1;
        for (size_t i : pick) {
            values.push_back(faces[i].first);
            p *= faces[i].second;
        }
        std::sort(values.begin(), values.end());
        int64_t total = 0;
        const size_t kept = std::min(k, n);
        if (pairs) {
            int64_t pairing = 0;
            for (int64_t v : values) {
                total += t.Successes(static_cast<int32_t>(v));
                pairing += t.Pairs(static_cast<int32_t>(v));
            }
            total += pairing / 2 * t.pairsAdd;
        } else
            switch (t.Keep()) {
            case TermKeep::All:
                total = t.multiply ? 1 : 0;
                for (int64_t v : values)
                    total = t.multiply ? total * v : total + v;
                break;
            case TermKeep::Highest:  // the k highest among the dice and k zeros
                for (size_t i = n - kept; i < n; ++i)
                    total += std::max<int64_t>(values[i], 0);
                break;
            case TermKeep::Lowest:
                for (size_t i = 0; i < kept; ++i)
                    total += values[i];
                break;
            case TermKeep::DropLowest:
                for (size_t i = kept; i < n; ++i)
                    total += values[i];
                break;
            case TermKeep::DropHighest:
                for (size_t i = 0; i + kept < n; ++i)
                    total += values[i];
                break;
            }
        law[total] += p;
        size_t d = 0;
        while (d < n && ++pick[d] == faces.size())
            pick[d++] = 0;
        if (d == n)
            break;
    }
    return law;
}

Law Combined(const Law& a, const Law& b, int how)  // 0 sum, 1 highest, 2 lowest
{
    Law law;
    for (const auto& [x, p] : a)
        for (const auto& [y, q] : b)
            law[how == 0 ? x + y : how == 1 ? std::max(x, y) : std::min(x, y)] += p * q;
    return law;
}

Law FormulaLaw(const Formula& f)
{
    Law total{{f.constant, 1.0}};
    for (const FormulaPart& part : f.parts) {
        Law value = TermLaw(part.terms.front());
        for (size_t i = 1; i < part.terms.size(); ++i)
            value = Combined(value, TermLaw(part.terms[i]), part.join == PartJoin::Highest ? 1 : 2);
        if (part.negative) {
            Law negated;
            for (const auto& [v, p] : value)
                negated[-v] += p;
            value = negated;
        }
        total = Combined(total, value, 0);
    }
    return total;
}

}  // namespace

TEST(FormulaOdds, EveryThrowOfSmallSetsAgrees)
{
    for (const char* notation : {
             "1d8 + 2d6 + 3",
             "2d20 Keep Lowest 1",
             "2d20 Keep Lowest 1 + 5",
             "4d6 Drop Lowest 1",
             "d20 - d4",
             "2d6 Reroll 1-2 Once",
             "d20 Reroll 1 Once",
             "3d6 Reroll 1 Always",
             "d20 Min 10",
             "3d8 Min 3 Max 6",
             "4dF Drop Highest 1",
             "3dF Keep Lowest 2 + 1",
             "Lowest(2d6, d12) + 2",
             "Highest(d8, d6, d4)",
             "3(d6 + -2) Keep Lowest 2 - d4",
             "4d6 Drop Highest 2 Reroll 6 Once",
             "3d10 Keep 2 Reroll 1-3 Always",
             "2(dF + 2) Drop Lowest 1 + d3",
             "-d6 + 2d4 Keep Lowest 1",
             "d6 Reroll 1-5 Always Min 6",
             "3*d4 + d6 Min 4",
             "5d4 Drop Lowest 5 + 1",
             // Pools: counted dice, faces that count two or take one away,
             // ten-again, pairs that add.
             "4d10 Count >= 6",
             "3d10>=8f1",
             "4d10 Count >= 6 Twice >= 10",
             "3d6 Count 5-6 + 1",
             "2d10>=8 Hi10",
             "3d6 Count >= 5 Hi6 Reroll 1 Once",
             "2d6>=6! + 3d6>=5",
             "4dF Count >= 1 Cancel <= -1",
             "5d10>=6 Pairs >= 10 Add 2",
             "4d10>=8 Pairs >= 9 Add 1 Reroll 1 Once",
             // Open-ended added dice with new options.
             "d6 Hi6 Min 3",
             "2d6! Reroll 1 Once",
             "2d4 Hi3 Max 3 + d4",
             "(d6 + 1)! Min 4",
         }) {
        SCOPED_TRACE(notation);
        const CAmbrelSet set = SetOf(notation);
        ASSERT_TRUE(set.HasFormula());
        const Odds odds = ComputeOdds(set);
        ASSERT_TRUE(odds.exact) << odds.why;
        const Law expected = FormulaLaw(set.m_formula);
        Law computed;
        for (const auto& [total, p] : odds.outcomes)
            computed[total] += p;
        for (const auto& [total, p] : expected) {
            EXPECT_NEAR(computed[total], p, 1e-12) << "total " << total;
            computed.erase(total);
        }
        for (const auto& [total, p] : computed)
            EXPECT_NEAR(p, 0.0, 1e-15) << "total " << total << " cannot be rolled";
        double mean = 0;
        for (const auto& [total, p] : expected)
            mean += static_cast<double>(total) * p;
        ASSERT_TRUE(odds.mean);
        EXPECT_NEAR(*odds.mean, mean, 1e-9);
    }
}

// The low rule beside the new options is estimated from the engine, and
// says so; classic terms in a formula keep their exact odds.
TEST(FormulaOdds, OpenEndedRulesWithNewOptionsAreEstimated)
{
    const Odds estimated = ComputeOdds(SetOf("2d20 Hi20 Lo1 Keep Lowest 1"), nullptr, 7u);
    EXPECT_FALSE(estimated.exact);
    EXPECT_TRUE(estimated.estimated);
    EXPECT_FALSE(estimated.why.empty());
    const Odds exact = ComputeOdds(SetOf("Highest(d8 Hi8, d6 Hi6)"));
    EXPECT_TRUE(exact.exact) << exact.why;
    EXPECT_NEAR(*exact.mean, 6.4786, 1e-3);
}

// Rolling again until beside the high rule spends the same 10,000 extra
// dice as the dice the rule earns: a d300 that rerolls its 1s and explodes
// from 2 throws on for ever, which the rerolls alone never would.
TEST(FormulaOdds, RerollsBesideExplodingDiceShareTheLimit)
{
    EXPECT_TRUE(ComputeOdds(SetOf("d300 Reroll 1 Always")).exact);
    const Odds endless = ComputeOdds(SetOf("d300 Hi2 Reroll 1 Always"));
    EXPECT_FALSE(endless.exact);
    EXPECT_NE(endless.why.find("rerolls may use up"), std::string::npos) << endless.why;
}

// A band's word has the chance of the totals it holds.
TEST(FormulaOdds, WordsOfBandsHaveTheChanceOfTheirTotals)
{
    const Odds blades = ComputeOdds(SetOf("3d6 Keep 1: 6 Success, 4-5 Partial Success, Else Bad Outcome"));
    ASSERT_TRUE(blades.exact);
    ASSERT_EQ(blades.words.size(), 3u);
    EXPECT_NEAR(blades.words[0].second, 1 - 125.0 / 216, 1e-15);  // a 6 among three dice
    EXPECT_NEAR(blades.words[1].second, (125.0 - 27) / 216, 1e-15);
    EXPECT_NEAR(blades.words[2].second, 27.0 / 216, 1e-15);
    // The first band that holds a total names it; a word may name several.
    const Odds moves = ComputeOdds(SetOf("2d6: 12 Strong Hit, 10+ Strong Hit, 7+ Weak Hit, 2 Miss"));
    ASSERT_EQ(moves.words.size(), 3u);
    EXPECT_NEAR(moves.words[0].second, 6.0 / 36, 1e-15);
    EXPECT_NEAR(moves.words[1].second, 15.0 / 36, 1e-15);
    EXPECT_NEAR(moves.words[2].second, 1.0 / 36, 1e-15);
}

// Words the dice say, counted by hand: two or more sixes among three d6;
// no success and a 1 among five d10 counting 6+ less 1s; more than half of
// four d6 at 1, and so with no 5 or 6 either.
TEST(FormulaOdds, WordsOfTheDiceHaveTheirChance)
{
    struct Case {
        const char* notation;
        double chance;
    };
    const Case cases[] = {
        {"3d6k1: Critical Success", 16.0 / 216},
        {"5d10>=6f1: Botch", 0.5 * 0.5 * 0.5 * 0.5 * 0.5 - 0.4 * 0.4 * 0.4 * 0.4 * 0.4},
        {"4d6>=5: Glitch", 21.0 / 1296},
        {"4d6>=5: Critical Glitch", 13.0 / 1296},
        {"2d6>=6 + d6>=6: Critical Success", 1 - 125.0 / 216 - 75.0 / 216},
        // More than half of a hundred at 1 with no 5 or 6: 5.2e-26.
        {"100d6>=5: Critical Glitch", 0},
        {"3d6>=5 + 1000d6>=5: Critical Glitch", 0},
    };
    for (const Case& c : cases) {
        const Odds odds = ComputeOdds(SetOf(c.notation));
        ASSERT_TRUE(odds.exact) << c.notation;
        ASSERT_EQ(odds.words.size(), 1u) << c.notation;
        EXPECT_NEAR(odds.words[0].second, c.chance, 1e-15) << c.notation;
    }
}

// The smallest and largest totals are those a roll can return, however
// unlikely, as a classic set's are: not the ends of the computed totals,
// whose far tails round away (100d6 Drop Lowest 1 is 100d6 Keep 99).
TEST(FormulaOdds, TheEndsAreEveryTotalARollCanReturn)
{
    struct Case {
        const char* notation;
        int32_t minimum, maximum;
    };
    const Case cases[] = {
        {"100d6 Drop Lowest 1", 99, 594},
        {"30d10>=6 Twice >= 10", 0, 60},
        {"20d10>=8f1 + 2", -18, 22},
        {"30d6 Min 1", 30, 180},
        {"40d20 Keep Lowest 39 - 3", 36, 777},
        {"Highest(d8 Hi8, d6 Hi6)", 1, 8 * 10001},
        {"Lowest(30d6, 40d4 Max 3) - 30d6 Drop Highest 2", 30 - 168, 120 - 28},
        {"3(dF + 4) Min 0 + d4", 4, 7},
        // Rolling again until another value stops when the extra dice run out.
        {"30d6 Reroll 1 Always", 30, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notation);
        const Odds odds = ComputeOdds(SetOf(c.notation));
        ASSERT_TRUE(odds.exact) << odds.why;
        EXPECT_EQ(odds.minimum, c.minimum);
        EXPECT_EQ(odds.maximum, c.maximum);
    }
}

// A set estimated because its rerolls may use up the extra dice says so,
// not that it has open-ended rules or products it does not have.
TEST(FormulaOdds, RerollsThatMayRunOutSayWhy)
{
    const Odds odds = ComputeOdds(SetOf("1000000d6 Reroll 1-5 Always"), nullptr, 7u);
    EXPECT_FALSE(odds.exact);
    EXPECT_EQ(odds.why,
              "The odds of this set cannot be computed exactly: its rerolls may use up the 10,000 extra "
              "dice a roll may earn.");
}
