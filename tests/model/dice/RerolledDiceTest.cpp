// Rerolled dice summed 64 throws at a time against the same dice thrown one
// by one: the same total and the generator in the same place after, for
// reroll once and until, ranges of one value and of several, bounds, and
// counts that end anywhere in a block.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>

#include "model/AmbrelSet.h"
#include "model/dice/DieGenerator.h"
#include "model/dice/RerolledDice.h"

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
