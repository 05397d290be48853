#pragma once

#include <cstdint>
#include <optional>
#include <utility>

class CAmbrelSet;

// The smallest and largest totals a roll of `set` can return, by the rules
// the engine follows, however unlikely: 100d6 gives 100 and 600, d6 Hi6 up
// to 6 × 10,001. Nothing where the totals can pass 32 bits and wrap around
// (any total may then come up), where open-ended rules meet keep highest or
// multiply, or where a die has too many values to go through.
std::optional<std::pair<int32_t, int32_t>> ReachableTotals(const CAmbrelSet& set);
