// Keep highest, and (below) where dice earn dice: the high rule's chains,
// the low rule's first die and the doubles rule.
//
// Conditioned on the k-th highest value x, with a dice above
// it: the total is (the sum of a dice drawn from the values above x) plus
// (k - a) x, and the probability of "a above, at least k - a at x, the rest
// below" is a product of binomials, summed in logarithms.

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <unordered_map>
#include <vector>

#include "model/AmbrelSet.h"
#include "model/RollRules.h"
#include "model/odds/OddsWork.h"
#include "model/odds/PortableMath.h"

using namespace OddsWork;

Held<std::pair<int64_t, double>> OddsWork::KeptValues(const Held<Face>& faces)
{
    Held<std::pair<int64_t, double>> values;
    values.reserve(faces.size());
    for (const Face& f : faces)
        values.emplace_back(std::max<int64_t>(f.value, 0), f.probability);
    std::sort(values.begin(), values.end(), std::greater<>());
    // Faces of one value (Fudge dice, the zeros) count as one.
    size_t kept = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        if (kept > 0 && values[kept - 1].first == values[i].first)
            values[kept - 1].second += values[i].second;
        else
            values[kept++] = values[i];
    }
    values.resize(kept);
    return values;
}

namespace {

// A die above the t-th of `values` (highest first), as the die restricted to
// the values above it, whose probability `above` is taken out: the weights
// carry it, so that the sums stay whole.
Dist Above(const Held<std::pair<int64_t, double>>& values, size_t t, double above)
{
    if (t == 0)
        return {0, {}};
    const int64_t lowest = values[t - 1].first;
    Dist upper{static_cast<uint64_t>(lowest),
               Probabilities(static_cast<size_t>(values.front().first - lowest + 1), 0.0)};
    for (size_t j = 0; j < t; ++j)
        upper.p[static_cast<size_t>(values[j].first - lowest)] += values[j].second / above;
    return upper;
}

// Every die kept: the plain sum of n dice of `values`.
// The sum of n dice of a few values far apart ((d6 + 2147483645) kept
// whole): die by die over the totals modulo 2^32, as products are.
Cells SparseSum(const Held<std::pair<int64_t, double>>& values, uint64_t n, const Work& work)
{
    using Totals = std::unordered_map<uint32_t, double, std::hash<uint32_t>, std::equal_to<uint32_t>,
                                      Counted<std::pair<const uint32_t, double>>>;
    Totals sum{{0u, 1.0}};
    double operations = 0;
    for (uint64_t i = 0; i < n; ++i) {
        work.Check();
        operations += static_cast<double>(sum.size()) * static_cast<double>(values.size());
        if (operations > kMostProductSteps)
            throw TooLarge{AMBREL_TEXT("Odds", "its dice have more values than Ambrel can hold totals for")};
        Totals next;
        for (const auto& [total, p] : sum)
            for (const auto& [v, q] : values)
                next[total + static_cast<uint32_t>(v)] += p * q;
        sum = std::move(next);
    }
    Cells cells;
    for (const auto& [total, p] : sum)
        cells.emplace_back(total, p);
    return cells;
}

}  // namespace

Cells OddsWork::KeepEvery(const Held<std::pair<int64_t, double>>& values, uint64_t n, const Work& work)
{
    const int64_t lowest = values.back().first;
    const int64_t span = values.front().first - lowest;
    if (span >= static_cast<int64_t>(kMaxPoints))
        return SparseSum(values, n, work);
    Dist die{static_cast<uint64_t>(lowest), Probabilities(static_cast<size_t>(span + 1), 0.0)};
    for (const auto& [v, p] : values)
        die.p[static_cast<size_t>(v - lowest)] += p;
    Cells cells;
    AddInto(cells, ConvolutionPower(die, n, work), 1.0);
    return cells;
}

namespace {

// Where a threshold value x of a die splits its values: the probability
// above x, at it and below it, the last two also as shares of "not above",
// each summed from its own end so that none loses what the others hold.
struct Split {
    double above = 0, at = 0, below = 0;
    double atShare = 0, belowShare = 0;  // of at + below

    static Split At(const Held<std::pair<int64_t, double>>& values, size_t t)
    {
        Split split;
        for (size_t j = 0; j < t; ++j)
            split.above += values[j].second;
        split.at = values[t].second;
        for (size_t j = values.size(); j-- > t + 1;)
            split.below += values[j].second;
        split.atShare = split.at / (split.at + split.below);
        split.belowShare = split.below / (split.at + split.below);
        return split;
    }
    // log P(a of n dice above x).
    double LogAbove(uint64_t n, uint64_t a) const
    {
        return PortableMath::LogBinomial(static_cast<double>(n), static_cast<double>(a), above, at + below);
    }
    // log P(b of n dice not above x show x, the rest less).
    double LogAtX(uint64_t n, uint64_t b) const
    {
        return PortableMath::LogBinomial(static_cast<double>(n), static_cast<double>(b), atShare, belowShare);
    }
};

// The counts b of `others` dice at x (the rest below) worth adding up: the
// binomial terms past these are below e^-800 (Bernstein's inequality).
std::pair<uint64_t, uint64_t> Significant(uint64_t others, double at, double below)
{
    const double n = static_cast<double>(others), mean = n * at, variance = n * at * below;
    const double reach = 267 + std::sqrt(267.0 * 267.0 + 1600 * variance) + 1;
    const double first = std::floor(mean - reach), last = std::ceil(mean + reach);
    return {first <= 0 ? 0 : static_cast<uint64_t>(first), last >= n ? others : static_cast<uint64_t>(last)};
}

// A sum of terms given by their logarithms, scaled by the largest so far.
struct LogSum {
    double largest = -INFINITY, scaled = 0;
    void Add(double logTerm)
    {
        if (logTerm > largest) {
            scaled = scaled * PortableMath::Exp(largest - logTerm) + 1;
            largest = logTerm;
        } else if (logTerm != -INFINITY) {
            scaled += PortableMath::Exp(logTerm - largest);
        }
    }
    double Log() const { return std::isfinite(largest) ? largest + PortableMath::Log(scaled) : -INFINITY; }
};

// log P(at least `least` of `others` dice show x, the rest less), for every
// `least` from 0 to `most`, x and less in the shares of `split`: the
// binomial terms (each to within 1e-15 of itself, and together 1) summed
// from the top down, or below the mean taken from 1.
// -infinity where there is no way, or none worth counting.
std::vector<double> LogAtLeastAtX(uint64_t others, uint64_t most, const Split& split, const Work& work)
{
    std::vector<double> logs(static_cast<size_t>(most + 1), -INFINITY);
    const auto [first, last] = Significant(others, split.atShare, split.belowShare);
    const auto logTermAt = [&](uint64_t b) { return split.LogAtX(others, b); };
    if (static_cast<double>(most) <= static_cast<double>(others) * split.atShare) {
        // At most the mean: 1 less the terms below `least`, which are few
        // (keep 1 of 4,294,967,295 dice goes through none of the rest).
        double below = 0;
        for (uint64_t least = 0; least <= most; ++least) {
            if (least > first) {
                if ((least & 0xFFFF) == 0)
                    work.Check();
                below += PortableMath::Exp(logTermAt(least - 1));
            }
            logs[static_cast<size_t>(least)] = PortableMath::Log(std::max(0.0, 1 - below));
        }
        return logs;
    }
    LogSum sum;
    for (uint64_t b = last + 1; b-- > first;) {
        if ((b & 0xFFFF) == 0)
            work.Check();
        sum.Add(logTermAt(b));
        if (b <= most)
            logs[static_cast<size_t>(b)] = sum.Log();
    }
    // Below the terms worth counting the sum no longer grows.
    const double all = sum.Log();
    for (uint64_t least = std::min(first, most + 1); least-- > 0;)
        logs[static_cast<size_t>(least)] = all;
    return logs;
}

// LogAtLeastAtX(others, least, split, work)[least] alone, without the
// counts below `least`: keeping 500 of 999 dice asks for one count at each
// of 3,000 thresholds. The terms fall away from the largest (the binomial
// has one peak, and the sum stops short of it): that one is computed, the
// others step from it by the ratio of neighbours, b/(n - b + 1) times the
// shares' ratio, until they no longer add to the sum.
double LogAtLeastOneAtX(uint64_t others, uint64_t least, const Split& split, const Work& work)
{
    const auto [first, last] = Significant(others, split.atShare, split.belowShare);
    const bool belowMean = static_cast<double>(least) <= static_cast<double>(others) * split.atShare;
    if (belowMean ? least <= first : least > last)
        return belowMean ? 0.0 : -INFINITY;
    // Below the mean, 1 less the terms under `least`, the largest the last;
    // above it, the terms from `least` up, the largest the first.
    const uint64_t top = belowMean ? least - 1 : std::max(first, least);
    const double n = static_cast<double>(others), shares = split.atShare / split.belowShare;
    double term = 1, scaled = 0;  // each term over the largest
    for (uint64_t b = top;; belowMean ? --b : ++b) {
        if ((b & 0xFFFF) == 0)
            work.Check();
        scaled += term;
        if (belowMean ? b == first : b == last)
            break;
        const double bb = static_cast<double>(b);
        term *= belowMean ? bb / ((n - bb + 1) * shares) : (n - bb) * shares / (bb + 1);
        if (term < 0x1p-60 * scaled)
            break;
    }
    const double logSum = split.LogAtX(others, top) + PortableMath::Log(scaled);
    return belowMean ? PortableMath::Log(std::max(0.0, 1 - PortableMath::Exp(logSum))) : logSum;
}

// Weights below e^this leave out less than 1e-22 each.
constexpr double kLogNegligibleWeight = -50.6;

// Goes through the ways the k-th highest of n dice of `values` (highest
// first) can fall: each value x and count a < k of the dice above it, with
// the sum of those a dice and log P(a of n above x); `visit(x, a, sumAbove,
// logHead, split)` adds the rest. Ways of no weight are left out.
template <class Visit>
void ThroughThresholds(const Held<std::pair<int64_t, double>>& values, uint64_t n, uint64_t k, const Work& work,
                       Visit visit)
{
    for (size_t t = 0; t < values.size(); ++t) {
        const Split split = Split::At(values, t);
        const Dist upper = Above(values, t, split.above);
        Dist sumAbove = Dist::Point(0);  // the sum of a dice above x
        for (uint64_t a = 0; a < k && a <= n; ++a) {
            work.Check();
            if (a > 0) {
                if (t == 0)
                    break;
                sumAbove = Convolve(sumAbove, upper, work);
            }
            const double logHead = split.LogAbove(n, a);
            if (logHead >= kLogNegligibleWeight)
                visit(values[t].first, a, sumAbove, logHead, split);
        }
    }
}

// Keep highest: the sum of the k highest of n dice of `values` (highest
// first) and k zeros, and of one more die that shows `fixed` where given.
// With the k-th highest value x, a dice above it and the rest at or below
// it, the sum is the a dice above plus (k - a) times x; a fixed die adds
// what it has over x (it is kept, and x is not).
uint64_t OverX(const Fixed& fixed, int64_t x) { return fixed && *fixed > x ? static_cast<uint64_t>(*fixed - x) : 0; }

}  // namespace

Cells OddsWork::KeepOf(const Held<std::pair<int64_t, double>>& values, uint64_t n, uint64_t k, const Work& work,
                       const Fixed& fixed)
{
    Cells cells;
    if (k == 0) {
        cells.emplace_back(0, 1.0);
        return cells;
    }
    // Fewer dice than are kept: all of them, and the fixed one over a zero.
    if (n == 0 || k > n || (k == n && !fixed)) {
        cells = KeepEvery(values, n, work);
        for (auto& [total, p] : cells)
            total += OverX(fixed, 0);
        return cells;
    }
    const double r = static_cast<double>(values.size());
    // Each k-th highest value and count above it goes once through the
    // counts of dice at it that are worth adding up (Significant).
    const double counts = std::min(static_cast<double>(n), 40 * std::sqrt(static_cast<double>(n)) + 600);
    if (r * r * static_cast<double>(k) * static_cast<double>(k) > 4e9 ||
        r * static_cast<double>(std::min(k, n)) * counts > 2e9)
        throw TooLarge{
            AMBREL_TEXT("Odds", "it keeps too many dice of too many values to compute within the time allowed")};
    ThroughThresholds(values, n, k, work,
                      [&](int64_t x, uint64_t a, const Dist& sumAbove, double logHead, const Split& split) {
                          // At least k - a of the other n - a show x, the rest less.
                          const double logWeight = logHead + LogAtLeastOneAtX(n - a, k - a, split, work);
                          if (logWeight > kLogUnderflow)
                              AddInto(cells, Shifted(sumAbove, static_cast<uint64_t>(x) * (k - a) + OverX(fixed, x)),
                                      PortableMath::Exp(logWeight));
                      });
    return cells;
}

namespace OddsWork {

// Keep highest of plain dice.
Cells KeepMode(const CAmbrelSet& set, const DieLaw& law, const Work& work)
{
    const uint64_t n = static_cast<uint32_t>(set.m_nRollCount), k = static_cast<uint32_t>(set.m_nKeepCount);
    // Nothing kept, or nothing thrown: a certain 0, whatever the dice.
    if (n == 0 || k == 0)
        return Cells{{0, 1.0}};
    return KeepOf(KeptValues(law.Faces()), n, k, work);
}

}  // namespace OddsWork

namespace {

// The sum of g dice of `values`, for g = 0 to `most`.
std::vector<Dist> SumsOf(const Held<std::pair<int64_t, double>>& values, uint64_t most, const Work& work)
{
    Dist die{static_cast<uint64_t>(values.back().first), {}};
    die.p.assign(static_cast<size_t>(values.front().first - values.back().first + 1), 0.0);
    for (const auto& [v, p] : values)
        die.p[static_cast<size_t>(v - values.back().first)] += p;
    std::vector<Dist> sums{Dist::Point(0)};
    for (uint64_t g = 1; g <= most; ++g)
        sums.push_back(values.size() == 1 ? Dist::Point(die.base * g) : Convolve(sums.back(), die, work));
    return sums;
}

// The chance of `faces` together, each face's chance becoming its share of it.
double ShareOf(Held<Face>& faces)
{
    double share = 0;
    for (const Face& f : faces)
        share += f.probability;
    for (Face& f : faces)
        f.probability /= share;
    return share;
}

}  // namespace

std::vector<double> OddsWork::HighDiceChances(uint64_t n, double q, double notQ, double& omitted, const Work& work)
{
    std::vector<double> chance;
    const double mode = static_cast<double>(n - 1) * q / notQ;
    double followed = 0;  // where the terms cannot be bounded, their sum's shortfall
    for (uint64_t g = 0;; ++g) {
        if ((g & 0xFFF) == 0)
            work.Check();
        const double all = static_cast<double>(n + g);
        const double logP = PortableMath::LogBinomial(all, static_cast<double>(g), q, notQ) +
            PortableMath::Log(static_cast<double>(n) / all);
        chance.push_back(PortableMath::Exp(logP));
        followed += chance.back();
        if (static_cast<double>(g) > mode && logP < kLogNegligibleWeight)
            break;
    }
    const uint64_t most = chance.size() - 1;
    // Past the mode each term is at most `ratio` times the one before: what
    // is left out is below a geometric series (their sum's rounding is not).
    const double ratio = q * static_cast<double>(n + most) / static_cast<double>(most + 1);
    omitted = ratio < 1 ? chance.back() * ratio / (1 - ratio) : std::max(0.0, 1 - followed);
    return chance;
}

namespace OddsWork {

// Every die starts a chain that ends at its first die below the threshold,
// so a roll throws n dice below it (the "low" values) and G at or above it
// (the "high" ones), G negative binomial. As every high value is at least
// every low one, the k highest are the k highest high dice when G >= k,
// else all G and the k - G highest low dice.
Cells KeepChains(Held<Face> high, Held<Face> low, uint64_t n, uint64_t k, const Fixed& fixed, double& omitted,
                 const Work& work)
{
    Cells cells;
    // Each share summed on its own, so that a small one keeps its digits.
    const double q = ShareOf(high), notQ = ShareOf(low);
    const Held<std::pair<int64_t, double>> highs = KeptValues(high), lows = KeptValues(low);

    const std::vector<double> chance = HighDiceChances(n, q, notQ, omitted, work);
    const uint64_t most = chance.size() - 1;  // the most high dice followed
    const auto chanceOf = [&](uint64_t g) { return chance[static_cast<size_t>(g)]; };

    // G >= k: the k highest high dice.
    if (most >= k) {
        double atLeastK = 0;
        for (uint64_t g = k; g <= most; ++g)
            atLeastK += chanceOf(g);
        if (highs.size() == 1) {
            cells.emplace_back(static_cast<uint64_t>(highs[0].first) * k + OverX(fixed, highs[0].first), atLeastK);
        } else {
            for (uint64_t g = k; g <= most; ++g)
                for (const auto& [sum, p] : KeepOf(highs, g, k, work, fixed))
                    cells.emplace_back(sum, p * chanceOf(g));
        }
    }
    // G < k: all G high dice and the k - G highest low ones.
    const uint64_t fewer = std::min(most, k - 1);  // the most high dice with G < k
    const std::vector<Dist> highSums = SumsOf(highs, fewer, work);
    // G + n < k: every die kept, with zeros.
    const Cells lowSum = KeepEvery(lows, n, work);
    for (uint64_t g = 0; g <= fewer && g + n < k; ++g)
        for (const auto& [lowTotal, p] : lowSum)
            AddInto(cells, Shifted(highSums[static_cast<size_t>(g)], lowTotal + OverX(fixed, 0)), p * chanceOf(g));
    // Else, with the (k - G)-th highest low value x and a low dice above it,
    // the sum is the G high dice, the a low ones above x and (k - G - a) x.
    ThroughThresholds(
        lows, n, k, work, [&](int64_t x, uint64_t a, const Dist& sumAbove, double logHead, const Split& split) {
            // At least k - g - a of the other n - a low dice show x, the rest less.
            const std::vector<double> logRest = LogAtLeastAtX(n - a, std::min(k - a, n - a), split, work);
            // The high dice and the x's, over every g, as one distribution.
            Cells parts;
            for (uint64_t g = 0; g <= fewer && g + a < k; ++g) {
                const uint64_t least = k - a - g;
                if (least > n - a || chanceOf(g) == 0)
                    continue;
                const double logWeight = logHead + logRest[static_cast<size_t>(least)] + PortableMath::Log(chanceOf(g));
                if (logWeight < kLogNegligibleWeight)
                    continue;
                AddInto(parts,
                        Shifted(highSums[static_cast<size_t>(g)], static_cast<uint64_t>(x) * least + OverX(fixed, x)),
                        PortableMath::Exp(logWeight));
            }
            if (parts.empty())
                return;
            const auto [first, last] = std::minmax_element(parts.begin(), parts.end());
            Dist mixed{first->first, Probabilities(static_cast<size_t>(last->first - first->first + 1), 0.0)};
            for (const auto& [sum, p] : parts)
                mixed.p[static_cast<size_t>(sum - mixed.base)] += p;
            AddInto(cells, Convolve(sumAbove, mixed, work), 1.0);
        });
    return cells;
}

}  // namespace OddsWork

namespace {

// Keep highest where a high rule earns dice (KeepChains), for a classic
// set's die: where the limit of extra dice is all but sure, the dice and
// the limit's. `others` are the dice the roll throws besides the fixed one.
Cells KeepExploding(const DieLaw& law, const RollRules& rules, uint64_t n, uint64_t others, uint64_t k,
                    const Fixed& fixed, double& omitted, const Work& work)
{
    Cells cells;
    if (n == 0 || k == 0) {
        cells.emplace_back(k == 0 ? 0 : OverX(fixed, 0), 1.0);
        return cells;
    }
    Held<Face> high, low;
    for (const Face& f : law.Faces())
        (rules.Later(f.value) ? high : low).push_back(f);
    if (high.empty())
        return KeepOf(KeptValues(law.Faces()), n, k, work, fixed);
    const std::vector<Dist> byEarning = ByEarning(law, rules);
    // The limit reached but for a chance below 1e-18: the dice and the
    // limit's, whatever they show.
    if (low.empty() || LimitAlmostSure(byEarning, others))
        return KeepOf(KeptValues(law.Faces()), others + kMaxExtraDice, k, work, fixed);
    if (LimitReachable(byEarning, n))
        throw TooLarge{kLimitSometimes};
    return KeepChains(high, low, n, k, fixed, omitted, work);
}

}  // namespace

namespace OddsWork {

// Keep highest under the doubles rule, whose dice earn from faces between
// those that do not. Where the limit is all but sure, the set's dice and the
// limit's; else, keeping one, the highest of n chains: a chain's highest
// die is at most x with the chance c that solves c = a0 + a1 c + a2 c^2, a_e
// the chance that a die counts at most x and earns e dice, and the roll's
// with c^n. Other keeps are refused.
Cells KeepUnderDoubles(const CAmbrelSet& set, const DieLaw& law, const RollRules& rules, const Work& work)
{
    const uint64_t n = static_cast<uint32_t>(set.m_nRollCount);
    const uint64_t k = static_cast<uint32_t>(set.m_nKeepCount);
    const std::vector<Dist> byEarning = ByEarning(law, rules);
    if (!rules.low && LimitAlmostSure(byEarning, n))
        return KeepOf(KeptValues(law.Faces()), n + kMaxExtraDice, k, work);
    if (rules.low || k != 1)
        throw TooLarge{AMBREL_TEXT("Odds", "Ambrel does not compute keeping the highest dice under the doubles rule")};
    if (LimitReachable(byEarning, n))
        throw TooLarge{kLimitSometimes};
    std::map<int64_t, std::array<double, 3>> byValue;  // what a die counts for, by the dice it earns
    for (const Face& f : law.Faces())
        byValue[std::max<int64_t>(f.value, 0)][static_cast<size_t>(rules.Later(f.value))] += f.probability;
    Cells cells;
    double a[3] = {0, 0, 0}, below = 0;
    size_t left = byValue.size();
    for (const auto& [x, earning] : byValue) {
        for (size_t e = 0; e < 3; ++e)
            a[e] += earning[e];
        // The smaller root, written so that no digits cancel.
        const double b = 1 - a[1];
        const double chain = 2 * a[0] / (b + std::sqrt(std::max(0.0, b * b - 4 * a[2] * a[0])));
        // Every chain ends (the limit is out of reach): at most the top
        // value is certain, whatever the roots' rounding says.
        const double atMost = --left == 0 ? 1.0
            : chain <= 0                  ? 0.0
                                          : PortableMath::Exp(static_cast<double>(n) * PortableMath::Log(chain));
        cells.emplace_back(static_cast<uint64_t>(x), std::max(0.0, atMost - below));
        below = atMost;
    }
    return cells;
}

// Keep highest with open-ended rules: the high rule's chains, and under
// the low rule the first die's one more. By the first die's value v: the
// roll keeps from v and from the chains the other dice and v's earned dice
// start.
Cells KeepOpenEnded(const CAmbrelSet& set, const DieLaw& law, const RollRules& rules, double& omitted, const Work& work)
{
    const uint64_t n = static_cast<uint32_t>(set.m_nRollCount);
    const uint64_t k = static_cast<uint32_t>(set.m_nKeepCount);
    if (!rules.low || n == 0)
        return KeepExploding(law, rules, n, n, k, std::nullopt, omitted, work);
    // First dice alike (the same kept value, as many chains) are one.
    std::map<std::pair<int64_t, uint64_t>, double> firsts;
    for (const Face& f : law.Faces()) {
        const uint64_t chains = n - 1 + static_cast<uint64_t>(rules.Later(f.value)) + (rules.Lowers(f.value) ? 1 : 0);
        firsts[{std::max<int64_t>(f.value, 0), chains}] += f.probability;
    }
    Cells cells;
    omitted = 0;
    for (const auto& [first, p] : firsts) {
        double left = 0;
        for (const auto& [total, q] : KeepExploding(law, rules, first.second, n - 1, k, first.first, left, work))
            cells.emplace_back(total, p * q);
        omitted += p * left;
    }
    return cells;
}

}  // namespace OddsWork
