// Products, and sums whose values lie so far apart that their totals wrap,
// die by die over the 2^32 possible totals, as the engine's 32-bit
// arithmetic counts them.

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "model/AmbrelSet.h"
#include "model/RollRules.h"
#include "model/odds/OddsWork.h"
#include "model/odds/PortableMath.h"

using namespace OddsWork;

namespace OddsWork {

// Multiply: the product of n dice, die by die over the totals modulo 2^32.
Cells MultiplyDice(uint64_t n, const DieLaw& law, const Work& work)
{
    Cells cells;
    if (n == 0) {
        cells.emplace_back(0, 1.0);
        return cells;
    }
    // Products by value, held as the distributions are.
    using Products = std::unordered_map<uint32_t, double, std::hash<uint32_t>, std::equal_to<uint32_t>,
                                        Counted<std::pair<const uint32_t, double>>>;
    Products die;
    for (const Face& f : law.Faces())
        die[static_cast<uint32_t>(f.value)] += f.probability;
    Products product = die;
    double operations = 0;
    for (uint64_t i = 1; i < n; ++i) {
        work.Check();
        Products next;
        operations += static_cast<double>(product.size()) * static_cast<double>(die.size());
        if (operations > kMostProductSteps ||
            static_cast<double>(product.size()) * static_cast<double>(die.size()) > kMostProductRound)
            throw TooLarge{AMBREL_TEXT("Odds", "its products take more values than Ambrel can go through")};
        for (const auto& [value, p] : product)
            for (const auto& [face, q] : die)
                next[value * face] += p * q;
        if (next.size() > kMaxPoints)
            throw TooLarge{AMBREL_TEXT("Odds", "its products take more values than Ambrel can hold")};
        // A product that stopped changing (every die a 1, or all zero) stays.
        if (next == product)
            break;
        product = std::move(next);
    }
    for (const auto& [value, p] : product)
        cells.emplace_back(value, p);
    return cells;
}

// Die by die, as the engine throws them: the total so far (a sum or a
// product, modulo 2^32), the dice still to throw and whether the low rule
// has turned the roll to taking away, until no die is left to throw. Exact
// wherever few totals come up: products of open-ended rolls, and sums of
// values so far apart that their totals wrap (d6 + 2147483645), which the
// transforms would spread over all 2^32. Ways less likely than 1e-24 are
// left out, and counted in `omitted`.
Cells DieByDie(const CAmbrelSet& set, const DieLaw& law, const RollRules& rules, double& omitted, const Work& work)
{
    const uint64_t n = static_cast<uint32_t>(set.m_nRollCount);
    const bool multiply = rules.combine == Combine::Multiply;
    const std::vector<Dist> byEarning = ByEarning(law, rules);
    // Past the limit no die earns: it is followed only where it cannot
    // matter, or always does. The dice left to throw take 31 bits of a way.
    if (n > (uint64_t{1} << 30))
        throw TooLarge{AMBREL_TEXT("Odds", "its dice and the 10,000 extra dice are more than Ambrel can count")};
    if (multiply && (byEarning[0].Mass() == 0 || LimitAlmostSure(byEarning, n - 1)))
        return MultiplyDice(n + kMaxExtraDice, law, work);
    if (LimitReachable(byEarning, n + 1))
        throw TooLarge{kLimitSometimes};
    struct Side {
        uint32_t value;
        double probability;
        uint64_t earned;
        bool lowers;  // the first die: one more, and the roll takes away
    };
    std::vector<Side> sides;
    for (const Face& f : law.Faces())
        sides.push_back({static_cast<uint32_t>(f.value), f.probability, static_cast<uint64_t>(rules.Later(f.value)),
                         rules.Lowers(f.value)});
    // A way: the dice still to throw (the high 31 bits), whether the roll
    // takes away, and the total so far (the low 32 bits).
    using Ways = std::unordered_map<uint64_t, double, std::hash<uint64_t>, std::equal_to<uint64_t>,
                                    Counted<std::pair<const uint64_t, double>>>;
    constexpr uint64_t kTakesAway = uint64_t{1} << 32;
    Ways ways{{n << 33 | (multiply ? 1u : 0u), 1.0}};
    std::unordered_map<uint32_t, double, std::hash<uint32_t>, std::equal_to<uint32_t>,
                       Counted<std::pair<const uint32_t, double>>>
        totals;
    double operations = 0, leftOut = 0;
    for (bool first = true; !ways.empty(); first = false) {
        work.Check();
        operations += static_cast<double>(ways.size()) * static_cast<double>(sides.size());
        if (operations > kMostProductSteps)
            throw TooLarge{AMBREL_TEXT("Odds", "its totals take more values than Ambrel can go through")};
        Ways next;
        for (const auto& [way, p] : ways) {
            const uint64_t toThrow = way >> 33;
            const bool takesAway = (way & kTakesAway) != 0;
            const uint32_t total = static_cast<uint32_t>(way);
            if (toThrow == 0) {
                totals[total] += p;
                continue;
            }
            if (p < 1e-24) {
                leftOut += p;
                continue;
            }
            for (const Side& side : sides) {
                const bool lowers = first && side.lowers;
                const uint32_t after = multiply ? total * side.value
                    : takesAway                 ? total - side.value
                                                : total + side.value;
                const uint64_t left = toThrow - 1 + side.earned + (lowers ? 1 : 0);
                next[left << 33 | (takesAway || lowers ? kTakesAway : 0) | after] += p * side.probability;
            }
        }
        if (next.size() + totals.size() > kMaxPoints)
            throw TooLarge{AMBREL_TEXT("Odds", "its totals take more values than Ambrel can hold")};
        ways = std::move(next);
    }
    if (leftOut > kOmitTarget)
        throw TooLarge{AMBREL_TEXT("Odds", "its totals take more values than Ambrel can go through")};
    omitted = leftOut;
    Cells cells;
    for (const auto& [total, p] : totals)
        cells.emplace_back(total, p);
    return cells;
}

}  // namespace OddsWork
