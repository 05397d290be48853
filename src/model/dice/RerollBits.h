#pragma once

#include <bit>
#include <cstdint>

// Which throws of a run of 64 are rerolls, shared by the rerolled dice and
// the vector kernels. Internal to each file that includes it: the kernel
// files are compiled for their own vector units, and a copy shared at link
// time could carry one unit's instructions into another's code.
namespace RerolledDice {
namespace {

// Which of 64 throws are rerolls of the throw before (bit j for throw j),
// from which are in the range (`inRange`) and whether the first is a reroll
// (`carry`, set to whether the next 64's first is): a throw in the range that
// is not itself a reroll has the next one thrown for it. As escaped
// characters after backslashes are found (simdjson): runs of throws in the
// range alternate between a throw and its reroll from where they begin; a
// run that begins on an odd bit is told apart by an addition whose carry
// runs to its end.
inline uint64_t RerollsOf(uint64_t inRange, bool& carry)
{
    constexpr uint64_t kEven = 0x5555555555555555ull;
    const uint64_t first = carry ? 1 : 0;
    const uint64_t starting = inRange & ~first;
    const uint64_t follows = (starting << 1) | first;
    const uint64_t oddStarts = starting & ~kEven & ~follows;
    uint64_t evenRuns = 0;
    carry = __builtin_add_overflow(oddStarts, starting, &evenRuns);
    return (kEven ^ (evenRuns << 1)) & follows;
}

// What a group of 64 throws does: which throws count toward the sum, how
// many dice they begin and how many extra throws they take (rolling again
// until, each throw in the range takes one). `pending` says whether the
// group's first throw is a reroll, and is set to whether the next group's is.
struct Group {
    uint64_t counted, begins, extra;
};
inline Group GroupOf(uint64_t inRange, bool always, bool& pending)
{
    if (always) {
        // A throw in the range is thrown again; each other one ends a die.
        const bool wasPending = pending;
        pending = inRange >> 63;
        const uint64_t counted = ~inRange;
        return {counted, static_cast<uint64_t>(std::popcount(counted)) - (wasPending ? 1 : 0) + (pending ? 1 : 0),
                static_cast<uint64_t>(std::popcount(inRange))};
    }
    const uint64_t again = RerollsOf(inRange, pending);
    return {again | ~inRange, static_cast<uint64_t>(std::popcount(~again)), 0};
}

// The least random bits that make a die's face - 1 at least `x`, for x
// below the side count (face - 1 is the high half of bits * sides): the
// vector units tell a few faces apart by these without making the faces.
inline uint32_t BitsFrom(uint64_t x, uint32_t sides) { return static_cast<uint32_t>(((x << 32) + sides - 1) / sides); }

}  // namespace
}  // namespace RerolledDice
