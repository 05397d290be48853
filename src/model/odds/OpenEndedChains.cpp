// Open-ended chains. A die earns 0, 1 or 2 dice with probabilities P0, P1
// and P2 (split by the values that earn them), and each earned die does the
// same: a branching process. The total of one die and everything it earns,
// F, satisfies F = P0 + P1 F + P2 F^2 (products as convolutions). At each
// frequency of the transform that is a quadratic in one complex number, so
// the fixed point costs a few operations per frequency; where the window for
// it would be too large it is iterated in the totals instead. Chains are
// followed until less than 1e-15 of the probability is left out; a set whose
// chains could reach the 10,000-extra-dice limit is refused, which a Chernoff
// bound on "the first n dice earn n - chains" decides.

#include <algorithm>
#include <cmath>
#include <complex>
#include <optional>
#include <vector>

#include "model/AmbrelSet.h"
#include "model/RollRules.h"
#include "model/odds/OddsWork.h"
#include "model/odds/PortableMath.h"

using namespace OddsWork;

namespace OddsWork {

// The die's value split by how many dice it earns (0, 1 or 2), for any die
// after the first, as distributions over consecutive totals.
std::vector<Dist> ByEarning(const DieLaw& law, const RollRules& rules)
{
    const Dist all = law.AsDist();
    std::vector<Dist> parts(3, Dist{all.base, Probabilities(all.p.size(), 0.0)});
    for (const Face& f : law.Faces())
        parts[static_cast<size_t>(rules.Later(f.value))].p[SlotOf(all, f.value)] += f.probability;
    return parts;
}

}  // namespace OddsWork

namespace {

// Which tail of the dice earned a Chernoff bound is on.
enum class Tail { AtLeast, AtMost };

// The logarithm of Chernoff's bound on "`dice` dice earn at least (or at
// most) `count` dice together", each earning e dice with probability q[e].
double LogChernoff(const double q[3], double dice, double count, Tail tail = Tail::AtLeast)
{
    const double sign = tail == Tail::AtLeast ? 1 : -1;
    double best = 0;
    for (double theta = 0.001; theta < 20; theta *= 1.25) {
        const double t = sign * theta;
        const double moment = q[0] + q[1] * PortableMath::Exp(t) + q[2] * PortableMath::Exp(2 * t);
        best = std::min(best, dice * PortableMath::Log(moment) - t * count);
    }
    return best;
}

// The probability that one die earns 0, 1 or 2 dice.
void EarningOdds(const std::vector<Dist>& byEarning, double q[3])
{
    for (int e = 0; e < 3; ++e)
        q[e] = byEarning[static_cast<size_t>(e)].Mass();
}

}  // namespace

namespace OddsWork {

// Whether the chains could reach the limit of extra dice: reaching it needs
// the first roots + limit dice to earn the limit (less the first die's few).
bool LimitReachable(const std::vector<Dist>& byEarning, uint64_t roots)
{
    double q[3];
    EarningOdds(byEarning, q);
    return LogChernoff(q, static_cast<double>(roots) + kMaxExtraDice, kMaxExtraDice - 3) >
        PortableMath::Log(kNegligible);
}

// Whether the limit of extra dice is reached but for a chance below 1e-18.
// Then a roll throws the set's dice and the limit's, whatever they show.
// The `others` dice after the first, and the dice they earn, fall short of
// it only by running out at some die j of theirs (others <= j < others +
// limit) whose first j have earned j - others: no more likely than the
// first a earning at most b - others, over blocks of j from a to b.
bool LimitAlmostSure(const std::vector<Dist>& byEarning, uint64_t others)
{
    double q[3];
    EarningOdds(byEarning, q);
    const double logNegligible = PortableMath::Log(kNegligible);
    if (LogChernoff(q, static_cast<double>(others), kMaxExtraDice - 1, Tail::AtMost) < logNegligible)
        return true;  // the first dice earn it by themselves
    constexpr uint64_t kBlock = 100;
    double shortfall = 0;
    for (uint64_t a = others; a < others + kMaxExtraDice; a += kBlock) {
        const uint64_t b = std::min(a + kBlock, others + kMaxExtraDice) - 1;
        shortfall +=
            PortableMath::Exp(LogChernoff(q, static_cast<double>(a), static_cast<double>(b - others), Tail::AtMost));
        if (shortfall >= kNegligible)
            return false;
    }
    return true;
}

}  // namespace OddsWork

namespace {

// The signed value of a total counted modulo 2^32.
int64_t Signed(uint64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

// A chain's rounds stop where they no longer shrink what they leave out,
// which is rounding; dice that earn one nearly every time (d100 Hi2) shrink
// it so slowly that they stop there too with most of the chains left out.
// More than rounding left out is not an answer.
void RefuseChainsNotFollowed(double leftOut)
{
    constexpr double kMostRounding = 1e-9;
    if (leftOut > kMostRounding)
        throw TooLarge{AMBREL_TEXT("Odds", "its chains of open-ended rolls are too long to follow")};
}

// The same as Subtree, in the transform: with F = P0 + P1 F + P2 F^2 at
// every frequency, the fixed point costs a few operations per frequency
// and one transform back. It needs a window that holds a subtree's totals
// up to the size that Chernoff's bound puts beyond 1e-18; nothing when
// that window would be too large.
std::optional<Dist> SubtreeByTransform(const std::vector<Dist>& byEarning, uint64_t chains, double& omitted,
                                       const Work& work)
{
    double q[3];
    EarningOdds(byEarning, q);
    // Dice in one subtree: more than L needs the first L - 1 to earn L - 1.
    uint64_t dice = 2;
    for (;; ++dice) {
        if (LogChernoff(q, static_cast<double>(dice - 1), static_cast<double>(dice - 1)) <
            PortableMath::Log(kNegligible))
            break;
        if (dice > kMostChainDice)
            return std::nullopt;
    }
    const Dist& all = byEarning[0];
    const int64_t lowest = Signed(all.base);
    const int64_t highest = lowest + static_cast<int64_t>(all.p.size()) - 1;
    if (highest > INT32_MAX)
        return std::nullopt;  // the die's own values wrap: keep to the plain way
    const int64_t d = static_cast<int64_t>(dice);
    const int64_t low = std::min(lowest, d * lowest), high = std::max(highest, d * highest);
    if (high - low + 1 > static_cast<int64_t>(kMaxPoints))
        return std::nullopt;
    const size_t m = PowerOfTwoAtLeast(static_cast<size_t>(high - low + 1));
    const int64_t size = static_cast<int64_t>(m);
    std::vector<Transform> parts(3, Transform(m));
    for (size_t e = 0; e < 3; ++e) {
        for (size_t i = 0; i < byEarning[e].p.size(); ++i)
            parts[e][static_cast<size_t>(((lowest + static_cast<int64_t>(i)) % size + size) % size)] +=
                byEarning[e].p[i];
        Fft(parts[e], false, work);
    }
    work.Check();
    const double target = kOmitTarget / 4 / static_cast<double>(std::max<uint64_t>(chains, 1));
    Transform f = parts[0];
    double left = 1 - f[0].real();
    for (int round = 0; round < kMostRounds && left >= target; ++round) {
        for (size_t t = 0; t < m; ++t)
            f[t] = parts[0][t] + PortableMath::Multiply(parts[1][t], f[t]) +
                PortableMath::Multiply(PortableMath::Multiply(parts[2][t], f[t]), f[t]);
        const double before = left;
        left = 1 - f[0].real();
        if (round > 2 && left > before * kStillShrinking)
            break;
        if (round % 64 == 0)
            work.Check();
    }
    omitted = std::max(0.0, left);
    RefuseChainsNotFollowed(omitted);
    Fft(f, true, work);
    Dist r{static_cast<uint64_t>(low), Probabilities(static_cast<size_t>(high - low + 1))};
    for (int64_t i = 0; i <= high - low; ++i) {
        const double v = f[static_cast<size_t>(((low + i) % size + size) % size)].real();
        r.p[static_cast<size_t>(i)] = v < kTransformNoise ? 0.0 : v;
    }
    Trim(r);
    return r;
}

// The total of one die after the first and every die it earns, and theirs.
Dist Subtree(const std::vector<Dist>& byEarning, uint64_t chains, double& omitted, const Work& work)
{
    // Each of the chains may leave out its share of the target.
    const double target = kOmitTarget / 4 / static_cast<double>(std::max<uint64_t>(chains, 1));
    Dist f = byEarning[0];
    for (int round = 0; round < 20000; ++round) {
        work.Check();
        Dist next = byEarning[0];
        Dist power = f;
        for (size_t e = 1; e < byEarning.size(); ++e) {
            if (byEarning[e].Mass() > 0) {
                const Dist part = Convolve(byEarning[e], power, work);
                Dist sum{std::min(next.base, part.base), {}};
                Cells cells;
                AddInto(cells, next, 1.0);
                AddInto(cells, part, 1.0);
                uint64_t high = sum.base;
                for (const auto& [v, p] : cells)
                    high = std::max(high, v);
                sum.p.assign(high - sum.base + 1, 0.0);
                for (const auto& [v, p] : cells)
                    sum.p[v - sum.base] += p;
                next = std::move(sum);
            }
            if (e + 1 < byEarning.size())
                power = Convolve(power, f, work);
        }
        const double before = 1 - f.Mass();
        f = std::move(next);
        // Done when what is left out is below the target, or when it no
        // longer shrinks: rounding is all that is left.
        const double left = 1 - f.Mass();
        if (left < target || (round > 2 && left > before * kStillShrinking))
            break;
    }
    omitted = std::max(0.0, 1 - f.Mass());
    RefuseChainsNotFollowed(omitted);
    return f;
}

}  // namespace

namespace OddsWork {

Cells AddMode(const CAmbrelSet& set, const DieLaw& law, const RollRules& rules, double& omitted, const Work& work)
{
    const uint64_t count = static_cast<uint32_t>(set.m_nRollCount);
    Cells cells;
    if (count == 0) {
        cells.emplace_back(0, 1.0);
        return cells;
    }
    if (!!rules.EarnsNothing()) {
        AddInto(cells, ConvolutionPower(law.AsDist(), count, work), 1.0);
        return cells;
    }
    const std::vector<Dist> later = ByEarning(law, rules);
    const Held<Face> faces = law.Faces();
    const Dist value = law.AsDist();
    // The first die: its value, the dice it earns (the low rule's among them)
    // and whether the dice after it are subtracted.
    struct First {
        Dist values;
        int earned;
        bool subtracts;
    };
    std::vector<First> firsts;
    for (int earned = 0; earned <= 3; ++earned)
        for (bool subtracts : {false, true})
            firsts.push_back({Dist{value.base, Probabilities(value.p.size(), 0.0)}, earned, subtracts});
    for (const Face& f : faces) {
        const bool lowers = rules.Lowers(f.value);
        const int earned = rules.Later(f.value) + (lowers ? 1 : 0);
        firsts[static_cast<size_t>(earned * 2 + (lowers ? 1 : 0))].values.p[SlotOf(value, f.value)] += f.probability;
    }

    // Every die earns, or so many dice earn that the limit is reached but
    // for a chance below 1e-18: the roll throws the set's dice and the limit's.
    const bool certain = later[0].Mass() == 0 || LimitAlmostSure(later, count - 1);
    if (certain) {
        const Dist rest = ConvolutionPower(value, count - 1 + kMaxExtraDice, work);
        for (const First& first : firsts) {
            if (first.values.Mass() == 0)
                continue;
            const Dist all = Convolve(first.values, first.subtracts ? NegatedTotals(rest) : rest, work);
            AddInto(cells, all, 1.0);
        }
        return cells;
    }
    // The dice after the first start chains, and so do the up to three the first earns.
    const uint64_t mostChains = count + 2;
    if (LimitReachable(later, mostChains))
        throw TooLarge{kLimitSometimes};
    double leftOut = 0;
    std::optional<Dist> quick = SubtreeByTransform(later, mostChains, leftOut, work);
    const Dist subtree = quick ? std::move(*quick) : Subtree(later, mostChains, leftOut, work);
    double kept = 0;
    for (const First& first : firsts) {
        if (first.values.Mass() == 0)
            continue;
        const uint64_t chains = count - 1 + static_cast<uint64_t>(first.earned);
        const Dist rest = ConvolutionPower(subtree, chains, work);
        const Dist all = Convolve(first.values, first.subtracts ? NegatedTotals(rest) : rest, work);
        AddInto(cells, all, 1.0);
        // What the chains leave out: all but the mass of every one of them complete.
        kept += first.values.Mass() * PortableMath::Power(1 - leftOut, chains);
    }
    omitted = std::max(0.0, 1 - kept);
    return cells;
}

}  // namespace OddsWork
