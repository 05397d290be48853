#include "model/dice/RerolledDice.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "model/dice/DieGenerator.h"
#include "model/dice/RerollBits.h"

namespace RerolledDice {

namespace {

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

// The sum of the first `throws` values at the bits of `counted`: all of
// them, which sums in vectors, less the few that do not count (the throws
// that were thrown again), found bit by bit.
uint32_t MaskedSum(const int32_t* values, uint64_t counted, size_t throws = 64)
{
    uint32_t sum = 0;
    for (size_t j = 0; j < throws; ++j)
        sum += static_cast<uint32_t>(values[j]);
    const uint64_t first = throws == 64 ? ~uint64_t{0} : (uint64_t{1} << throws) - 1;
    for (uint64_t left = ~counted & first; left != 0; left &= left - 1)
        sum -= static_cast<uint32_t>(values[std::countr_zero(left)]);
    return sum;
}

// Where the dice of a roll rerolled once end in their last group of 64
// throws: before the throw that would begin one die more than the `left`
// still to begin (every throw that is not a reroll begins one).
size_t EndOfOnce(uint64_t rerolls, uint64_t left)
{
    uint64_t begins = ~rerolls;
    for (; left > 0; --left)
        begins &= begins - 1;
    return static_cast<size_t>(std::countr_zero(begins));
}

// Rolling again until, for the dice the kernels count per face: every
// throw in the range is thrown again and every other ends a die, so the
// sum is that of the throws outside the range, in whatever order they
// came. The next `count - ended` throws cannot end more dice than are left,
// and are counted at once; that repeats until the last die has ended (its
// batch then ended a die at each throw, so it stops at that die's throw).
std::optional<uint32_t> RolledAgainByFaces(const Rule& rule, uint32_t count, uint32_t mostExtra)
{
    const uint32_t start = DieGenerator::State();
    const uint32_t span = static_cast<uint32_t>(rule.to) - static_cast<uint32_t>(rule.from);
    uint64_t ended = 0, extra = 0;
    uint32_t sum = 0;
    uint32_t faces[DieGenerator::kCountedSides];
    while (ended < count) {
        DieGenerator::CountDice(rule.sides, count - ended, faces);
        for (uint32_t f = 0; f < rule.sides; ++f) {
            const uint32_t v = f + 1 + static_cast<uint32_t>(rule.shift);
            if (v - static_cast<uint32_t>(rule.from) <= span) {
                extra += faces[f];
            } else {
                ended += faces[f];
                sum += faces[f] *
                    static_cast<uint32_t>(std::min(std::max(static_cast<int32_t>(v), rule.least), rule.most));
            }
        }
        if (extra > mostExtra) {
            DieGenerator::SetState(start);
            return std::nullopt;
        }
    }
    return sum;
}

}  // namespace

std::optional<uint32_t> Sum(const Rule& rule, uint32_t count, uint32_t mostExtra)
{
    if (rule.always && rule.sides >= 1 && rule.sides <= DieGenerator::kCountedSides)
        return RolledAgainByFaces(rule, count, mostExtra);
    const uint32_t start = DieGenerator::State();
    // The vector units go as far as whole groups of throws can; the rest
    // goes on from where they stop.
    DieGenerator::RerollRun run;
    const uint32_t shift = static_cast<uint32_t>(rule.shift);
    DieGenerator::SumRerolled(start,
                              {rule.sides, static_cast<uint32_t>(rule.from) - 1 - shift,
                               static_cast<uint32_t>(rule.to) - static_cast<uint32_t>(rule.from),
                               static_cast<int32_t>(1 + shift), rule.least, rule.most, rule.always},
                              count, mostExtra, run);
    uint32_t state = DieGenerator::SkipDice(start, run.throws);
    uint32_t sum = run.sum;
    uint64_t begun = run.begun, extra = run.extra, consumed = run.throws;
    bool pending = run.pending;  // the next throw is a reroll of the die begun last
    // After the vector units only the last few dice are left: a group of
    // 64 throws at a time (all of them where there are no vector units).
    int32_t values[64];
    const bool bounded = rule.least != INT32_MIN || rule.most != INT32_MAX;
    for (;; state = DieGenerator::SkipDice(state, 64)) {
        DieGenerator::FillDice(state, rule.sides, values, 64);
        const uint64_t inRange = bounded ? Values<true>(rule, values, values) : Values<false>(rule, values, values);
        // 64 throws at once while they begin no more dice than are left.
        bool carry = pending;
        const Group g = GroupOf(inRange, rule.always, carry);
        if (begun + g.begins <= count && extra + g.extra <= mostExtra) {
            sum += MaskedSum(values, g.counted);
            begun += g.begins;
            extra += g.extra;
            pending = carry;
            consumed += 64;
            continue;
        }
        if (!rule.always) {
            // Rerolled once, the last dice end where their bits say.
            bool next = pending;
            const uint64_t rerolls = RerollsOf(inRange, next);
            const size_t end = EndOfOnce(rerolls, count - begun);
            sum += MaskedSum(values, rerolls | ~inRange, end);
            DieGenerator::SetState(DieGenerator::SkipDice(start, consumed + end));
            return sum;
        }
        // The last dice, throw by throw. Rolling again until, each throw in
        // the range takes one extra throw, counted at that throw as the
        // groups count them: a reroll pending across a group's edge is
        // counted once.
        for (size_t j = 0; j < 64; ++j) {
            const bool in = (inRange >> j) & 1;
            if (pending) {
                pending = rule.always && in;
                if (pending && ++extra > mostExtra)
                    return std::nullopt;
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
            if (in && rule.always && ++extra > mostExtra)
                return std::nullopt;
            if (!in)
                sum += static_cast<uint32_t>(values[j]);
        }
        consumed += 64;
    }
}

}  // namespace RerolledDice
