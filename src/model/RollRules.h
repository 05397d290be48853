#pragma once

#include <cstdint>
#include <utility>

#include "model/AmbrelSet.h"
#include "model/SideKind.h"

// How a set's options decide its dice, read once for the engine, the exact
// odds and the range of totals alike: a rule changed here changes all three.

// A roll earns at most this many dice from the open-ended rules, so that a
// threshold every die reaches cannot make it run for ever.
constexpr uint32_t kMaxExtraDice = 10000;

// How the dice of a roll make its total. A set may have several flags set
// (a file can hold anything): keep highest wins over add, and add over
// multiply; with none the dice are thrown and count for nothing.
enum class Combine { KeepHighest, Add, Multiply, None };

struct RollRules {
    Combine combine = Combine::Add;
    uint32_t sides = 1;  // a die of no sides always shows 1
    uint32_t eachDieConstant = 0;  // added to every die
    uint32_t totalConstant = 0;  // added once to the total
    bool fudge = false;
    bool doubles = false;
    bool high = false;
    int32_t highThreshold = 0;
    bool low = false;
    int32_t lowThreshold = 0;

    explicit RollRules(const CAmbrelSet& set)
    {
        combine = set.m_bKeepHighest ? Combine::KeepHighest
            : set.m_bAddRolls        ? Combine::Add
            : set.m_bMultiplyRolls   ? Combine::Multiply
                                     : Combine::None;
        sides = static_cast<uint32_t>(set.m_nSides) == 0 ? 1 : static_cast<uint32_t>(set.m_nSides);
        if (set.m_bAddConstant) {
            if (set.m_bConstantEachDie)
                eachDieConstant = static_cast<uint32_t>(set.m_nConstant);
            else
                totalConstant = static_cast<uint32_t>(set.m_nConstant);
        }
        fudge = set.m_nSideKind == SIDE_FUDGE;
        doubles = set.m_bDoubles && set.m_nSideKind == SIDE_D100;
        high = set.m_bOpenHigh != 0;
        highThreshold = set.m_nHighThreshold;
        low = set.m_bOpenLow != 0;
        lowThreshold = set.m_nLowThreshold;
    }

    // No rule earns extra dice.
    bool EarnsNothing() const { return !doubles && !high && !low; }
    // No rule looks at the dice one by one: only their sum matters.
    bool Plain() const { return !fudge && EarnsNothing(); }

    // The value of a die that shows `face` (1-based): the constant on each
    // die added, then a Fudge die's bands (1-2 are -1, 3-4 are 0, 5-6 are +1).
    int32_t Value(uint32_t face) const { return Banded(face + eachDieConstant); }
    // A value with the constant already added, banded for a Fudge die.
    int32_t Banded(uint32_t v) const
    {
        if (fudge)
            return v < 3 ? -1 : v < 5 ? 0 : 1;
        return static_cast<int32_t>(v);
    }

    // A d100 value whose tens and units digits agree (100 counts: 0 and 0).
    static bool IsDouble(int32_t v) { return (v / 10) % 10 == v % 10; }
    // The dice a die of value `v` earns wherever it falls: by doubles and by
    // the high threshold, one each.
    int Later(int32_t v) const { return (doubles && IsDouble(v)) + (high && v >= highThreshold); }
    // The first die at or below the low threshold earns a die, and every
    // later die is then taken away from the total.
    bool Lowers(int32_t v) const { return low && v <= lowThreshold; }

    // The range every die value lies in after the constant and the bands.
    std::pair<int64_t, int64_t> ValueRange() const
    {
        if (fudge)
            return {-1, 1};
        const int64_t shift = static_cast<int32_t>(eachDieConstant);
        const int64_t lowest = 1 + shift;
        const int64_t highest = static_cast<int64_t>(sides) + shift;
        if (sides > INT32_MAX || lowest < INT32_MIN || highest > INT32_MAX)
            return {INT32_MIN, INT32_MAX};  // wraps somewhere: no useful range
        return {lowest, highest};
    }
};
