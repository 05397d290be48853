// The exact distribution of a roll set's total.
//
// Sums. The total of n dice is the n-th power of the die's distribution
// under convolution, so it is the inverse transform of the n-th power of the
// die's discrete Fourier transform. A transform of length m sums modulo m:
// totals m apart land on the same point. The window is therefore chosen to
// hold every total but a tail that Hoeffding's inequality puts below 1e-20
// (P(|S - n mu| >= t) <= 2 exp(-2 t^2 / (n span^2))), and the far tails that
// wrap into it are below the 1e-12 every probability must meet.
//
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
//
// Keep highest. Conditioned on the k-th highest value x, with a dice above
// it: the total is (the sum of a dice drawn from the values above x) plus
// (k - a) x, and the probability of "a above, at least k - a at x, the rest
// below" is a product of binomials, summed in logarithms.
//
// Products, die by die over the 2^32 possible totals. Totals are counted
// modulo 2^32 throughout, as the engine's 32-bit arithmetic does.

#include "model/odds/Odds.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdio>
#include <map>
#include <numeric>
#include <unordered_map>

#include "model/AmbrelSet.h"
#include "model/RollRules.h"
#include "model/SideKind.h"
#include "model/odds/PortableMath.h"
#include "model/odds/Estimate.h"
#include "model/odds/OddsWork.h"
#include "model/odds/TotalRange.h"
#include "framework/Translatable.h"

namespace OddsWork {
size_t& HeldBytes()
{
    thread_local size_t held = 0;
    return held;
}
}  // namespace OddsWork

using namespace OddsWork;

namespace {

// Cuts values of no weight from both ends, within kTrimmed all together, and
// the tiny negative values that rounding leaves.
void Trim(Dist& d)
{
    for (double& v : d.p)
        if (v < 0)
            v = 0;
    size_t first = 0, last = d.p.size();
    double cut = 0;
    while (first + 1 < last && cut + d.p[first] <= kTrimmed / 2)
        cut += d.p[first++];
    cut = 0;
    while (last - 1 > first && cut + d.p[last - 1] <= kTrimmed / 2)
        cut += d.p[--last];
    if (first > 0 || last < d.p.size()) {
        d.p = Probabilities(d.p.begin() + static_cast<std::ptrdiff_t>(first),
                            d.p.begin() + static_cast<std::ptrdiff_t>(last));
        d.base += first;
    }
}

void Fft(Transform& a, bool inverse, const Work& work)
{
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    // Twiddles computed once and directly, not by repeated multiplication,
    // to keep them exact; a stage of length L takes every (n / L)-th.
    Transform w(n / 2);
    for (size_t k = 0; k < n / 2; ++k)
        w[k] = inverse ? PortableMath::UnitRoot(k, n) : std::conj(PortableMath::UnitRoot(k, n));
    for (size_t length = 2; length <= n; length <<= 1) {
        // A stage of a large transform takes a while: stop or give up between them.
        work.Check();
        const size_t stride = n / length;
        for (size_t i = 0; i < n; i += length)
            for (size_t k = 0; k < length / 2; ++k) {
                const Complex u = a[i + k], v = PortableMath::Multiply(a[i + k + length / 2], w[k * stride]);
                a[i + k] = u + v;
                a[i + k + length / 2] = u - v;
            }
    }
    if (inverse)
        for (Complex& x : a)
            x /= static_cast<double>(n);
}

size_t PowerOfTwoAtLeast(size_t n)
{
    size_t m = 1;
    while (m < n)
        m <<= 1;
    return m;
}

}  // namespace

Dist OddsWork::Convolve(const Dist& a, const Dist& b, const Work& work)
{
    work.Check();
    if (a.p.empty() || b.p.empty())
        return {a.base + b.base, {}};
    const size_t length = a.p.size() + b.p.size() - 1;
    if (length > kMaxPoints)
        throw TooLarge{AMBREL_TEXT("Odds", "its totals spread over more values than Ambrel can hold")};
    Dist r{a.base + b.base, Probabilities(length, 0.0)};
    if (std::min(a.p.size(), b.p.size()) <= 64 || a.p.size() * b.p.size() <= 200000) {
        for (size_t i = 0; i < a.p.size(); ++i) {
            const double x = a.p[i];
            if (x == 0)
                continue;
            for (size_t j = 0; j < b.p.size(); ++j)
                r.p[i + j] += x * b.p[j];
        }
    } else {
        const size_t m = PowerOfTwoAtLeast(length);
        Transform fa(m), fb(m);
        std::copy(a.p.begin(), a.p.end(), fa.begin());
        std::copy(b.p.begin(), b.p.end(), fb.begin());
        Fft(fa, false, work);
        Fft(fb, false, work);
        for (size_t i = 0; i < m; ++i)
            fa[i] = PortableMath::Multiply(fa[i], fb[i]);
        Fft(fa, true, work);
        // Below this a value is the transform's rounding, not a probability.
        const double noise = kTransformNoise * a.Mass() * b.Mass();
        for (size_t i = 0; i < length; ++i)
            r.p[i] = fa[i].real() < noise ? 0.0 : fa[i].real();
    }
    Trim(r);
    return r;
}

namespace {

// The sum of `n` independent copies of `die` (whose mass may be below 1),
// as the n-th power of its transform over a window centred on the mean that
// holds everything but a tail that Hoeffding's bound puts below 1e-20.
Dist Power(const Dist& given, uint64_t n, const Work& work)
{
    if (n == 0)
        return Dist::Point(0);
    Dist die = given;
    Trim(die);
    // A die of one value (dF + 4: every face +1) is a constant: its sum is
    // certain, which a transform would blur by its rounding.
    if (die.p.size() == 1)
        return {die.base * n, {PortableMath::Power(die.p[0], n)}};
    if (n <= 4) {
        Dist sum = die;
        for (uint64_t i = 1; i < n; ++i)
            sum = Convolve(sum, die, work);
        return sum;
    }
    const double mass = die.Mass();
    if (mass <= 0)
        return {die.base * n, {}};
    double mean = 0, square = 0;
    for (size_t i = 0; i < die.p.size(); ++i) {
        mean += static_cast<double>(i) * die.p[i] / mass;
        square += static_cast<double>(i) * static_cast<double>(i) * die.p[i] / mass;
    }
    const double variance = std::max(0.0, square - mean * mean);
    const double span = static_cast<double>(die.p.size() - 1);
    const double full = static_cast<double>(n) * span + 1;
    const double reach = std::min(kReachSigmas * std::sqrt(static_cast<double>(n) * variance),
                                  span * std::sqrt(static_cast<double>(n) * kHoeffdingFactor));
    const double window = std::min(full, 2 * (reach + span) + 1);
    if (window > static_cast<double>(kMaxPoints))
        throw TooLarge{AMBREL_TEXT("Odds", "its totals spread over more values than Ambrel can hold")};
    const size_t m = PowerOfTwoAtLeast(static_cast<size_t>(window));
    // The window starts at 0 when it holds every total, else centred on the mean.
    const int64_t start =
        full <= static_cast<double>(m) ? 0 : std::llround(static_cast<double>(n) * mean) - static_cast<int64_t>(m / 2);
    Transform f(m);
    std::copy(die.p.begin(), die.p.end(), f.begin());
    Fft(f, false, work);
    work.Check();
    // Far from the mean's frequency the power vanishes: skip it there.
    const double exponent = static_cast<double>(n);
    for (size_t i = 0; i < f.size(); ++i) {
        if ((i & 0xFFFF) == 0)
            work.Check();
        Complex& z = f[i];
        const double magnitude = std::sqrt(z.real() * z.real() + z.imag() * z.imag());
        z = magnitude == 0 || exponent * PortableMath::Log(magnitude) < kLogUnderflow ? Complex(0)
                                                                                      : PortableMath::Power(z, n);
    }
    Fft(f, true, work);
    work.Check();
    // When the window holds every total, the values past them are only rounding.
    const size_t kept = full <= static_cast<double>(m) ? static_cast<size_t>(full) : m;
    Dist r{die.base * n + static_cast<uint64_t>(start), Probabilities(kept)};
    const int64_t size = static_cast<int64_t>(m);
    const double noise = kTransformNoise * PortableMath::Power(mass, n);
    for (int64_t k = 0; k < static_cast<int64_t>(kept); ++k) {
        const double v = f[static_cast<size_t>(((start + k) % size + size) % size)].real();
        r.p[static_cast<size_t>(k)] = v < noise ? 0.0 : v;
    }
    Trim(r);
    return r;
}

Dist Shifted(Dist d, uint64_t by)
{
    d.base += by;
    return d;
}

// -X: the dice subtracted after the low rule.
Dist Negated(const Dist& d)
{
    Dist r{0 - (d.base + d.p.size() - 1), Probabilities(d.p.rbegin(), d.p.rend())};
    return r;
}

}  // namespace

// Sums sets of weighted distributions into one list of totals (modulo 2^64,
// in no order and possibly repeated).
void OddsWork::AddInto(Cells& into, const Dist& d, double weight)
{
    for (size_t i = 0; i < d.p.size(); ++i)
        if (d.p[i] != 0)
            into.emplace_back(d.base + i, d.p[i] * weight);
}

namespace {

class DieLaw {
public:
    explicit DieLaw(const RollRules& rules) : m_rules(rules) {}

    uint32_t Sides() const { return m_rules.sides; }
    bool Fudge() const { return m_rules.fudge; }
    // Value of face `face` (1-based).
    int32_t Value(uint32_t face) const { return m_rules.Value(face); }

    // Every face, when there are not too many of them.
    Held<Face> Faces() const
    {
        if (m_rules.sides > kMaxPoints)
            throw TooLarge{AMBREL_TEXT("Odds", "its dice have more sides than Ambrel can go through one by one")};
        Held<Face> faces;
        faces.reserve(m_rules.sides);
        const double each = 1.0 / static_cast<double>(m_rules.sides);
        for (uint32_t face = 1; face <= m_rules.sides; ++face)
            faces.push_back({Value(face), each});
        return faces;
    }

    // The die's value as a distribution over consecutive totals (modulo 2^32).
    Dist AsDist() const
    {
        if (m_rules.fudge) {
            // -1 counted as 2^32 - 1, so that sums of bases never pass 2^64.
            // Each band's share as one division: six sixths added up fall
            // short of 1, and a certain total must stay certain. Only the
            // faces that land on 0 to 4 with the constant are below +1:
            // counted one by one, however many sides a file gives the die.
            double faces[3] = {0, 0, 0};
            for (uint32_t landed = 0; landed < 5; ++landed) {
                const uint32_t face = landed - m_rules.eachDieConstant;
                if (face >= 1 && face <= m_rules.sides)
                    faces[Value(face) + 1] += 1;
            }
            const double sides = static_cast<double>(m_rules.sides);
            faces[2] = sides - faces[0] - faces[1];
            return {static_cast<uint64_t>(static_cast<uint32_t>(-1)),
                    {faces[0] / sides, faces[1] / sides, faces[2] / sides}};
        }
        if (m_rules.sides > kMaxPoints)
            throw TooLarge{AMBREL_TEXT("Odds", "its dice have more sides than Ambrel can hold totals for")};
        // Faces 1..s plus the constant, consecutive modulo 2^32.
        return {static_cast<uint64_t>(static_cast<uint32_t>(1 + m_rules.eachDieConstant)),
                Probabilities(m_rules.sides, 1.0 / static_cast<double>(m_rules.sides))};
    }

private:
    const RollRules& m_rules;
};

// The die's value split by how many dice it earns (0, 1 or 2), for any die
// after the first, as distributions over consecutive totals.
std::vector<Dist> ByEarning(const DieLaw& law, const RollRules& rules)
{
    const Dist all = law.AsDist();
    std::vector<Dist> parts(3, Dist{all.base, Probabilities(all.p.size(), 0.0)});
    const Held<Face> faces = law.Faces();
    for (uint32_t face = 1; face <= law.Sides(); ++face) {
        const Face& f = faces[face - 1];
        const size_t slot = law.Fudge() ? static_cast<size_t>(f.value + 1) : face - 1;
        parts[static_cast<size_t>(rules.Later(f.value))].p[slot] += f.probability;
    }
    return parts;
}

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

// Why chains that reach the limit only sometimes are not computed.
constexpr const char* kLimitSometimes =
    AMBREL_TEXT("Odds", "its chains of open-ended rolls reach the limit of 10,000 extra dice only some of the time");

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

// The signed value of a total counted modulo 2^32.
int64_t Signed(uint64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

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
    return f;
}

Cells AddMode(const CAmbrelSet& set, const DieLaw& law, const RollRules& rules, double& omitted, const Work& work)
{
    const uint64_t count = static_cast<uint32_t>(set.m_nRollCount);
    Cells cells;
    if (count == 0) {
        cells.emplace_back(0, 1.0);
        return cells;
    }
    if (!!rules.EarnsNothing()) {
        AddInto(cells, Power(law.AsDist(), count, work), 1.0);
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
    for (uint32_t face = 1; face <= law.Sides(); ++face) {
        const Face& f = faces[face - 1];
        const bool lowers = rules.Lowers(f.value);
        const int earned = rules.Later(f.value) + (lowers ? 1 : 0);
        const size_t slot = law.Fudge() ? static_cast<size_t>(f.value + 1) : face - 1;
        firsts[static_cast<size_t>(earned * 2 + (lowers ? 1 : 0))].values.p[slot] += f.probability;
    }

    // Every die earns, or so many dice earn that the limit is reached but
    // for a chance below 1e-18: the roll throws the set's dice and the limit's.
    const bool certain = later[0].Mass() == 0 || LimitAlmostSure(later, count - 1);
    if (certain) {
        const Dist rest = Power(value, count - 1 + kMaxExtraDice, work);
        for (const First& first : firsts) {
            if (first.values.Mass() == 0)
                continue;
            const Dist all = Convolve(first.values, first.subtracts ? Negated(rest) : rest, work);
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
        const Dist rest = Power(subtree, chains, work);
        const Dist all = Convolve(first.values, first.subtracts ? Negated(rest) : rest, work);
        AddInto(cells, all, 1.0);
        // What the chains leave out: all but the mass of every one of them complete.
        kept += first.values.Mass() * PortableMath::Power(1 - leftOut, chains);
    }
    omitted = std::max(0.0, 1 - kept);
    return cells;
}

// The distinct values a kept die of `faces` counts for, highest first, with
// their probabilities: a die below 0 is never kept over the zeros, so it
// counts as 0.
}  // namespace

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
    AddInto(cells, Power(die, n, work), 1.0);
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

namespace {

// Keep highest of plain dice.
Cells KeepMode(const CAmbrelSet& set, const DieLaw& law, const Work& work)
{
    const uint64_t n = static_cast<uint32_t>(set.m_nRollCount), k = static_cast<uint32_t>(set.m_nKeepCount);
    // Nothing kept, or nothing thrown: a certain 0, whatever the dice.
    if (n == 0 || k == 0)
        return Cells{{0, 1.0}};
    return KeepOf(KeptValues(law.Faces()), n, k, work);
}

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

// The chance that n chains throw g dice at or above the threshold, G
// negative binomial: P(G = g) = C(n - 1 + g, g) q^g (1 - q)^n
// = n / (n + g) * C(n + g, g) q^g (1 - q)^n, up to where the tail is
// nothing; what is left out goes in `omitted`.
std::vector<double> HighDiceChances(uint64_t n, double q, double notQ, double& omitted, const Work& work)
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

// Keep highest where a high rule earns dice: each die at or above the
// threshold earns one more. Every die starts a chain that ends at its first
// die below the threshold, so a roll throws n dice below it (the "low"
// values) and G at or above it (the "high" ones), G negative binomial. As
// every high value is at least every low one, the k highest are the k
// highest high dice when G >= k, else all G and the k - G highest low dice.
// A die that shows `fixed` (the first, under the low rule) may join them;
// `others` are the dice the roll throws besides it and the limit's.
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
    for (const auto& [x, earning] : byValue) {
        for (size_t e = 0; e < 3; ++e)
            a[e] += earning[e];
        // The smaller root, written so that no digits cancel.
        const double b = 1 - a[1];
        const double chain = 2 * a[0] / (b + std::sqrt(std::max(0.0, b * b - 4 * a[2] * a[0])));
        const double atMost = chain <= 0 ? 0 : PortableMath::Exp(static_cast<double>(n) * PortableMath::Log(chain));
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

// Why a set's odds are not given, in the user's language.
std::string CannotBeComputed(const char* reason)
{
    return Translatable::Translated("Odds", AMBREL_TEXT("Odds", "The odds of this set cannot be computed exactly: %1."),
                                    {Translatable::Translated("Odds", reason)});
}

// Mean and standard deviation of an add roll without rules, where its totals
// cannot leave 32 bits.
void ClosedForms(const CAmbrelSet& set, Odds& odds)
{
    if (set.HasFormula())
        return;
    const RollRules rules(set);
    if (rules.combine != Combine::Add || !rules.Plain())
        return;
    const double s = rules.sides;
    const double n = static_cast<uint32_t>(set.m_nRollCount);
    const double each = static_cast<int32_t>(rules.eachDieConstant);
    const double total = static_cast<int32_t>(rules.totalConstant);
    const double lowest = n * (1 + each) + total, highest = n * (s + each) + total;
    if (lowest < INT32_MIN || highest > INT32_MAX)
        return;
    odds.mean = n * ((s + 1) / 2 + each) + total;
    odds.sd = std::sqrt(n * (s * s - 1) / 12);
}

// The chance of each word of the set's bands, from its totals' odds.
void WordsOf(const CAmbrelSet& set, Odds& odds)
{
    const Formula& formula = set.m_formula;
    for (const TotalBand& band : formula.bands)
        if (std::none_of(odds.words.begin(), odds.words.end(), [&](const auto& w) { return w.first == band.word; }))
            odds.words.emplace_back(band.word, 0.0);
    for (const auto& [total, p] : odds.outcomes) {
        const int32_t word = formula.WordOf(total);
        for (auto& [w, chance] : odds.words)
            if (w == word)
                chance += p;
    }
}

// The mean, deviation, range and median of computed outcomes.
void Summarise(const CAmbrelSet& set, Odds& odds)
{
    const auto& outcomes = odds.outcomes;
    double mass = 0;
    for (const auto& o : outcomes)
        mass += o.second;
    // Sums taken about a total near the middle keep the rounding of large
    // totals out of the mean (1,000,000 d100 has a mean of 50500000, not
    // 50500000.0001); a closed form, where there is one, is exact.
    const double pivot = outcomes[outcomes.size() / 2].first;
    double offset = 0;
    for (const auto& [total, p] : outcomes)
        offset += p * (total - pivot);
    double mean = pivot + offset / mass;
    double squares = 0;
    for (const auto& [total, p] : outcomes)
        squares += p * (total - mean) * (total - mean);
    odds.sd = std::sqrt(squares / mass);
    Odds closed;
    ClosedForms(set, closed);
    if (closed.mean && closed.sd) {
        mean = *closed.mean;
        odds.sd = *closed.sd;
    }
    odds.mean = mean;
    odds.minimum = outcomes.front().first;
    odds.maximum = outcomes.back().first;
    if (const auto reachable = ReachableTotals(set)) {
        odds.minimum = std::min(odds.minimum, reachable->first);
        odds.maximum = std::max(odds.maximum, reachable->second);
    }
    // A tie at exactly one half (d12: 1-6 against 7-12) goes to the lower
    // total, whatever the last bits of the sums say.
    double below = 0;
    odds.median = outcomes.back().first;
    for (const auto& [total, p] : outcomes) {
        below += p;
        if (below >= mass / 2 * (1 - 1e-9)) {
            odds.median = total;
            break;
        }
    }
}

}  // namespace

Cells OddsWork::ClassicCells(const CAmbrelSet& set, const Work& work, double& omitted)
{
    const RollRules rules(set);
    const DieLaw law(rules);
    Cells cells;
    switch (rules.combine) {
    case Combine::KeepHighest:
        if (rules.EarnsNothing() || static_cast<uint32_t>(set.m_nRollCount) == 0)
            cells = KeepMode(set, law, work);
        else if (!rules.doubles)
            cells = KeepOpenEnded(set, law, rules, omitted, work);
        else
            cells = KeepUnderDoubles(set, law, rules, work);
        break;
    case Combine::Add:
        try {
            cells = AddMode(set, law, rules, omitted, work);
        } catch (const TooLarge& large) {
            // Totals that wrap past 2^32 may still be few: die by die,
            // if that is within bounds, else the first reason holds.
            try {
                cells = DieByDie(set, law, rules, omitted, work);
            } catch (const TooLarge&) {
                throw large;
            }
        }
        break;
    case Combine::Multiply:
        if (rules.EarnsNothing() || static_cast<uint32_t>(set.m_nRollCount) == 0)
            cells = MultiplyDice(static_cast<uint32_t>(set.m_nRollCount), law, work);
        else
            cells = DieByDie(set, law, rules, omitted, work);
        break;
    case Combine::None:
        cells.emplace_back(0, 1.0);  // the dice do not count
        break;
    }
    return cells;
}

std::vector<double> Odds::AtLeast() const
{
    std::vector<double> result(outcomes.size());
    double sum = 0;
    for (size_t i = outcomes.size(); i-- > 0;) {
        sum += outcomes[i].second;
        result[i] = std::min(1.0, sum);
    }
    return result;
}

std::vector<double> Odds::AtMost() const
{
    std::vector<double> result(outcomes.size());
    double sum = 0;
    for (size_t i = 0; i < outcomes.size(); ++i) {
        sum += outcomes[i].second;
        result[i] = std::min(1.0, sum);
    }
    return result;
}

double Odds::MeanMargin() const
{
    return meanFromRolls && sd && rolls > 0 ? kZ95 * *sd / std::sqrt(static_cast<double>(rolls)) : 0.0;
}

double Odds::Margin(double p) const
{
    if (!estimated || rolls == 0)
        return 0.0;
    const double n = static_cast<double>(rolls), z2 = kZ95 * kZ95;
    return kZ95 / (1 + z2 / n) * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
}

Odds ComputeOdds(const CAmbrelSet& set, const std::atomic<bool>* stop, std::optional<uint32_t> estimateSeed)
{
    Odds odds;
    odds.wraps = TotalsCanWrap(set);
    const Work work(stop);
    const RollRules rules(set);
    try {
        double omitted = 0;
        Cells cells = set.HasFormula() ? FormulaCells(set, work, omitted) : ClassicCells(set, work, omitted);
        const uint32_t constant = set.HasFormula() ? 0 : rules.totalConstant;
        // Totals as Roll returns them: 32 bits, the constant on the total added.
        for (auto& [value, p] : cells)
            value = static_cast<uint32_t>(static_cast<int32_t>(static_cast<uint32_t>(value) + constant)) ^
                0x80000000u;  // sorts as the signed total does
        std::sort(cells.begin(), cells.end());
        for (const auto& [value, p] : cells) {
            const auto total = static_cast<int32_t>(static_cast<uint32_t>(value ^ 0x80000000u));
            if (!odds.outcomes.empty() && odds.outcomes.back().first == total)
                odds.outcomes.back().second += p;
            else
                odds.outcomes.emplace_back(total, p);
        }
        std::erase_if(odds.outcomes, [](const auto& o) { return o.second <= 0; });
        odds.exact = true;
        odds.omitted = omitted;
    } catch (const TooLarge& tooLarge) {
        odds.why = CannotBeComputed(tooLarge.why);
    } catch (const Stopped&) {
        odds.why = Translatable::Translated("Odds", AMBREL_TEXT("Odds", "Stopped."));
        return odds;
    } catch (const std::bad_alloc&) {
        odds.why = CannotBeComputed(AMBREL_TEXT("Odds", "it needs more memory than there is"));
    }
    if (!odds.exact) {
        // Never no answer: rolls of the engine estimate what cannot be computed.
        odds.outcomes.clear();
        ClosedForms(set, odds);
        EstimateOdds(set, odds, stop, estimateSeed);
        if (stop && stop->load(std::memory_order_relaxed))
            odds.why = Translatable::Translated("Odds", AMBREL_TEXT("Odds", "Stopped."));
    }
    if (odds.outcomes.empty())
        return odds;
    Summarise(set, odds);
    WordsOf(set, odds);
    if (odds.exact && !set.m_formula.diceWords.empty()) {
        try {
            const auto dice = FormulaDiceWords(set, work);
            odds.words.insert(odds.words.end(), dice.begin(), dice.end());
        } catch (const TooLarge&) {
            // the words of dice too many to follow are left unsaid
        } catch (const Stopped&) {
        }
    }
    if (odds.estimated) {
        // The totals the rolls showed: those they did not may still come up.
        odds.minimum = odds.outcomes.front().first;
        odds.maximum = odds.outcomes.back().first;
        Odds closed;
        ClosedForms(set, closed);
        odds.meanFromRolls = !closed.mean;
    }
    return odds;
}

Odds::Shown Odds::ShownOutcomes(double leftOutAtMost) const
{
    Shown shown;
    if (outcomes.empty())
        return shown;
    shown.last = outcomes.size() - 1;
    // Each tail gives up to half of what may be left out.
    double low = 0, high = 0;
    while (shown.first < shown.last && low + outcomes[shown.first].second < leftOutAtMost / 2)
        low += outcomes[shown.first++].second;
    while (shown.last > shown.first && high + outcomes[shown.last].second < leftOutAtMost / 2)
        high += outcomes[shown.last--].second;
    shown.probabilityLeftOut = low + high;
    // The totals past the outcomes' ends count too: their tails were too
    // small to keep at all.
    shown.leftOut = static_cast<int64_t>(shown.first) + static_cast<int64_t>(outcomes.size() - 1 - shown.last) +
        (int64_t{outcomes.front().first} - minimum) + (int64_t{maximum} - outcomes.back().first);
    return shown;
}

std::string FormatPercent(double probability)
{
    const double percent = 100 * probability;
    char text[48];
    if (percent >= 0.00005 || percent <= 0) {
        std::snprintf(text, sizeof text, "%.4f%%", percent);
        return text;
    }
    // printf rounds the same everywhere: "3.1e-09" is written "3.1e-9%".
    std::snprintf(text, sizeof text, "%.1e", percent);
    std::string written = text;
    if (const size_t zero = written.find("e-0"); zero != std::string::npos)
        written.erase(zero + 2, 1);
    return written + "%";
}

std::string FormatDecimal(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string shown = text;
    while (shown.back() == '0')
        shown.pop_back();
    if (shown.back() == '.')
        shown.pop_back();
    return shown == "-0" ? "0" : shown;
}
