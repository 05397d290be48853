// The odds' own exp, log, log-gamma, twiddles and powers: close to the C
// library's, and the same bits wherever they run (these tests run on ARM too).

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>

#include "model/odds/PortableMath.h"

namespace {

using namespace PortableMath;

// How many units in the last place `value` is from `exact`.
double UlpsFrom(double value, long double exact)
{
    // The spacing comes from the exact value rounded to double, measured upwards: for 1.0 it is
    // 2^-52, so 1 + 2^-51 counts as two units away.
    const double nearest = static_cast<double>(exact);
    const double ulp = std::nextafter(std::fabs(nearest), INFINITY) - std::fabs(nearest);
    return static_cast<double>(std::fabs(static_cast<long double>(value) - exact) / ulp);
}

TEST(PortableMath, WithinTwoUnitsInTheLastPlace)
{
    // A fixed seed makes the engine's sequence repeat from run to run.
    std::mt19937_64 random(2026);
    // The exponents run almost as far as a double's exp stays above zero and finite; counts up to
    // 21 take n from 25 to about 1.3e9.
    std::uniform_real_distribution<double> exponents(-745, 709), magnitudes(-700, 700), counts(0, 21);
    for (int i = 0; i < 50000; ++i) {
        const double x = exponents(random);
        ASSERT_LE(UlpsFrom(Exp(x), std::exp(static_cast<long double>(x))), 2.0) << "Exp " << x;
        const double y = std::exp(magnitudes(random));
        ASSERT_LE(UlpsFrom(Log(y), std::log(static_cast<long double>(y))), 2.0) << "Log " << y;
        // Whole numbers, as the binomial coefficients use it.
        const double n = 24 + std::floor(std::exp(counts(random)));
        ASSERT_LE(UlpsFrom(LogGamma(n), std::lgamma(static_cast<long double>(n))), 4.0) << "LogGamma " << n;
    }
    // Stopping below n / 2 keeps angles under half a turn. The step is 1 for the small sizes, so
    // they are checked at every k; for 2^22 it is 839, about 2500 roots.
    for (uint64_t n : {uint64_t{2}, uint64_t{8}, uint64_t{12}, uint64_t{1024}, uint64_t{1} << 22})
        for (uint64_t k = 0; k < n / 2; k += 1 + n / 5000) {
            const long double angle = 2 * 3.14159265358979323846264338327950288L * k / n;
            const std::complex<double> root = UnitRoot(k, n);
            // An absolute bound, since a cosine near a quarter turn is close to zero, where units
            // in the last place become tiny.
            ASSERT_NEAR(root.real(), static_cast<double>(std::cos(angle)), 2.3e-16) << k << "/" << n;
            ASSERT_NEAR(root.imag(), static_cast<double>(std::sin(angle)), 2.3e-16) << k << "/" << n;
        }
}

TEST(PortableMath, EndsAndExactValues)
{
    // Just past both ends: e^-746 is less than half the smallest double above zero, and e^710
    // exceeds the largest.
    EXPECT_EQ(Exp(-746), 0.0);
    EXPECT_EQ(Exp(710), INFINITY);
    EXPECT_EQ(Exp(0), 1.0);
    EXPECT_EQ(Log(1), 0.0);
    EXPECT_EQ(Log(0), -INFINITY);
    EXPECT_TRUE(std::isnan(Log(-1)));
    EXPECT_EQ(LogGamma(1), 0.0) << "log 0!";
    EXPECT_EQ(LogGamma(2), 0.0) << "log 1!";
    EXPECT_EQ(UnitRoot(0, 16), std::complex<double>(1, 0));
    // Quarter turns must come out exact, with no rounding residue in the zero part.
    EXPECT_EQ(UnitRoot(4, 16), std::complex<double>(0, 1));
    EXPECT_EQ(Power(0.5, 10), 1.0 / 1024);
    EXPECT_EQ(Power(std::complex<double>(0, 1), 3), std::complex<double>(0, -1));
    EXPECT_EQ(Power(0.25, 0), 1.0);
}

// Bits as written on x86-64: an odds table printed in full depends on them.
TEST(PortableMath, TheSameBitsOnEveryProcessor)
{
    struct Case {
        const char* what;
        double value;
        uint64_t bits;
    };
    const std::complex<double> root = UnitRoot(12345, 1 << 20);
    // 0.6 + 0.8i has length 1, so even this large a power neither overflows nor fades to zero.
    const std::complex<double> power = Power(std::complex<double>(0.6, 0.8), 1000003);
    const Case cases[] = {
        {"Exp(0.5)", Exp(0.5), 0x3ffa61298e1e069c},
        {"Exp(-700.5)", Exp(-700.5), 0x00c4ff475c68ca02},
        {"Exp(88.7)", Exp(88.7), 0x47ef4705bbffae5c},
        {"Log(0.7)", Log(0.7), 0xbfd6d3c324e13f50},
        {"Log(12345.678)", Log(12345.678), 0x4022d79559791e31},
        {"Log(1e-300)", Log(1e-300), 0xc085963447f87fb5},
        {"LogGamma(1000001)", LogGamma(1000001), 0x41687193cc4f1ea6},
        {"LogGamma(2^32)", LogGamma(4294967296.0), 0x42352e42fef00e0e},
        {"UnitRoot(12345, 2^20).real", root.real(), 0x3fefe998dc5aa61a},
        {"UnitRoot(12345, 2^20).imag", root.imag(), 0x3fb2eb733d6dbe3b},
        {"(0.6 + 0.8i)^1000003 real", power.real(), 0x3fedb919e6bc1462},
        {"(0.6 + 0.8i)^1000003 imag", power.imag(), 0x3fd7b5be0fad4bb8},
    };
    // EXPECT rather than ASSERT, so one run lists every value that differs.
    for (const Case& c : cases)
        EXPECT_EQ(std::bit_cast<uint64_t>(c.value), c.bits) << c.what;
}

}  // namespace
