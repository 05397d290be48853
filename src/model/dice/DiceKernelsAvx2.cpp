#include <immintrin.h>

#include "model/dice/DiceKernels.h"

// The AVX2 kernels: eight dice to a register. The same steps as the AVX-512
// ones, with the masks spelled out. The file is compiled for AVX2
// (src/CMakeLists.txt); the CPU is asked before they run.

namespace DiceKernels {
namespace {

struct Avx2 {
    using Vector = __m256i;
    static constexpr size_t kLanes = 8;

    static Vector Broadcast(uint32_t x) { return _mm256_set1_epi32(static_cast<int>(x)); }
    static Vector Zero() { return _mm256_setzero_si256(); }
    static Vector Add(Vector a, Vector b) { return _mm256_add_epi32(a, b); }
    static Vector And(Vector a, Vector b) { return _mm256_and_si256(a, b); }
    static Vector ShiftRight(Vector a, int n) { return _mm256_srli_epi32(a, n); }
    static Vector ShiftRightWords(Vector a, int n) { return _mm256_srli_epi16(a, n); }

    static uint32_t Sum(Vector a)
    {
        __m128i x = _mm_add_epi32(_mm256_castsi256_si128(a), _mm256_extracti128_si256(a, 1));
        x = _mm_add_epi32(x, _mm_shuffle_epi32(x, 0x4E));
        x = _mm_add_epi32(x, _mm_shuffle_epi32(x, 0xB1));
        return static_cast<uint32_t>(_mm_cvtsi128_si32(x));
    }

    static void SumFour(const Vector (&v)[4], uint32_t (&out)[4]);

    // All ones in the lanes of the dice that are left.
    static Vector Lanes(size_t left)
    {
        const Vector index = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        const int n = left >= kLanes ? static_cast<int>(kLanes) : static_cast<int>(left);
        return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), index);
    }
    static void Store(int32_t* out, Vector v, size_t left) { _mm256_maskstore_epi32(out, Lanes(left), v); }

    static Vector Draw(Vector start, size_t k, size_t d)
    {
        const Vector mul = _mm256_loadu_si256(reinterpret_cast<const Vector*>(&kJump.dieMul[k][d]));
        const Vector add = _mm256_loadu_si256(reinterpret_cast<const Vector*>(&kJump.dieAdd[k][d]));
        return _mm256_add_epi32(_mm256_mullo_epi32(start, mul), add);
    }

    // The 32 random bits of dice d .. d + 7 of the block from `start`.
    static Vector Bits(Vector start, size_t d)
    {
        const Vector s1 = Draw(start, 0, d), s2 = Draw(start, 1, d);
        const Vector s3 = Draw(start, 2, d), s4 = Draw(start, 3, d);
        // The top halves of draws 1 and 3 side by side, shifted left by one
        // within their 16-bit halves, then the same of draws 2 and 4 masked
        // to the 15 bits a draw has.
        const Vector odd = _mm256_blend_epi16(_mm256_srli_epi32(s1, 16), s3, 0xAA);
        const Vector even = _mm256_blend_epi16(_mm256_srli_epi32(s2, 16), s4, 0xAA);
        return _mm256_xor_si256(_mm256_slli_epi16(odd, 1), _mm256_and_si256(even, Broadcast(0x7FFF7FFF)));
    }

    explicit Avx2(uint32_t sideCount) : sides(Broadcast(sideCount)) {}

    // Face - 1 of each die: the high 32 bits of bits * sides.
    Vector Faces(Vector start, size_t d) const { return FacesOf(Bits(start, d)); }
    Vector FacesOf(Vector bits) const
    {
        const Vector even = _mm256_srli_epi64(_mm256_mul_epu32(bits, sides), 32);
        const Vector odd = _mm256_mul_epu32(_mm256_srli_epi64(bits, 32), sides);
        return _mm256_blend_epi32(even, odd, 0xAA);
    }

    Vector AddFaces(Vector sum, Vector start, size_t d, size_t left) const
    {
        return Add(sum, And(Faces(start, d), Lanes(left)));
    }
    Vector AddBits(Vector sum, Vector bits) const { return Add(sum, FacesOf(bits)); }
    static uint32_t SumFaces(Vector sum) { return Sum(sum); }

    // The lanes whose face - 1 - low, as unsigned, is at most `span`: a bit each.
    static uint32_t InRange(Vector faces, Vector low, Vector span)
    {
        const Vector sign = Broadcast(0x80000000u);
        const Vector above =
            _mm256_cmpgt_epi32(_mm256_xor_si256(_mm256_sub_epi32(faces, low), sign), _mm256_xor_si256(span, sign));
        return ~static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(above))) & 0xFFu;
    }
    // The lanes whose random bits are below `from`, as unsigned: a bit each.
    static uint32_t BelowOne(Vector bits, Vector from)
    {
        const Vector sign = Broadcast(0x80000000u);
        const Vector below = _mm256_cmpgt_epi32(_mm256_xor_si256(from, sign), _mm256_xor_si256(bits, sign));
        return static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(below)));
    }
    static uint64_t Below(const Vector (&bits)[8], Vector from)
    {
        uint64_t all = 0;
        for (size_t r = 0; r < 8; ++r)
            all |= static_cast<uint64_t>(BelowOne(bits[r], from)) << (r * kLanes);
        return all;
    }
    static Vector Clamp(Vector v, Vector least, Vector most)
    {
        return _mm256_min_epi32(_mm256_max_epi32(v, least), most);
    }
    // Adds the lanes of `v` whose bits (the low eight) are set.
    static Vector MaskedAdd(Vector sum, Vector v, uint64_t bits)
    {
        const Vector lane = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
        const Vector on = _mm256_cmpeq_epi32(And(Broadcast(static_cast<uint32_t>(bits & 0xFF)), lane), lane);
        return Add(sum, And(v, on));
    }

    // One shifted to the face's field; a shift of 32 or more gives zero,
    // which keeps each face to its own register.
    Vector Dice(Vector start, size_t d) const { return Faces(start, d); }
    static constexpr unsigned kRoundsPerSpread = 15;
    Vector Ones(Vector faces, size_t left, bool high) const
    {
        Vector shift = _mm256_slli_epi32(faces, 2);
        if (high)
            shift = _mm256_sub_epi32(shift, Broadcast(32));
        return And(_mm256_sllv_epi32(Broadcast(1), shift), Lanes(left));
    }

    Vector sides;
};

}  // namespace
}  // namespace DiceKernels

#include "model/dice/DiceVectorLoops.h"

namespace DiceKernels {
namespace {

void Avx2::SumFour(const Vector (&v)[4], uint32_t (&out)[4]) { SumFourHalves<Avx2>(v, out); }

}  // namespace
}  // namespace DiceKernels

namespace DiceKernels {

Kernels Avx2Kernels() { return {FillWith<Avx2>, SumWith<Avx2>, CountWith<Avx2>, CountEqualLoop, RerollWith<Avx2>}; }

}  // namespace DiceKernels
