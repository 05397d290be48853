// Sums of dice by the discrete Fourier transform. The total of n dice is the
// n-th power of the die's distribution under convolution, so it is the
// inverse transform of the n-th power of the die's transform. A transform of
// length m sums modulo m: totals m apart land on the same point. The window
// is therefore chosen to hold every total but a tail that Hoeffding's
// inequality puts below 1e-20 (P(|S - n mu| >= t) <= 2 exp(-2 t^2 / (n
// span^2))), and the far tails that wrap into it are below the 1e-12 every
// probability must meet.

#include <algorithm>
#include <cmath>
#include <complex>
#include <numeric>

#include "model/odds/OddsWork.h"
#include "model/odds/PortableMath.h"

using namespace OddsWork;

namespace OddsWork {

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

}  // namespace OddsWork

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

namespace OddsWork {

// The sum of `n` independent copies of `die` (whose mass may be below 1),
// as the n-th power of its transform over a window centred on the mean that
// holds everything but a tail that Hoeffding's bound puts below 1e-20.
Dist ConvolutionPower(const Dist& given, uint64_t n, const Work& work)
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
Dist NegatedTotals(const Dist& d)
{
    Dist r{0 - (d.base + d.p.size() - 1), Probabilities(d.p.rbegin(), d.p.rend())};
    return r;
}

}  // namespace OddsWork

// Sums sets of weighted distributions into one list of totals (modulo 2^64,
// in no order and possibly repeated).
void OddsWork::AddInto(Cells& into, const Dist& d, double weight)
{
    for (size_t i = 0; i < d.p.size(); ++i)
        if (d.p[i] != 0)
            into.emplace_back(d.base + i, d.p[i] * weight);
}
