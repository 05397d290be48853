/*
 * Works dice out one at a time from a block's starting state; sums and counts walk any number of
 * dice block by block, and PlainKernels hands the functions out as a table.
 */
#include "model/dice/DiceKernels.h"

#include <algorithm>

// The plain kernels: what every CPU runs (ARM and any x86-64 without AVX2),
// and what the vector kernels are checked against.
namespace DiceKernels {
namespace {

void FillPlain(uint32_t state, uint32_t sides, int32_t* out, size_t count)
{
    // No split into blocks here: a `count` above kMaxBlock would index past the jump table.
    for (size_t d = 0; d < count; ++d)
        out[d] = ScaleInteger(BlockBits(state, d), sides);
}

uint32_t SumPlain(uint32_t state, uint32_t sides, uint64_t count)
{
    uint32_t sum = 0;
    while (count > 0) {
        const size_t n = count < kMaxBlock ? static_cast<size_t>(count) : kMaxBlock;
        for (size_t d = 0; d < n; ++d)
            sum += static_cast<uint32_t>(ScaleInteger(BlockBits(state, d), sides));
        // Four draws to a die, so this moves 4 * n draws on.
        state = SkipBlock(state, n);
        count -= n;
    }
    return sum;
}

void CountPlain(uint32_t state, uint32_t sides, uint64_t count, uint32_t* faces)
{
    std::fill_n(faces, sides, 0u);
    while (count > 0) {
        const size_t n = count < kMaxBlock ? static_cast<size_t>(count) : kMaxBlock;
        // With 6 sides, bits 0x80000000 scale to face 4 and land in faces[3].
        for (size_t d = 0; d < n; ++d)
            ++faces[ScaleInteger(BlockBits(state, d), sides) - 1];
        state = SkipBlock(state, n);
        count -= n;
    }
}

uint32_t CountEqualPlain(const int32_t* values, size_t count, int32_t value)
{
    return CountEqualLoop(values, count, value);
}

}  // namespace

// The null is `reroll`; callers must test it first.
Kernels PlainKernels() { return {FillPlain, SumPlain, CountPlain, CountEqualPlain, nullptr}; }

}  // namespace DiceKernels
