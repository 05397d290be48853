#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/dice/DieGenerator.h"

// The block kernels behind DieGenerator, once for each vector unit. Every
// die of a block is computed straight from the block's starting state by
// jump-ahead constants, so the dice are independent and fill vector lanes.
namespace DiceKernels {

using DieGenerator::kCountedSides;
using DieGenerator::kIncrement;
using DieGenerator::kMaxBlock;
using DieGenerator::kMultiplier;

// Up to this many sides the integer scaling below equals the engine's
// double-precision one; above it only the double form gives its rounding.
constexpr uint32_t kExactIntegerSides = 1u << 21;

struct JumpTable {
    // state after j draws = mul[j] * state + add[j]  (mod 2^32)
    std::array<uint32_t, 4 * kMaxBlock + 1> mul{};
    std::array<uint32_t, 4 * kMaxBlock + 1> add{};
    // Per die d, draw k (1..4): the constants of draw 4d + k, laid out by draw
    // so the block loop reads four straight arrays, aligned to the cache
    // line so that no register's load straddles two.
    alignas(64) std::array<std::array<uint32_t, kMaxBlock>, 4> dieMul{};
    alignas(64) std::array<std::array<uint32_t, kMaxBlock>, 4> dieAdd{};
};

constexpr JumpTable MakeJumpTable()
{
    JumpTable t;
    t.mul[0] = 1;
    t.add[0] = 0;
    for (size_t j = 1; j < t.mul.size(); ++j) {
        t.mul[j] = t.mul[j - 1] * kMultiplier;
        t.add[j] = t.add[j - 1] * kMultiplier + kIncrement;
    }
    for (size_t d = 0; d < kMaxBlock; ++d)
        for (size_t k = 0; k < 4; ++k) {
            t.dieMul[k][d] = t.mul[4 * d + k + 1];
            t.dieAdd[k][d] = t.add[4 * d + k + 1];
        }
    return t;
}

inline constexpr JumpTable kJump = MakeJumpTable();

// The helpers below have internal linkage: every kernel file is compiled for
// its own vector unit, and a copy shared at link time could carry one unit's
// instructions into another's code.
namespace {

// The state `dice` dice after `state`, for dice <= kMaxBlock.
inline uint32_t SkipBlock(uint32_t state, size_t dice) { return kJump.mul[4 * dice] * state + kJump.add[4 * dice]; }

inline uint32_t DrawBits(uint32_t state) { return (state >> 16) & 0x7FFF; }

inline uint32_t Bits32(uint32_t r1, uint32_t r2, uint32_t r3, uint32_t r4)
{
    uint32_t low = ((r1 << 1) ^ r2) & 0xFFFF;
    uint32_t high = ((r3 << 1) ^ r4) & 0xFFFF;
    return (high << 16) | low;
}

// The 32 random bits of die `d` of a block that starts at `state`.
inline uint32_t BlockBits(uint32_t state, size_t d)
{
    return Bits32(DrawBits(kJump.dieMul[0][d] * state + kJump.dieAdd[0][d]),
                  DrawBits(kJump.dieMul[1][d] * state + kJump.dieAdd[1][d]),
                  DrawBits(kJump.dieMul[2][d] * state + kJump.dieAdd[2][d]),
                  DrawBits(kJump.dieMul[3][d] * state + kJump.dieAdd[3][d]));
}

inline int32_t ScaleDouble(uint32_t u, uint32_t sides)
{
    constexpr double kTwoToMinus32 = 2.3283064365386963e-10;
    double x = static_cast<double>(u) * kTwoToMinus32 * static_cast<double>(sides);
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(x)) + 1u);
}

inline int32_t ScaleInteger(uint32_t u, uint32_t sides)
{
    return static_cast<int32_t>(static_cast<uint32_t>((static_cast<uint64_t>(u) * sides) >> 32) + 1u);
}

// The same count for every unit, compiled in each unit's file with that
// unit's instructions, which the compiler vectorises it with.
inline uint32_t CountEqualLoop(const int32_t* values, size_t count, int32_t value)
{
    uint32_t n = 0;
    for (size_t i = 0; i < count; ++i)
        n += values[i] == value;
    return n;
}

}  // namespace

// One vector unit's kernels; all for side counts up to kExactIntegerSides.
struct Kernels {
    // The next `count` (<= kMaxBlock) dice from `state`, into `out`.
    void (*fill)(uint32_t state, uint32_t sides, int32_t* out, size_t count);
    // The sum (mod 2^32) of the next `count` dice, any number.
    uint32_t (*sum)(uint32_t state, uint32_t sides, uint64_t count);
    // Sets faces[f - 1] to how many of the next `count` dice, any number,
    // show face f; sides <= kCountedSides.
    void (*count)(uint32_t state, uint32_t sides, uint64_t count, uint32_t* faces);
    // How many of `count` values equal `value`: keep highest's tally of the
    // dice of one value, a block at a time.
    uint32_t (*countEqual)(const int32_t* values, size_t count, int32_t value);
    // DieGenerator::SumRerolled; none in the plain kernels.
    void (*reroll)(uint32_t state, const DieGenerator::RerollRule& rule, uint64_t count, uint64_t mostExtra,
                   DieGenerator::RerollRun& run);
};

Kernels PlainKernels();
#if AMBREL_X86_KERNELS
Kernels Avx2Kernels();
Kernels Avx512Kernels();
#endif

}  // namespace DiceKernels
