// The AVX-512 kernels: sixteen dice to a register. The file is compiled for
// AVX-512 F/BW/DQ/VL (src/CMakeLists.txt); the CPU is asked before they run.

#include <immintrin.h>

#include "model/dice/DiceKernels.h"

namespace DiceKernels {
namespace {

// By face - 1: one at the face's 4-bit field, or zero for the other register.
alignas(64) constexpr uint32_t kLowOnes[16] = {1u, 1u << 4, 1u << 8, 1u << 12, 1u << 16, 1u << 20, 1u << 24, 1u << 28};
alignas(64) constexpr uint32_t kHighOnes[16] = {0,  0,       0,       0,        0,        0,        0,        0,
                                                1u, 1u << 4, 1u << 8, 1u << 12, 1u << 16, 1u << 20, 1u << 24, 1u << 28};

struct Avx512 {
    using Vector = __m512i;
    static constexpr size_t kLanes = 16;

    static Vector Broadcast(uint32_t x) { return _mm512_set1_epi32(static_cast<int>(x)); }
    static Vector Zero() { return _mm512_setzero_si512(); }
    static Vector Add(Vector a, Vector b) { return _mm512_add_epi32(a, b); }
    static Vector And(Vector a, Vector b) { return _mm512_and_si512(a, b); }
    static Vector ShiftRight(Vector a, unsigned n) { return _mm512_srli_epi32(a, n); }
    static Vector ShiftRightWords(Vector a, unsigned n) { return _mm512_srli_epi16(a, n); }
    // Lanes added as unsigned: a sum past 2^31 wraps, as totals do, where
    // the compiler's _mm512_reduce_add_epi32 adds them as signed ints.
    static uint32_t Sum(Vector a)
    {
        const __m256i half = _mm256_add_epi32(_mm512_castsi512_si256(a), _mm512_extracti64x4_epi64(a, 1));
        __m128i x = _mm_add_epi32(_mm256_castsi256_si128(half), _mm256_extracti128_si256(half, 1));
        x = _mm_add_epi32(x, _mm_shuffle_epi32(x, 0x4E));
        x = _mm_add_epi32(x, _mm_shuffle_epi32(x, 0xB1));
        return static_cast<uint32_t>(_mm_cvtsi128_si32(x));
    }
    static void SumFour(const Vector (&v)[4], uint32_t (&out)[4]);

    static __mmask16 Lanes(size_t left)
    {
        return left >= kLanes ? __mmask16(0xFFFF) : static_cast<__mmask16>((1u << left) - 1);
    }
    // The first `left` of the eight 64-bit lanes.
    static __mmask8 Pairs(size_t left) { return left >= 8 ? __mmask8(0xFF) : static_cast<__mmask8>((1u << left) - 1); }
    static void Store(int32_t* out, Vector v, size_t left) { _mm512_mask_storeu_epi32(out, Lanes(left), v); }

    static Vector Draw(Vector start, size_t k, size_t d)
    {
        const Vector mul = _mm512_loadu_si512(&kJump.dieMul[k][d]);
        const Vector add = _mm512_loadu_si512(&kJump.dieAdd[k][d]);
        return _mm512_add_epi32(_mm512_mullo_epi32(start, mul), add);
    }

    // The 32 random bits of dice d .. d + 15 of the block from `start`.
    static Vector Bits(Vector start, size_t d)
    {
        const Vector s1 = Draw(start, 0, d), s2 = Draw(start, 1, d);
        const Vector s3 = Draw(start, 2, d), s4 = Draw(start, 3, d);
        // The top 16 bits of draws 1 and 3 gathered side by side, shifted
        // left by one within their halves (which drops the state's bit 31),
        // then the same of draws 2 and 4, masked to the 15 bits a draw has.
        const Vector topHalves = _mm512_set_epi16(63, 31, 61, 29, 59, 27, 57, 25, 55, 23, 53, 21, 51, 19, 49, 17, 47,
                                                  15, 45, 13, 43, 11, 41, 9, 39, 7, 37, 5, 35, 3, 33, 1);
        const Vector odd = _mm512_permutex2var_epi16(s1, topHalves, s3);
        const Vector even = _mm512_permutex2var_epi16(s2, topHalves, s4);
        // a ^ (b & c)
        return _mm512_ternarylogic_epi32(_mm512_slli_epi16(odd, 1), even, _mm512_set1_epi32(0x7FFF7FFF), 0x78);
    }

    explicit Avx512(uint32_t sideCount)
        : sides(Broadcast(sideCount)), lowOnes(_mm512_load_si512(kLowOnes)), highOnes(_mm512_load_si512(kHighOnes))
    {
    }

    // Face - 1 of each die: the high 32 bits of bits * sides.
    Vector Faces(Vector start, size_t d) const
    {
        const Vector bits = Bits(start, d);
        const Vector even = _mm512_srli_epi64(_mm512_mul_epu32(bits, sides), 32);
        const Vector odd = _mm512_mul_epu32(_mm512_srli_epi64(bits, 32), sides);
        return _mm512_mask_blend_epi32(0xAAAA, even, odd);
    }

    // Adds face - 1 of dice d .. d + 15 (of the first `left`) to `sum`.
    // Each 64-bit product bits * sides has its high half, the face, in an
    // odd lane already: the odd lanes add up the faces and the even lanes
    // are left to collect anything, which SumFaces leaves out.
    Vector AddFaces(Vector sum, Vector start, size_t d, size_t left) const
    {
        return AddBits(sum, Bits(start, d), left);
    }
    // The same, of dice whose random bits are made already.
    Vector AddBits(Vector sum, Vector bits, size_t left = kLanes) const
    {
        const Vector even = _mm512_maskz_mul_epu32(Pairs((left + 1) / 2), bits, sides);
        const Vector odd = _mm512_maskz_mul_epu32(Pairs(left / 2), _mm512_srli_epi64(bits, 32), sides);
        return _mm512_add_epi32(sum, _mm512_add_epi32(even, odd));
    }
    static uint32_t SumFaces(Vector sum) { return Sum(_mm512_maskz_mov_epi32(0xAAAA, sum)); }

    // A mask's bits in a general register at once. Left in a mask register
    // under register pressure, GCC 12 has spilled one with a 16-bit store and
    // read it back as 64 bits (the ThreadSanitizer build summed wrong dice).
    static uint32_t InGeneralRegister(__mmask16 mask)
    {
        uint32_t bits = mask;
        asm("" : "+r"(bits));
        return bits;
    }
    // The lanes whose face - 1 - low, as unsigned, is at most `span`: a bit each.
    static uint32_t InRange(Vector faces, Vector low, Vector span)
    {
        return InGeneralRegister(_mm512_cmple_epu32_mask(_mm512_sub_epi32(faces, low), span));
    }
    // The lanes of four registers whose random bits are below `from`, as
    // unsigned: a bit each, gathered in the mask registers.
    static uint64_t Below(const Vector (&bits)[4], Vector from)
    {
        const __mmask32 low =
            _mm512_kunpackw(_mm512_cmplt_epu32_mask(bits[1], from), _mm512_cmplt_epu32_mask(bits[0], from));
        const __mmask32 high =
            _mm512_kunpackw(_mm512_cmplt_epu32_mask(bits[3], from), _mm512_cmplt_epu32_mask(bits[2], from));
        uint64_t all = _mm512_kunpackd(high, low);
        asm("" : "+r"(all));
        return all;
    }
    static Vector Clamp(Vector v, Vector least, Vector most)
    {
        return _mm512_min_epi32(_mm512_max_epi32(v, least), most);
    }
    // Adds the lanes of `v` whose bits (the low sixteen) are set.
    static Vector MaskedAdd(Vector sum, Vector v, uint64_t bits)
    {
        return _mm512_mask_add_epi32(sum, static_cast<__mmask16>(bits), sum, v);
    }

    // The products bits * sides of the even dice and of the odd ones: each
    // has its die's face - 1 in its odd lane.
    struct Products {
        Vector even, odd;
    };
    Products Dice(Vector start, size_t d) const
    {
        const Vector bits = Bits(start, d);
        return {_mm512_mul_epu32(bits, sides), _mm512_mul_epu32(_mm512_srli_epi64(bits, 32), sides)};
    }

    // Looks the ones up straight from the products' odd lanes, so an odd
    // lane's fields gain up to two dice a round.
    static constexpr unsigned kRoundsPerSpread = 7;
    Vector Ones(const Products& dice, size_t left, bool high) const
    {
        const Vector& ones = high ? highOnes : lowOnes;
        const __mmask16 lanes = Lanes(left), odd = 0xAAAA;
        return Add(_mm512_maskz_permutexvar_epi32(odd & static_cast<__mmask16>(lanes << 1), dice.even, ones),
                   _mm512_maskz_permutexvar_epi32(odd & lanes, dice.odd, ones));
    }

    Vector sides;
    Vector lowOnes, highOnes;
};

}  // namespace
}  // namespace DiceKernels

#include "model/dice/DiceVectorLoops.h"

namespace DiceKernels {
namespace {

void Avx512::SumFour(const Vector (&v)[4], uint32_t (&out)[4])
{
    const __m256i halves[4] = {
        _mm256_add_epi32(_mm512_castsi512_si256(v[0]), _mm512_extracti64x4_epi64(v[0], 1)),
        _mm256_add_epi32(_mm512_castsi512_si256(v[1]), _mm512_extracti64x4_epi64(v[1], 1)),
        _mm256_add_epi32(_mm512_castsi512_si256(v[2]), _mm512_extracti64x4_epi64(v[2], 1)),
        _mm256_add_epi32(_mm512_castsi512_si256(v[3]), _mm512_extracti64x4_epi64(v[3], 1)),
    };
    SumFourHalves<Avx512>(halves, out);
}

}  // namespace
}  // namespace DiceKernels

namespace DiceKernels {

Kernels Avx512Kernels()
{
    return {FillWith<Avx512>, SumWith<Avx512>, CountWith<Avx512>, CountEqualLoop, RerollWith<Avx512>};
}

}  // namespace DiceKernels
