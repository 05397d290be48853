#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "reference/StraightRoller.h"

// The smallest seed whose first dice of `sides` sides are `dice`, so that a
// test can roll the real engine on chosen dice.
inline uint32_t SeedForDice(uint32_t sides, const std::vector<int32_t>& dice)
{
    for (uint64_t seed = 0; seed <= UINT32_MAX; ++seed) {
        straight::Generator g{static_cast<uint32_t>(seed)};
        size_t i = 0;
        while (i < dice.size() && g.RollDie(sides) == dice[i])
            ++i;
        if (i == dice.size())
            return static_cast<uint32_t>(seed);
    }
    throw std::runtime_error("no seed gives these dice");
}
