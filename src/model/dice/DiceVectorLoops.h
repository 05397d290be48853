#pragma once

// The kernel loops shared by the vector units. Each kernel file includes
// this and is compiled for its own unit, so the loops are too.
// `Unit` gives the steps that differ:
//   Vector, kLanes               the register and its 32-bit lanes
//   Unit(sides)                  the constants for a side count
//   Broadcast(x), Zero(), Add(a, b), And(a, b), ShiftRight(a, n),
//   ShiftRightWords(a, n), Sum(a) (across lanes), SumFour(v, out)
//   Faces(start, d)              face - 1 of dice d .. d + kLanes - 1 of the
//                                block from `start` (a broadcast state)
//   Store(out, v, left)          the first `left` lanes of v to out
//   AddFaces(sum, start, d, left)  face - 1 of the first `left` of those
//                                dice added to sum, in lanes of the unit's
//                                choosing; SumFaces(sum) adds those up
//   Dice(start, d)               those dice in whatever form Ones takes
//   kRoundsPerSpread             rounds of Ones before a 4-bit field could
//                                pass 15
//   Ones(dice, left, high)       one at each die's 4-bit field: faces 1..8
//                                or, when `high`, 9..16; zero past `left` dice
//   InRange(faces, low, span)    a bit per lane: face - low <= span, unsigned
//   Below(bits, from)            a bit per lane of a group's registers: its
//                                random bits below `from`
//   AddBits(sum, bits)           AddFaces of dice whose bits are made already
//   Clamp(v, least, most)        each lane bounded, as signed
//   MaskedAdd(sum, v, bits)      the lanes of v whose bits are set, added

#include <immintrin.h>

#include "model/dice/DiceKernels.h"
#include "model/dice/RerollBits.h"

namespace DiceKernels {

// Adds up each of four 256-bit registers across its lanes. A template on
// the unit, like everything here, so that each kernel file has its own copy
// compiled for its unit and none is shared between them at link time.
template <typename Unit> inline void SumFourHalves(const __m256i (&v)[4], uint32_t (&out)[4])
{
    // Transposed, so that the four sums share their steps.
    const __m256i ab = _mm256_add_epi32(_mm256_unpacklo_epi32(v[0], v[1]), _mm256_unpackhi_epi32(v[0], v[1]));
    const __m256i cd = _mm256_add_epi32(_mm256_unpacklo_epi32(v[2], v[3]), _mm256_unpackhi_epi32(v[2], v[3]));
    const __m256i abcd = _mm256_add_epi32(_mm256_unpacklo_epi64(ab, cd), _mm256_unpackhi_epi64(ab, cd));
    const __m128i sums = _mm_add_epi32(_mm256_castsi256_si128(abcd), _mm256_extracti128_si256(abcd, 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), sums);
}

// Calls body(d, left) for the dice d, d + kLanes, ... of `dice`: whole
// registers first, so that their lane masks fold away, then the rest.
template <typename Unit, typename Body> inline void ForEachRegister(size_t dice, Body body)
{
    size_t d = 0;
    for (; d + Unit::kLanes <= dice; d += Unit::kLanes)
        body(d, Unit::kLanes);
    if (d < dice)
        body(d, dice - d);
}

template <typename Unit> void FillWith(uint32_t state, uint32_t sides, int32_t* out, size_t count)
{
    const Unit unit(sides);
    const typename Unit::Vector start = Unit::Broadcast(state), one = Unit::Broadcast(1);
    ForEachRegister<Unit>(
        count, [&](size_t d, size_t left) { Unit::Store(out + d, Unit::Add(unit.Faces(start, d), one), left); });
}

template <typename Unit> uint32_t SumWith(uint32_t state, uint32_t sides, uint64_t count)
{
    const Unit unit(sides);
    typename Unit::Vector sum = Unit::Zero();
    // Faces count from 0: each die's 1 is added once for all.
    const uint32_t ones = static_cast<uint32_t>(count);
    while (count > 0) {
        const size_t dice = count < kMaxBlock ? static_cast<size_t>(count) : kMaxBlock;
        const typename Unit::Vector start = Unit::Broadcast(state);
        ForEachRegister<Unit>(dice, [&](size_t d, size_t left) { sum = unit.AddFaces(sum, start, d, left); });
        state = SkipBlock(state, dice);
        count -= dice;
    }
    return Unit::SumFaces(sum) + ones;
}

// Counting per face: each die adds one to a 4-bit field, eight faces to a
// lane (faces 9..16 in a second register). Before a field can pass 15 the
// fields move into 8-bit fields, and every 17 of those moves (at most 255)
// into the totals.

template <typename Unit> struct FaceTally {
    using Vector = typename Unit::Vector;
    // Spelled out: a default member initialiser would not be compiled for
    // the kernel's vector unit.
    FaceTally() : nibbles(Unit::Zero()), evenBytes(nibbles), oddBytes(nibbles) {}
    Vector nibbles;
    Vector evenBytes;  // faces 0, 2, 4, 6 of the register
    Vector oddBytes;  // faces 1, 3, 5, 7

    void Spread()
    {
        const Vector low = Unit::Broadcast(0x0F0F0F0F);
        evenBytes = Unit::Add(evenBytes, Unit::And(nibbles, low));
        oddBytes = Unit::Add(oddBytes, Unit::And(Unit::ShiftRight(nibbles, 4), low));
        nibbles = Unit::Zero();
    }

    void Drain(uint32_t* faces)
    {
        // Bytes to 16-bit fields, two faces to a lane, so that one sum across
        // the lanes (at most 16 * 255) gives two faces.
        const Vector lowBytes = Unit::Broadcast(0x00FF00FF);
        const Vector pairs[4] = {
            Unit::And(evenBytes, lowBytes),  // faces 0 and 4
            Unit::And(oddBytes, lowBytes),  // 1 and 5
            Unit::ShiftRightWords(evenBytes, 8),  // 2 and 6
            Unit::ShiftRightWords(oddBytes, 8),  // 3 and 7
        };
        uint32_t both[4];
        Unit::SumFour(pairs, both);
        for (unsigned p = 0; p < 4; ++p) {
            faces[p] += both[p] & 0xFFFF;
            faces[p + 4] += both[p] >> 16;
        }
        evenBytes = Unit::Zero();
        oddBytes = Unit::Zero();
    }
};

template <typename Unit, bool kHighFaces>
void CountFacesWith(uint32_t state, uint32_t sides, uint64_t count, uint32_t* faces)
{
    const Unit unit(sides);
    FaceTally<Unit> low, high;
    // Counts are kept mod 2^32, as the caller's are.
    uint32_t all[kCountedSides] = {};
    unsigned rounds = 0, spreads = 0;
    while (count > 0) {
        const size_t dice = count < kMaxBlock ? static_cast<size_t>(count) : kMaxBlock;
        const typename Unit::Vector start = Unit::Broadcast(state);
        ForEachRegister<Unit>(dice, [&](size_t d, size_t left) {
            const auto f = unit.Dice(start, d);
            low.nibbles = Unit::Add(low.nibbles, unit.Ones(f, left, false));
            if constexpr (kHighFaces)
                high.nibbles = Unit::Add(high.nibbles, unit.Ones(f, left, true));
            if (++rounds == Unit::kRoundsPerSpread) {
                rounds = 0;
                low.Spread();
                if constexpr (kHighFaces)
                    high.Spread();
                if (++spreads == 17) {
                    spreads = 0;
                    low.Drain(all);
                    if constexpr (kHighFaces)
                        high.Drain(all + 8);
                }
            }
        });
        state = SkipBlock(state, dice);
        count -= dice;
    }
    low.Spread();
    low.Drain(all);
    if constexpr (kHighFaces) {
        high.Spread();
        high.Drain(all + 8);
    }
    // The fields of faces past `sides` stay zero; only the die's own are handed back.
    for (uint32_t f = 0; f < sides; ++f)
        faces[f] = all[f];
}

template <typename Unit> void CountWith(uint32_t state, uint32_t sides, uint64_t count, uint32_t* faces)
{
    if (sides > 8)
        CountFacesWith<Unit, true>(state, sides, count, faces);
    else
        CountFacesWith<Unit, false>(state, sides, count, faces);
}

// Rerolled dice, 64 throws at a time, in registers: the faces, which of
// them are in the range, which throws count (GroupOf), and their values
// added under that mask. Unbounded, faces - 1 are added and each counted
// throw's `base` once at the end.
template <typename Unit, bool kBounded>
void RerollGroups(uint32_t state, const DieGenerator::RerollRule& rule, uint64_t count, uint64_t mostExtra,
                  DieGenerator::RerollRun& run)
{
    using Vector = typename Unit::Vector;
    constexpr size_t kPerGroup = 64 / Unit::kLanes;
    const Unit unit(rule.sides);
    const Vector low = Unit::Broadcast(rule.lowFace), span = Unit::Broadcast(rule.span);
    const Vector base = Unit::Broadcast(static_cast<uint32_t>(rule.base));
    const Vector least = Unit::Broadcast(static_cast<uint32_t>(rule.least));
    const Vector most = Unit::Broadcast(static_cast<uint32_t>(rule.most));
    Vector sum = Unit::Zero();
    // The run's figures in locals, which the compiler keeps in registers.
    uint64_t begun = run.begun, extra = run.extra, throws = run.throws, counted = 0;
    bool pending = run.pending;
    for (;; state = SkipBlock(state, kMaxBlock)) {
        const Vector start = Unit::Broadcast(state);
        for (size_t group = 0; group < kMaxBlock; group += 64) {
            Vector values[kPerGroup];
            uint64_t inRange = 0;
            for (size_t r = 0; r < kPerGroup; ++r) {
                const Vector faces = unit.Faces(start, group + r * Unit::kLanes);
                inRange |= static_cast<uint64_t>(Unit::InRange(faces, low, span)) << (r * Unit::kLanes);
                values[r] = kBounded ? Unit::Clamp(Unit::Add(faces, base), least, most) : faces;
            }
            bool carry = pending;
            const RerolledDice::Group g = RerolledDice::GroupOf(inRange, rule.always, carry);
            if (begun + g.begins > count || extra + g.extra > mostExtra) {
                const uint32_t bases = kBounded ? 0 : static_cast<uint32_t>(counted) * static_cast<uint32_t>(rule.base);
                run = {run.sum + Unit::Sum(sum) + bases, begun, extra, throws, pending};
                return;
            }
            for (size_t r = 0; r < kPerGroup; ++r)
                sum = Unit::MaskedAdd(sum, values[r], g.counted >> (r * Unit::kLanes));
            if constexpr (!kBounded)
                counted += static_cast<uint64_t>(std::popcount(g.counted));
            begun += g.begins;
            extra += g.extra;
            pending = carry;
            throws += 64;
        }
    }
}

// Rerolled dice whose range is a few faces within the die's (the usual
// "reroll 1s", "reroll 1-2"), unbounded. A face follows from its random bits
// by thresholds, so which throws are in the range needs no faces: every
// throw's face is added as a classic sum adds it, and those of the throws
// that do not count (each in the range, so one of a few faces) are taken
// away by counting them face by face.
constexpr uint32_t kMostSpanByBits = 2;

inline bool RerollByBits(const DieGenerator::RerollRule& rule)
{
    return rule.least == INT32_MIN && rule.most == INT32_MAX && rule.span <= kMostSpanByBits &&
        uint64_t{rule.lowFace} + rule.span + 1 < rule.sides;
}

template <typename Unit, uint32_t kSpan, bool kFromLowest>
void RerollGroupsByBits(uint32_t state, const DieGenerator::RerollRule& rule, uint64_t count, uint64_t mostExtra,
                        DieGenerator::RerollRun& run)
{
    using Vector = typename Unit::Vector;
    constexpr size_t kPerGroup = 64 / Unit::kLanes;
    constexpr uint32_t kEdges = kSpan + 2;  // face - 1 below lowFace, lowFace + 1, ..., lowFace + span + 1
    const Unit unit(rule.sides);
    Vector from[kEdges];
    for (uint32_t k = 0; k < kEdges; ++k)
        from[k] = Unit::Broadcast(RerolledDice::BitsFrom(uint64_t{rule.lowFace} + k, rule.sides));
    Vector sum = Unit::Zero();
    uint64_t begun = run.begun, extra = run.extra, throws = run.throws, counted = 0;
    uint32_t leftOut = 0;  // face - 1 of the throws that do not count, mod 2^32
    bool pending = run.pending;
    for (;; state = SkipBlock(state, kMaxBlock)) {
        const Vector start = Unit::Broadcast(state);
        for (size_t group = 0; group < kMaxBlock; group += 64) {
            Vector bits[kPerGroup];
            uint64_t below[kEdges] = {};
            for (size_t r = 0; r < kPerGroup; ++r)
                bits[r] = Unit::Bits(start, group + r * Unit::kLanes);
            for (uint32_t k = kFromLowest ? 1 : 0; k < kEdges; ++k)
                below[k] = Unit::Below(bits, from[k]);
            bool carry = pending;
            const RerolledDice::Group g = RerolledDice::GroupOf(below[kEdges - 1] & ~below[0], rule.always, carry);
            if (begun + g.begins > count || extra + g.extra > mostExtra) {
                const uint32_t bases = static_cast<uint32_t>(counted) * static_cast<uint32_t>(rule.base);
                run = {run.sum + Unit::SumFaces(sum) - leftOut + bases, begun, extra, throws, pending};
                return;
            }
            for (size_t r = 0; r < kPerGroup; ++r)
                sum = unit.AddBits(sum, bits[r]);
            const uint64_t out = ~g.counted;
            uint32_t faces = static_cast<uint32_t>(std::popcount(out)) * rule.lowFace;
            for (uint32_t k = 1; k <= kSpan; ++k)
                faces += static_cast<uint32_t>(std::popcount(out & ~below[k]));
            leftOut += faces;
            counted += static_cast<uint64_t>(std::popcount(g.counted));
            begun += g.begins;
            extra += g.extra;
            pending = carry;
            throws += 64;
        }
    }
}

template <typename Unit, uint32_t kSpan>
void RerollByBitsOfSpan(uint32_t state, const DieGenerator::RerollRule& rule, uint64_t count, uint64_t mostExtra,
                        DieGenerator::RerollRun& run)
{
    if (rule.lowFace == 0)
        RerollGroupsByBits<Unit, kSpan, true>(state, rule, count, mostExtra, run);
    else
        RerollGroupsByBits<Unit, kSpan, false>(state, rule, count, mostExtra, run);
}

template <typename Unit>
void RerollWith(uint32_t state, const DieGenerator::RerollRule& rule, uint64_t count, uint64_t mostExtra,
                DieGenerator::RerollRun& run)
{
    static_assert(kMostSpanByBits == 2);
    if (RerollByBits(rule) && rule.span == 0)
        RerollByBitsOfSpan<Unit, 0>(state, rule, count, mostExtra, run);
    else if (RerollByBits(rule) && rule.span == 1)
        RerollByBitsOfSpan<Unit, 1>(state, rule, count, mostExtra, run);
    else if (RerollByBits(rule))
        RerollByBitsOfSpan<Unit, 2>(state, rule, count, mostExtra, run);
    else if (rule.least == INT32_MIN && rule.most == INT32_MAX)
        RerollGroups<Unit, false>(state, rule, count, mostExtra, run);
    else
        RerollGroups<Unit, true>(state, rule, count, mostExtra, run);
}

}  // namespace DiceKernels
