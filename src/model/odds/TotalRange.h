#pragma once

#include <cstdint>
#include <optional>
#include <utility>

class CAmbrelSet;

// The smallest and largest totals a roll of `set` can return, by the rules
// the engine follows, however unlikely: 100d6 gives 100 and 600, d6 Hi6 up
// to 6 × 10,001. Nothing where the totals can pass 32 bits and wrap around
// (any total may then come up), where open-ended rules meet keep highest or
// multiply, or where a die has too many values to go through. A formula's
// totals are its terms' put together; nothing where a term's open-ended
// rules or product meet the new options, which are estimated.
std::optional<std::pair<int32_t, int32_t>> ReachableTotals(const CAmbrelSet& set);

// Whether a roll of `set` can return a total past ±2,147,483,647, which the
// 32-bit total (as the file keeps it) wraps around: 10*d20, 65536*d6. Where
// the range above is not known, a bound on it decides, so the answer errs
// towards yes only for sets whose totals come that near.
bool TotalsCanWrap(const CAmbrelSet& set);
