#pragma once

// The kernel loops shared by the vector units. Each kernel file includes
// this inside its target region, so the loops are compiled for its own unit.
// `Unit` gives the steps that differ:
//   Vector, kLanes               the register and its 32-bit lanes
//   Unit(sides)                  the constants for a side count
//   Broadcast(x), Zero(), Add(a, b), And(a, b), ShiftRight(a, n),
//   ShiftRightWords(a, n), Sum(a) (across lanes)
//   Faces(start, d)              face - 1 of dice d .. d + kLanes - 1 of the
//                                block from `start` (a broadcast state)
//   Store(out, v, left)          the first `left` lanes of v to out
//   AddFaces(sum, start, d, left)  face - 1 of the first `left` of those
//                                dice added to sum, in lanes of the unit's
//                                choosing; SumFaces(sum) adds those up
//   Ones(faces, left, high)      one at each die's 4-bit field: faces 1..8
//                                or, when `high`, 9..16; zero past `left` dice

#include "model/DiceKernels.h"

namespace DiceKernels {

// Calls body(d, left) for the dice d, d + kLanes, ... of `dice`: whole
// registers first, so that their lane masks fold away, then the rest.
template <typename Unit, typename Body>
inline void ForEachRegister(size_t dice, Body body)
{
    size_t d = 0;
    for (; d + Unit::kLanes <= dice; d += Unit::kLanes)
        body(d, Unit::kLanes);
    if (d < dice)
        body(d, dice - d);
}

template <typename Unit>
void FillWith(uint32_t state, uint32_t sides, int32_t* out, size_t count)
{
    const Unit unit(sides);
    const typename Unit::Vector start = Unit::Broadcast(state), one = Unit::Broadcast(1);
    ForEachRegister<Unit>(count, [&](size_t d, size_t left) {
        Unit::Store(out + d, Unit::Add(unit.Faces(start, d), one), left);
    });
}

template <typename Unit>
uint32_t SumWith(uint32_t state, uint32_t sides, uint64_t count)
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

// Counting per face: each die adds one to a 4-bit field, eight faces to a lane (faces 9..16 in
// a second register). Every 15 rounds the fields move into 8-bit fields, and
// every 17 of those into the totals, before either can overflow.

template <typename Unit>
struct FaceTally {
    using Vector = typename Unit::Vector;
    // Spelled out: a default member initialiser would not be compiled for
    // the kernel's vector unit.
    FaceTally() : nibbles(Unit::Zero()), evenBytes(nibbles), oddBytes(nibbles) {}
    Vector nibbles;
    Vector evenBytes;  // faces 0, 2, 4, 6 of the register
    Vector oddBytes;   // faces 1, 3, 5, 7

    void Spread()
    {
        const Vector low = Unit::Broadcast(0x0F0F0F0F);
        evenBytes = Unit::Add(evenBytes, Unit::And(nibbles, low));
        oddBytes = Unit::Add(oddBytes, Unit::And(Unit::ShiftRight(nibbles, 4), low));
        nibbles = Unit::Zero();
    }

    void Drain(uint64_t* faces)
    {
        // Bytes to 16-bit fields, two faces to a lane, so that one sum across
        // the lanes (at most 16 * 255) gives two faces.
        const Vector lowBytes = Unit::Broadcast(0x00FF00FF);
        const Vector pairs[4] = {
            Unit::And(evenBytes, lowBytes),        // faces 0 and 4
            Unit::And(oddBytes, lowBytes),         // 1 and 5
            Unit::ShiftRightWords(evenBytes, 8),   // 2 and 6
            Unit::ShiftRightWords(oddBytes, 8),    // 3 and 7
        };
        for (unsigned p = 0; p < 4; ++p) {
            const uint32_t both = Unit::Sum(pairs[p]);
            faces[p] += both & 0xFFFF;
            faces[p + 4] += both >> 16;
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
    uint64_t all[kCountedSides] = {};
    unsigned rounds = 0, spreads = 0;
    while (count > 0) {
        const size_t dice = count < kMaxBlock ? static_cast<size_t>(count) : kMaxBlock;
        const typename Unit::Vector start = Unit::Broadcast(state);
        ForEachRegister<Unit>(dice, [&](size_t d, size_t left) {
            const typename Unit::Vector f = unit.Faces(start, d);
            low.nibbles = Unit::Add(low.nibbles, unit.Ones(f, left, false));
            if constexpr (kHighFaces)
                high.nibbles = Unit::Add(high.nibbles, unit.Ones(f, left, true));
            if (++rounds == 15) {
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
        faces[f] += static_cast<uint32_t>(all[f]);
}

template <typename Unit>
void CountWith(uint32_t state, uint32_t sides, uint64_t count, uint32_t* faces)
{
    if (sides > 8)
        CountFacesWith<Unit, true>(state, sides, count, faces);
    else
        CountFacesWith<Unit, false>(state, sides, count, faces);
}

}  // namespace DiceKernels
