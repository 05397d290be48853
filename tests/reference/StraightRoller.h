#pragma once

// A deliberately plain roller, written straight from the rules: one draw at a
// time, the kept dice as a sorted array of keep-count entries. The engine is
// checked against it die for die, and the benchmarks measure against it.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "model/AmbrelSet.h"
#include "model/SideKind.h"

namespace straight {

struct Generator {
    uint32_t state = 1;
    // Gives 15 bits, 0 to 32767; from state 1 the first draw is 41.
    int Draw()
    {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    }
    int32_t RollDie(uint32_t sides)
    {
        // Four draws per die, in this order: each pair of 15-bit draws makes 16 bits, one doubled
        // to reach the top bit.
        uint32_t r1 = Draw(), r2 = Draw();
        uint32_t low = ((r1 * 2) ^ r2) % 65536;
        uint32_t r3 = Draw(), r4 = Draw();
        uint32_t high = ((r3 * 2) ^ r4) % 65536;
        uint32_t u = high * 65536 + low;
        // The factor is 2^-32, so x stays below sides: u = 2^31 with 6 sides gives 3.0, a die of
        // 4.
        double x = static_cast<double>(u) * 2.3283064365386963e-10 * static_cast<double>(sides);
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(x)) + 1u);
    }
};

struct Result {
    int32_t total = 0;
    std::vector<std::string> lines;  // transcript lines, when asked for
    bool capped = false;
    // The dice's total as it is, not wrapped (exact where it is below 2^63).
    long double wide = 0;
    // The line that says the 32-bit total wrapped, where it did.
    std::string WrappedLine() const
    {
        if (wide >= -2147483648.0L && wide <= 2147483647.0L)
            return {};
        if (wide >= 9223372036854775808.0L || wide < -9223372036854775808.0L)
            return "The total wrapped past 32 bits, as a file keeps it: the dice come to a number beyond 64 bits.\r\n";
        return "The total wrapped past 32 bits, as a file keeps it: the dice come to " +
            std::to_string(static_cast<long long>(wide)) + ".\r\n";
    }
};

// Rolls `set` with dice from `die` (called with the side count). `maxExtra`
// bounds the dice earned by the open-ended rules.
inline Result Roll(const CAmbrelSet& set, const std::function<int32_t(uint32_t)>& die, bool transcript,
                   uint32_t maxExtra = 10000)
{
    Result result;
    uint32_t running = 0, toThrow = static_cast<uint32_t>(set.m_nRollCount), index = 0, extra = 0;
    bool subtracting = false;
    std::vector<int32_t> kept;
    if (set.m_bKeepHighest)
        kept.assign(static_cast<uint32_t>(set.m_nKeepCount), 0);
    const bool totalConstant = set.m_bAddConstant && !set.m_bConstantEachDie;
    auto earn = [&] {
        if (extra < maxExtra) {
            ++extra;
            ++toThrow;
        } else {
            result.capped = true;
        }
    };
    if (toThrow != 0) {
        do {
            int32_t v = die(static_cast<uint32_t>(set.m_nSides));
            if (set.m_bAddConstant && set.m_bConstantEachDie)
                v = static_cast<int32_t>(static_cast<uint32_t>(v) + static_cast<uint32_t>(set.m_nConstant));
            if (set.m_nSideKind == SIDE_FUDGE)
                v = static_cast<uint32_t>(v) < 3 ? -1 : static_cast<uint32_t>(v) < 5 ? 0 : 1;
            if (set.m_bKeepHighest) {
                size_t i = 0;
                while (i < kept.size() && kept[i] <= v)
                    ++i;
                if (i > 0) {
                    for (size_t j = 0; j + 1 < i; ++j)
                        kept[j] = kept[j + 1];
                    kept[i - 1] = v;
                }
            } else if (set.m_bAddRolls) {
                running = subtracting ? running - static_cast<uint32_t>(v) : running + static_cast<uint32_t>(v);
                result.wide += subtracting ? -static_cast<long double>(v) : static_cast<long double>(v);
            } else if (set.m_bMultiplyRolls) {
                running = index == 0 ? static_cast<uint32_t>(v) : running * static_cast<uint32_t>(v);
                // Past the range of long double a product is infinite; a zero still makes it 0.
                result.wide =
                    index == 0 || v == 0 ? static_cast<long double>(v) : result.wide * static_cast<long double>(v);
            }
            if (set.m_bDoubles && set.m_nSideKind == SIDE_D100 && (v / 10) % 10 == v % 10)
                earn();
            if (set.m_bOpenHigh && v >= set.m_nHighThreshold)
                earn();
            if (index == 0 && set.m_bOpenLow && !subtracting && v <= set.m_nLowThreshold) {
                subtracting = true;
                earn();
            }
            if (transcript) {
                uint32_t shown = running;
                if (set.m_bKeepHighest) {
                    shown = 0;
                    for (int32_t k : kept)
                        shown += static_cast<uint32_t>(k);
                }
                if (totalConstant)
                    shown += static_cast<uint32_t>(set.m_nConstant);
                char line[96];
                std::snprintf(line, sizeof line, "Roll #%i: %i    Total: %li\r\n", static_cast<int32_t>(index), v,
                              static_cast<long>(static_cast<int32_t>(shown)));
                result.lines.push_back(line);
            }
            ++index;
        } while (index < toThrow);
    }
    uint32_t total = running;
    if (totalConstant)
        total += static_cast<uint32_t>(set.m_nConstant);
    for (int32_t k : kept) {
        total += static_cast<uint32_t>(k);
        result.wide += static_cast<long double>(k);
    }
    if (totalConstant)
        result.wide += static_cast<long double>(set.m_nConstant);
    result.total = static_cast<int32_t>(total);
    return result;
}

// Rolls with dice from a plain generator.
inline Result Roll(const CAmbrelSet& set, Generator& generator, bool transcript)
{
    return Roll(
        set, [&](uint32_t sides) { return generator.RollDie(sides); }, transcript);
}

// Rolls with the given die values, in order.
inline Result RollWith(const CAmbrelSet& set, std::vector<int32_t> dice, bool transcript = true)
{
    // Earned dice use up the list too; after its end every die is 1.
    size_t next = 0;
    return Roll(
        set, [&](uint32_t) { return next < dice.size() ? dice[next++] : 1; }, transcript);
}

}  // namespace straight
