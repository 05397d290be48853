#include "model/odds/PortableMath.h"

#include <cmath>

// The methods are the classic ones of Sun's freely distributable fdlibm:
// reduce the argument exactly, then a short minimax polynomial. Every step is
// one IEEE operation (the build forbids fusing them), so every processor
// rounds it alike.
namespace PortableMath {
namespace {

// ln 2 in two parts: the high part has enough trailing zero bits that k times
// it is exact for any exponent k of a double.
constexpr double kLn2Hi = 6.93147180369123816490e-01;
constexpr double kLn2Lo = 1.90821492927058770002e-10;
constexpr double kInvLn2 = 1.44269504088896338700e+00;
constexpr double kTwoPi = 6.28318530717958647693;

// sin and cos of |x| <= pi / 4.
double SinNear(double x)
{
    constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                     S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                     S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
    const double z = x * x;
    const double r = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
    return x + z * x * (S1 + z * r);
}

double CosNear(double x)
{
    constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03, C3 = 2.48015872894767294178e-05,
                     C4 = -2.75573143513906633035e-07, C5 = 2.08757232129817482790e-09,
                     C6 = -1.13596475577881948265e-11;
    const double z = x * x;
    const double r = z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
    const double half = 0.5 * z;
    const double w = 1.0 - half;
    return w + (((1.0 - w) - half) + z * r);
}

// e^(2 pi i num / den) for num / den in [0, 1/4]: within the first eighth of
// the circle directly, past it as the reflection of the rest of the quarter.
std::complex<double> QuarterRoot(uint64_t num, uint64_t den)
{
    if (8 * num <= den) {
        const double x = kTwoPi * (static_cast<double>(num) / static_cast<double>(den));
        return {CosNear(x), SinNear(x)};
    }
    const double x = kTwoPi * (static_cast<double>(den - 4 * num) / static_cast<double>(4 * den));
    return {SinNear(x), CosNear(x)};
}

}  // namespace

double Exp(double x)
{
    constexpr double P1 = 1.66666666666666019037e-01, P2 = -2.77777777770155933842e-03, P3 = 6.61375632143793436117e-05,
                     P4 = -1.65339022054652515390e-06, P5 = 4.13813679705723846039e-08;
    if (std::isnan(x))
        return x;
    if (x > 7.09782712893383973096e+02)
        return INFINITY;
    if (x < -7.45133219101941108420e+02)
        return 0.0;
    // x = k ln 2 + r with |r| <= ln 2 / 2, then e^x = 2^k e^r.
    const double scaled = x * kInvLn2;
    const int k = static_cast<int>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
    const double hi = x - k * kLn2Hi;
    const double lo = k * kLn2Lo;
    const double r = hi - lo;
    const double t = r * r;
    const double c = r - t * (P1 + t * (P2 + t * (P3 + t * (P4 + t * P5))));
    const double y = 1.0 - ((lo - (r * c) / (2.0 - c)) - hi);
    return std::ldexp(y, k);
}

double Log(double x)
{
    constexpr double Lg1 = 6.666666666666735130e-01, Lg2 = 3.999999999940941908e-01, Lg3 = 2.857142874366239149e-01,
                     Lg4 = 2.222219843214978396e-01, Lg5 = 1.818357216161805012e-01, Lg6 = 1.531383769920937332e-01,
                     Lg7 = 1.479819860511658591e-01;
    if (std::isnan(x) || x < 0)
        return NAN;
    if (x == 0)
        return -INFINITY;
    if (std::isinf(x))
        return x;
    // x = 2^k m with m in [sqrt(1/2), sqrt(2)), then log x = k ln 2 + log m.
    int k;
    double m = std::frexp(x, &k);
    if (m < 0.70710678118654752440) {
        m *= 2;
        --k;
    }
    const double f = m - 1.0;
    const double s = f / (2.0 + f);
    const double z = s * s;
    const double w = z * z;
    const double t1 = w * (Lg2 + w * (Lg4 + w * Lg6));
    const double t2 = z * (Lg1 + w * (Lg3 + w * (Lg5 + w * Lg7)));
    const double half = 0.5 * f * f;
    const double dk = static_cast<double>(k);
    return dk * kLn2Hi - ((half - (s * (half + t2 + t1) + dk * kLn2Lo)) - f);
}

double LogGamma(double x)
{
    // Up past 15 by Gamma(x + 1) = x Gamma(x), then Stirling's series, whose
    // first omitted term is below 1e-16 there.
    constexpr double kHalfLogTwoPi = 9.18938533204672741780e-01;
    // (x - 1)! itself is exact in a double up to 22!, and its logarithm
    // then as close as Log gives it: 0 for 0! and 1!.
    if (x <= 23 && x == std::floor(x)) {
        double factorial = 1;
        for (double i = 2; i < x; i += 1)
            factorial *= i;
        return Log(factorial);
    }
    double product = 1;
    while (x < 15) {
        product *= x;
        x += 1;
    }
    const double inv = 1 / x;
    const double inv2 = inv * inv;
    const double series =
        inv * (1.0 / 12 - inv2 * (1.0 / 360 - inv2 * (1.0 / 1260 - inv2 * (1.0 / 1680 - inv2 * (1.0 / 1188)))));
    return (x - 0.5) * Log(x) - x + kHalfLogTwoPi + series - Log(product);
}

namespace {

constexpr double kLogTwoPi = 1.83787706640934548356;

// log n! - log(sqrt(2 pi n) (n / e)^n), Stirling's error, for whole n >= 1:
// small, and so without the rounding of log n! itself, which is large.
double StirlingError(double n)
{
    constexpr double s0 = 1.0 / 12, s1 = 1.0 / 360, s2 = 1.0 / 1260, s3 = 1.0 / 1680, s4 = 1.0 / 1188;
    if (n <= 15) {
        // n! is exact in a double here; the difference loses a few units
        // of 1e-15 to rounding, which is all the answer needs.
        double factorial = 1;
        for (double i = 2; i <= n; i += 1)
            factorial *= i;
        return Log(factorial) - (n + 0.5) * Log(n) + n - 0.5 * kLogTwoPi;
    }
    const double nn = n * n;
    if (n > 500)
        return (s0 - s1 / nn) / n;
    if (n > 80)
        return (s0 - (s1 - s2 / nn) / nn) / n;
    if (n > 35)
        return (s0 - (s1 - (s2 - s3 / nn) / nn) / nn) / n;
    return (s0 - (s1 - (s2 - (s3 - s4 / nn) / nn) / nn) / nn) / n;
}

// x log(x / m) + m - x, without losing what is left where x is near m.
double Deviance(double x, double m)
{
    if (std::abs(x - m) < 0.1 * (x + m)) {
        double v = (x - m) / (x + m);
        double sum = (x - m) * v;
        double term = 2 * x * v;
        v = v * v;
        for (int j = 1; j < 1000; ++j) {
            term *= v;
            const double next = sum + term / (2 * j + 1);
            if (next == sum)
                return next;
            sum = next;
        }
        return sum;
    }
    return x * Log(x / m) + m - x;
}

}  // namespace

double LogBinomial(double n, double x, double p, double q)
{
    if (x < 0 || x > n)
        return -INFINITY;
    if (p == 0)
        return x == 0 ? 0.0 : -INFINITY;
    if (q == 0)
        return x == n ? 0.0 : -INFINITY;
    if (x == 0)
        return n == 0 ? 0.0 : p < 0.1 ? -Deviance(n, n * q) - n * p : n * Log(q);
    if (x == n)
        return q < 0.1 ? -Deviance(n, n * p) - n * q : n * Log(p);
    // Loader's saddle-point form: the large parts of the factorials cancel
    // before anything is rounded.
    const double lc =
        StirlingError(n) - StirlingError(x) - StirlingError(n - x) - Deviance(x, n * p) - Deviance(n - x, n * q);
    return lc - 0.5 * (kLogTwoPi + Log(x) + Log((n - x) / n));
}

std::complex<double> UnitRoot(uint64_t k, uint64_t n)
{
    // Past a quarter turn: e^(i (pi/2 + phi)) = i e^(i phi).
    if (4 * k <= n)
        return QuarterRoot(k, n);
    const std::complex<double> rest = QuarterRoot(4 * k - n, 4 * n);
    return {-rest.imag(), rest.real()};
}

}  // namespace PortableMath
