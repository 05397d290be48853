#include "model/dice/RerolledDice.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "model/dice/DieGenerator.h"

namespace RerolledDice {

uint64_t RerollsOf(uint64_t inRange, bool& carry)
{
    // As escaped characters after backslashes are found (simdjson): runs of
    // throws in the range alternate between a throw and its reroll from
    // where they begin; a run that begins on an odd bit is told apart by an
    // addition whose carry runs to its end.
    constexpr uint64_t kEven = 0x5555555555555555ull;
    const uint64_t first = carry ? 1 : 0;
    const uint64_t starting = inRange & ~first;
    const uint64_t follows = (starting << 1) | first;
    const uint64_t oddStarts = starting & ~kEven & ~follows;
    uint64_t evenRuns = 0;
    carry = __builtin_add_overflow(oddStarts, starting, &evenRuns);
    return (kEven ^ (evenRuns << 1)) & follows;
}

namespace {

constexpr size_t kWords = DieGenerator::kMaxBlock / 64;

// The bounded values of 64 throws and the bits of those in the range: a
// byte each first, which the compiler can compare in vectors, then eight
// bytes of 0 or 1 gathered into eight bits by one multiplication.
// Without bounds (the usual case) no value is clamped. On x86-64, four dice
// at a time with the SSE2 every such processor has: compared as unsigned by
// flipping the sign bit, and their bits gathered by movemask.
template <bool bounded> uint64_t Values(const Rule& rule, const int32_t* faces, int32_t* values)
{
    const uint32_t span = static_cast<uint32_t>(rule.to) - static_cast<uint32_t>(rule.from);
#if defined(__SSE2__)
    if constexpr (!bounded) {
        const __m128i shift = _mm_set1_epi32(rule.shift), from = _mm_set1_epi32(rule.from);
        const __m128i sign = _mm_set1_epi32(INT32_MIN);
        const __m128i limit = _mm_set1_epi32(static_cast<int32_t>(span ^ 0x80000000u));
        uint64_t outside = 0;
        for (size_t j = 0; j < 64; j += 4) {
            const __m128i v = _mm_add_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(faces + j)), shift);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(values + j), v);
            const __m128i above = _mm_cmpgt_epi32(_mm_xor_si128(_mm_sub_epi32(v, from), sign), limit);
            outside |= static_cast<uint64_t>(_mm_movemask_ps(_mm_castsi128_ps(above))) << j;
        }
        return ~outside;
    }
#endif
    uint8_t in[64];
    for (size_t j = 0; j < 64; ++j) {
        const uint32_t v = static_cast<uint32_t>(faces[j]) + static_cast<uint32_t>(rule.shift);
        in[j] = v - static_cast<uint32_t>(rule.from) <= span;
        values[j] = static_cast<int32_t>(v);
        if constexpr (bounded)
            values[j] = std::min(std::max(values[j], rule.least), rule.most);
    }
    uint64_t bits = 0;
    for (size_t k = 0; k < 8; ++k) {
        uint64_t eight;
        std::memcpy(&eight, in + 8 * k, 8);
        // Little-endian bytes b0..b7, each 0 or 1: the product's top byte is b7..b0.
        bits |= ((eight * 0x0102040810204080ull) >> 56) << (8 * k);
    }
    return bits;
}

// The sum of the values at the bits of `counted`: all of them, which sums
// in vectors, less the few that do not count (the throws that were thrown
// again), found bit by bit.
uint32_t MaskedSum(const int32_t* values, uint64_t counted)
{
    uint32_t sum = 0;
    for (size_t j = 0; j < 64; ++j)
        sum += static_cast<uint32_t>(values[j]);
    for (uint64_t left = ~counted; left != 0; left &= left - 1)
        sum -= static_cast<uint32_t>(values[std::countr_zero(left)]);
    return sum;
}

}  // namespace

std::optional<uint32_t> Sum(const Rule& rule, uint32_t count, uint32_t mostExtra)
{
    const uint32_t start = DieGenerator::State();
    uint32_t state = start;
    uint32_t sum = 0;
    uint64_t begun = 0, extra = 0, consumed = 0;
    bool pending = false;  // the next throw is a reroll of the die begun last
    int32_t faces[DieGenerator::kMaxBlock];
    int32_t values[64];
    const bool bounded = rule.least != INT32_MIN || rule.most != INT32_MAX;
    for (;;) {
        DieGenerator::FillDice(state, rule.sides, faces, DieGenerator::kMaxBlock);
        for (size_t w = 0; w < kWords; ++w) {
            const uint64_t inRange =
                bounded ? Values<true>(rule, faces + 64 * w, values) : Values<false>(rule, faces + 64 * w, values);
            // 64 throws at once while they begin no more dice than are left.
            bool carry = pending;
            uint64_t counted = 0, begins = 0, rerolls = 0;
            if (rule.always) {
                // A throw in the range is thrown again; each other one ends a die.
                counted = ~inRange;
                carry = inRange >> 63;
                begins = static_cast<uint64_t>(std::popcount(counted)) - (pending ? 1 : 0) + (carry ? 1 : 0);
                rerolls = static_cast<uint64_t>(std::popcount(inRange));
            } else {
                const uint64_t again = RerollsOf(inRange, carry);
                counted = again | (~again & ~inRange);
                begins = static_cast<uint64_t>(std::popcount(~again));
            }
            if (begun + begins <= count && extra + rerolls <= mostExtra) {
                sum += MaskedSum(values, counted);
                begun += begins;
                extra += rerolls;
                pending = carry;
                consumed += 64;
                continue;
            }
            // The last dice, throw by throw.
            for (size_t j = 0; j < 64; ++j) {
                const bool in = (inRange >> j) & 1;
                if (pending) {
                    if (rule.always && ++extra > mostExtra)
                        return std::nullopt;
                    pending = rule.always && in;
                    if (!pending)
                        sum += static_cast<uint32_t>(values[j]);
                    continue;
                }
                if (begun == count) {
                    DieGenerator::SetState(DieGenerator::SkipDice(start, consumed + j));
                    return sum;
                }
                ++begun;
                pending = in;
                if (!in)
                    sum += static_cast<uint32_t>(values[j]);
            }
            consumed += 64;
        }
        state = DieGenerator::SkipDice(state, DieGenerator::kMaxBlock);
    }
}

}  // namespace RerolledDice
