#pragma once

#include <cstdint>
#include <optional>

struct Odds;

// What players ask of two sets' odds: the chance of at least a total (a
// difficulty to beat), and which of two sets rolls higher.

// P(total >= target); nothing when the odds are neither known exactly nor
// estimated (then it is the share of the rolls, within odds.Margin of it).
std::optional<double> ChanceOfAtLeast(const Odds& odds, int32_t target);

// The chances that the first set's total is greater than, equal to and less
// than the second's, the two rolled independently; `estimated` where either
// set's odds are, and nothing where either's are neither known nor estimated.
struct Versus {
    double win = 0;
    double tie = 0;
    double lose = 0;
    bool estimated = false;
};
std::optional<Versus> Compare(const Odds& first, const Odds& second);
