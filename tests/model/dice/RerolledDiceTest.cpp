// Rerolled dice summed 64 throws at a time against the same dice thrown one
// by one: the same total and the generator in the same place after, for
// reroll once and until, ranges of one value and of several, bounds, and
// counts that end anywhere in a block.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>

#include "model/AmbrelSet.h"
#include "model/dice/DieGenerator.h"
#include "model/dice/RerolledDice.h"
#include "model/dice/RerollBits.h"

namespace {

struct Thrown {
    uint32_t sum = 0;
    uint64_t extra = 0;
};

Thrown OneByOne(const RerolledDice::Rule& rule, uint32_t count)
{
    const auto value = [&] {
        return static_cast<int32_t>(static_cast<uint32_t>(CAmbrelSet::RollDie(rule.sides)) +
                                    static_cast<uint32_t>(rule.shift));
    };
    const auto in = [&](int32_t v) { return v >= rule.from && v <= rule.to; };
    Thrown thrown;
    for (uint32_t i = 0; i < count; ++i) {
        int32_t v = value();
        if (in(v)) {
            do {
                ++thrown.extra;
                v = value();
            } while (rule.always && in(v));
        }
        thrown.sum += static_cast<uint32_t>(std::min(std::max(v, rule.least), rule.most));
    }
    return thrown;
}

}  // namespace

TEST(RerolledDice, RerollsAreFoundAsThrowingOneByOneFindsThem)
{
    std::mt19937_64 rng(29);
    for (int round = 0; round < 20000; ++round) {
        const uint64_t inRange = rng() & rng();
        bool carry = rng() & 1, expectedCarry = carry;
        uint64_t expected = 0;
        for (int j = 0; j < 64; ++j) {
            const bool reroll = expectedCarry;
            expected |= uint64_t{reroll} << j;
            expectedCarry = !reroll && ((inRange >> j) & 1);
        }
        EXPECT_EQ(RerolledDice::RerollsOf(inRange, carry), expected) << round;
        EXPECT_EQ(carry, expectedCarry) << round;
    }
}

TEST(RerolledDice, TheSameDiceAsOneByOne)
{
    std::mt19937 rng(30);
    for (int round = 0; round < 3000; ++round) {
        RerolledDice::Rule rule;
        rule.sides = 1 + rng() % 20;
        rule.shift = static_cast<int32_t>(rng() % 5) - 2;
        rule.from = 1 + rule.shift + static_cast<int32_t>(rng() % rule.sides);
        rule.to = rule.from + static_cast<int32_t>(rng() % 3);
        rule.always = rng() & 1;
        rule.least = rng() % 3 == 0 ? 2 : INT_MIN;
        rule.most = rng() % 3 == 0 ? 5 : INT_MAX;
        const bool everyValue = rule.from <= 1 + rule.shift && rule.to >= static_cast<int32_t>(rule.sides) + rule.shift;
        if (rule.always && everyValue)
            continue;  // never ends: refused where it is typed
        const uint32_t count = rng() % 700;
        const uint32_t seed = rng();
        DieGenerator::Seed(seed);
        const Thrown expected = OneByOne(rule, count);
        const uint32_t after = DieGenerator::State();
        DieGenerator::Seed(seed);
        const auto sum = RerolledDice::Sum(rule, count, 10000);
        if (expected.extra > 10000 && rule.always) {
            EXPECT_FALSE(sum);
            continue;
        }
        ASSERT_TRUE(sum) << round;
        EXPECT_EQ(*sum, expected.sum) << round;
        EXPECT_EQ(DieGenerator::State(), after) << round;
    }
}

namespace {

// Where each vector unit's groups of 64 throws should stop, and what they
// hold there, found throw by throw: a die begins at a throw that is not a
// reroll; rolling again until, every throw in the range counts one extra.
DieGenerator::RerollRun ThrowByThrow(const RerolledDice::Rule& rule, uint32_t state, uint64_t count, uint64_t mostExtra)
{
    DieGenerator::RerollRun run, group;
    DieGenerator::Seed(state);
    for (;;) {
        for (int j = 0; j < 64; ++j) {
            const int32_t v = static_cast<int32_t>(static_cast<uint32_t>(CAmbrelSet::RollDie(rule.sides)) +
                                                   static_cast<uint32_t>(rule.shift));
            const bool in = v >= rule.from && v <= rule.to;
            const bool reroll = group.pending;
            group.begun += reroll ? 0 : 1;
            group.extra += rule.always && in ? 1 : 0;
            group.pending = in && (rule.always || !reroll);
            if (!group.pending)
                group.sum += static_cast<uint32_t>(std::min(std::max(v, rule.least), rule.most));
        }
        group.throws += 64;
        if (group.begun > count || group.extra > mostExtra)
            return run;
        run = group;
    }
}

}  // namespace

// Each vector unit against throwing one by one, over `rounds` random rules
// whose dice have up to `sides(round)` sides.
template <typename Sides> void ExpectEachUnitAsThrowByThrow(std::mt19937& rng, int rounds, Sides sides)
{
    for (const auto kernel : {DieGenerator::Kernel::Avx2, DieGenerator::Kernel::Avx512}) {
        if (!DieGenerator::KernelAvailable(kernel))
            continue;
        for (int round = 0; round < rounds; ++round) {
            RerolledDice::Rule rule;
            rule.sides = 1 + rng() % sides(round);
            rule.shift = static_cast<int32_t>(rng() % 5) - 2;
            rule.from = 1 + rule.shift + static_cast<int32_t>(rng() % rule.sides);
            rule.to = rule.from + static_cast<int32_t>(rng() % 3);
            rule.always = rng() & 1;
            rule.least = rng() % 3 == 0 ? 2 : INT_MIN;
            rule.most = rng() % 3 == 0 ? 5 : INT_MAX;
            if (rule.from <= 1 + rule.shift && rule.to >= static_cast<int32_t>(rule.sides) + rule.shift)
                continue;  // every value again
            const uint64_t count = rng() % 2000, mostExtra = rule.always ? rng() % 300 : 10000;
            const uint32_t state = rng();
            const DieGenerator::RerollRun expected = ThrowByThrow(rule, state, count, mostExtra);
            const uint32_t shift = static_cast<uint32_t>(rule.shift);
            DieGenerator::RerollRun run;
            DieGenerator::SumRerolledWith(kernel, state,
                                          {rule.sides, static_cast<uint32_t>(rule.from) - 1 - shift,
                                           static_cast<uint32_t>(rule.to - rule.from), static_cast<int32_t>(1 + shift),
                                           rule.least, rule.most, rule.always},
                                          count, mostExtra, run);
            SCOPED_TRACE("round " + std::to_string(round));
            EXPECT_EQ(run.throws, expected.throws);
            EXPECT_EQ(run.begun, expected.begun);
            EXPECT_EQ(run.extra, expected.extra);
            EXPECT_EQ(run.pending, expected.pending);
            EXPECT_EQ(run.sum, expected.sum);
        }
    }
}

TEST(RerolledDice, EachVectorUnitStopsWhereThrowingOneByOneWould)
{
    std::mt19937 rng(31);
    ExpectEachUnitAsThrowByThrow(rng, 400, [](int round) { return round % 4 == 0 ? 1000u : 20u; });
}

// Dice of many sides, where a range of a few faces is told by thresholds on
// the random bits that must fall exactly between two faces.
TEST(RerolledDice, EachVectorUnitTellsTheFacesOfManySidedDice)
{
    std::mt19937 rng(33);
    ExpectEachUnitAsThrowByThrow(rng, 200, [](int round) { return round % 2 ? 2097152u : 65536u + 7u * round; });
}

// The bits that tell faces apart fall exactly between them, for side counts
// that divide 2^32 and those that do not.
TEST(RerolledDice, ThresholdsOnTheBitsFallBetweenFaces)
{
    for (const uint32_t sides : {2u, 3u, 6u, 7u, 1000u, 65543u, 2097151u, 2097152u}) {
        for (const uint64_t x : {uint64_t{1}, uint64_t{2}, uint64_t{sides / 2}, uint64_t{sides - 1}}) {
            if (x == 0 || x >= sides)
                continue;
            const uint64_t from = RerolledDice::BitsFrom(x, sides);
            EXPECT_GE((from * sides) >> 32, x) << sides << " sides, face " << x + 1;
            EXPECT_LT(((from - 1) * sides) >> 32, x) << sides << " sides, face " << x + 1;
        }
    }
}

// Rolling again until, near the limit of extra throws: a d2 that rolls its
// 1s again needs about as many extra throws as dice, so the limit binds
// between these counts; past it nothing comes back and the generator stays.
TEST(RerolledDice, RollingAgainUntilStopsAtTheLimitAsOneByOne)
{
    for (const uint32_t count : {9000u, 9990u, 10010u, 11000u, 20000u}) {
        const RerolledDice::Rule rule{2, 0, 1, 1, true, INT_MIN, INT_MAX};
        DieGenerator::Seed(count);
        const Thrown expected = OneByOne(rule, count);
        const uint32_t after = DieGenerator::State();
        DieGenerator::Seed(count);
        const auto sum = RerolledDice::Sum(rule, count, 10000);
        if (expected.extra > 10000) {
            EXPECT_FALSE(sum) << count;
            EXPECT_EQ(DieGenerator::State(), count) << count;
            continue;
        }
        ASSERT_TRUE(sum) << count;
        EXPECT_EQ(*sum, expected.sum) << count;
        EXPECT_EQ(DieGenerator::State(), after) << count;
    }
}

// Rolling again until, at the limit of extra throws: with just as many as
// throwing one by one needs, the same sum and generator; with one fewer,
// nothing, however the groups of 64 throws and the throws after them share
// the roll (dice of more sides than are counted per face).
TEST(RerolledDice, TheLimitBindsAsOneByOneAcrossGroups)
{
    std::mt19937 rng(32);
    for (int round = 0; round < 3000; ++round) {
        RerolledDice::Rule rule{};
        rule.sides = 17 + rng() % 100;
        rule.shift = 0;
        rule.from = 1;
        rule.to = 1 + static_cast<int32_t>(rng() % 3);
        rule.always = true;
        rule.least = INT_MIN;
        rule.most = INT_MAX;
        const uint32_t count = 1 + rng() % 3000;
        const uint32_t seed = rng();
        DieGenerator::Seed(seed);
        const Thrown expected = OneByOne(rule, count);
        const uint32_t after = DieGenerator::State();
        const auto needed = static_cast<uint32_t>(expected.extra);
        DieGenerator::Seed(seed);
        const auto sum = RerolledDice::Sum(rule, count, needed);
        ASSERT_TRUE(sum) << "round " << round << ": " << needed << " extra throws are enough";
        EXPECT_EQ(*sum, expected.sum) << "round " << round;
        EXPECT_EQ(DieGenerator::State(), after) << "round " << round;
        if (needed == 0)
            continue;
        DieGenerator::Seed(seed);
        EXPECT_FALSE(RerolledDice::Sum(rule, count, needed - 1)) << "round " << round;
        EXPECT_EQ(DieGenerator::State(), seed) << "round " << round;
    }
}
