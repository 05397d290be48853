#pragma once

#include <complex>
#include <cstdint>

// The few functions the odds need beyond + - * / and sqrt, written out in
// those operations alone so that they give the same bits on every processor
// and C library. The C library's own may not: glibc picks other versions of
// exp and log on x86-64 CPUs that have fused multiply-add, and ARM's differ
// again, in the last bit, which an odds table printed in full would show.
// Each is within a unit or two in the last place of the true value.
namespace PortableMath {

// e^x; 0 below about -745, infinity above about 709.78.
double Exp(double x);
// The natural logarithm; -infinity at 0, NaN below it.
double Log(double x);
// The logarithm of the gamma function, for x >= 1 (log (x - 1)! for whole x).
double LogGamma(double x);
// log(C(n, x) p^x q^(n - x)), where q = 1 - p is given as precisely as it is
// known: a binomial probability to within a few units of 1e-15 relative,
// however large n is (the logarithms of the factorials alone would lose
// 1e-11 to rounding at n = 10,000). -infinity where it is 0.
double LogBinomial(double n, double x, double p, double q);
// e^(2 pi i k / n) for 0 <= k < n / 2: the FFT's twiddles (of the inverse
// transform; conj() gives the forward one's).
std::complex<double> UnitRoot(uint64_t k, uint64_t n);

// The product of complex numbers, written out: the compiler's own calls a
// library routine that may fuse its multiply-adds on one processor and not
// on another.
inline std::complex<double> Multiply(std::complex<double> a, std::complex<double> b)
{
    return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}
inline double Multiply(double a, double b) { return a * b; }

// base^n by repeated squaring: only multiplications, for a double or a complex.
template <typename T> T Power(T base, uint64_t n)
{
    T result(1);
    while (n > 0) {
        if (n & 1)
            result = Multiply(result, base);
        n >>= 1;
        if (n > 0)
            base = Multiply(base, base);
    }
    return result;
}

}  // namespace PortableMath
