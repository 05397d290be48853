#include "model/odds/Comparison.h"

#include <algorithm>
#include <vector>

#include "model/odds/Odds.h"

std::optional<double> ChanceOfAtLeast(const Odds& odds, int32_t target)
{
    if (!odds.exact && !odds.estimated)
        return std::nullopt;
    double chance = 0;
    for (const auto& [total, p] : odds.outcomes)
        if (total >= target)
            chance += p;
    return std::min(chance, 1.0);
}

std::optional<Versus> Compare(const Odds& first, const Odds& second)
{
    if (!first.Known() || !second.Known())
        return std::nullopt;
    // Both lists ascend: walk the second's totals once, keeping the
    // probability below the first's current total and at it.
    const auto& b = second.outcomes;
    Versus versus;
    versus.estimated = first.estimated || second.estimated;
    size_t j = 0;
    double below = 0;
    for (const auto& [total, p] : first.outcomes) {
        while (j < b.size() && b[j].first < total)
            below += b[j++].second;
        const double equal = j < b.size() && b[j].first == total ? b[j].second : 0.0;
        versus.win += p * below;
        versus.tie += p * equal;
    }
    // What is left of the two sets' joint probability is a loss; computed
    // so that the three add up to the product of the two masses.
    double massFirst = 0, massSecond = 0;
    for (const auto& o : first.outcomes)
        massFirst += o.second;
    for (const auto& o : b)
        massSecond += o.second;
    versus.lose = std::max(0.0, massFirst * massSecond - versus.win - versus.tie);
    return versus;
}
