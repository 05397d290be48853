#include "model/keep/KeepFewDice.h"

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <utility>

#include "model/dice/DieGenerator.h"

namespace KeepFewDice {
namespace {

// Picking out the few dice kept (or dropped) looks at every die per pick;
// past this many looks the sorting network is quicker.
constexpr uint32_t kMostPickLooks = 32;

// All ones when `yes`, else zero: selects by masks, which the compiler
// cannot turn back into branches.
inline uint32_t MaskOf(bool yes) { return 0u - static_cast<uint32_t>(yes); }

// The place of the lowest (or highest) die.
template <typename Better> uint32_t Pick(const int32_t* dice, uint32_t count, Better better)
{
    uint32_t at = 0;
    int32_t best = dice[0];
    for (uint32_t i = 1; i < count; ++i) {
        const uint32_t take = MaskOf(better(dice[i], best));
        at ^= (at ^ i) & take;
        best ^= static_cast<int32_t>(static_cast<uint32_t>(best ^ dice[i]) & take);
    }
    return at;
}

// Batcher's odd-even merge sort for kMostDice places: 63 compare-exchanges
// that sort any input, fixed in advance.
using Network = std::array<std::pair<uint8_t, uint8_t>, 63>;

constexpr Network MakeNetwork()
{
    Network network{};
    size_t at = 0;
    constexpr uint32_t n = kMostDice;
    for (uint32_t p = 1; p < n; p *= 2)
        for (uint32_t k = p; k >= 1; k /= 2)
            for (uint32_t j = k % p; j + k < n; j += 2 * k)
                for (uint32_t i = 0; i < k && i + j + k < n; ++i)
                    if ((i + j) / (2 * p) == (i + j + k) / (2 * p))
                        network[at++] = {static_cast<uint8_t>(i + j), static_cast<uint8_t>(i + j + k)};
    return network;
}

constexpr Network kNetwork = MakeNetwork();

uint32_t SortedTopSum(int32_t (&dice)[kMostDice], uint32_t count, uint32_t keep)
{
    // Empty places sort below every die.
    std::fill(dice + count, dice + kMostDice, -1);
#pragma GCC unroll 64
    for (const auto& [high, low] : kNetwork) {
        const int32_t a = dice[high], b = dice[low];
        const int32_t swap = static_cast<int32_t>(static_cast<uint32_t>(a ^ b) & MaskOf(a < b));
        dice[high] = a ^ swap;
        dice[low] = b ^ swap;
    }
    uint32_t sum = 0;
    for (uint32_t i = 0; i < keep; ++i)
        sum += static_cast<uint32_t>(dice[i]);
    return sum;
}

}  // namespace

bool FewPicks(uint32_t count, uint32_t keep)
{
    return keep >= count || uint64_t{std::min(keep, count - keep)} * count <= kMostPickLooks;
}

uint32_t TopSum(uint32_t sides, uint32_t count, uint32_t keep)
{
    int32_t dice[kMostDice];
    const uint32_t start = DieGenerator::State();
    DieGenerator::FillDice(start, sides, dice, count);
    DieGenerator::SetState(DieGenerator::SkipDice(start, count));
    // Dice below zero count as zeros.
    uint32_t total = 0;
    for (uint32_t i = 0; i < count; ++i) {
        dice[i] = std::max(dice[i], 0);
        total += static_cast<uint32_t>(dice[i]);
    }
    if (keep >= count)
        return total;
    if (!FewPicks(count, keep))
        return SortedTopSum(dice, count, keep);
    // Take out the dice dropped or add up the dice kept, whichever are fewer.
    if (count - keep <= keep) {
        for (uint32_t dropped = 0; dropped < count - keep; ++dropped) {
            const uint32_t at = Pick(dice, count, std::less<>());
            total -= static_cast<uint32_t>(dice[at]);
            dice[at] = INT32_MAX;
        }
        return total;
    }
    uint32_t kept = 0;
    for (uint32_t taken = 0; taken < keep; ++taken) {
        const uint32_t at = Pick(dice, count, std::greater<>());
        kept += static_cast<uint32_t>(dice[at]);
        dice[at] = -1;
    }
    return kept;
}

}  // namespace KeepFewDice
