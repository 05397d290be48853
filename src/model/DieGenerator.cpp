#include "model/DieGenerator.h"

#include <array>
#include <vector>

#include "model/Parallel.h"
#include <chrono>

namespace DieGenerator {
namespace {

// Each thread has its own generator, so that threads can throw their share
// of the dice from where rolling straight through would have them start.
thread_local uint32_t g_state = 1;

struct JumpTable {
    // state after j draws = mul[j] * state + add[j]  (mod 2^32)
    std::array<uint32_t, 4 * kMaxBlock + 1> mul{};
    std::array<uint32_t, 4 * kMaxBlock + 1> add{};
    // Per die d, draw k (1..4): the constants of draw 4d + k, laid out by draw
    // so the block loop reads four straight arrays.
    std::array<std::array<uint32_t, kMaxBlock>, 4> dieMul{};
    std::array<std::array<uint32_t, kMaxBlock>, 4> dieAdd{};
};

constexpr JumpTable MakeJumpTable()
{
    JumpTable t;
    t.mul[0] = 1;
    t.add[0] = 0;
    for (size_t j = 1; j < t.mul.size(); ++j) {
        t.mul[j] = t.mul[j - 1] * kMultiplier;
        t.add[j] = t.add[j - 1] * kMultiplier + kIncrement;
    }
    for (size_t d = 0; d < kMaxBlock; ++d)
        for (size_t k = 0; k < 4; ++k) {
            t.dieMul[k][d] = t.mul[4 * d + k + 1];
            t.dieAdd[k][d] = t.add[4 * d + k + 1];
        }
    return t;
}

constexpr JumpTable kJump = MakeJumpTable();

constexpr double kTwoToMinus32 = 2.3283064365386963e-10;
constexpr uint32_t kExactIntegerSides = 1u << 21;

inline uint32_t DrawBits(uint32_t state) { return (state >> 16) & 0x7FFF; }

inline uint32_t Bits32(uint32_t r1, uint32_t r2, uint32_t r3, uint32_t r4)
{
    uint32_t low = ((r1 << 1) ^ r2) & 0xFFFF;
    uint32_t high = ((r3 << 1) ^ r4) & 0xFFFF;
    return (high << 16) | low;
}

// The 32 random bits of die `d` of a block that starts at `state`: its four
// draws straight from the state by the jump-ahead constants.
inline uint32_t BlockBits(uint32_t state, size_t d)
{
    return Bits32(DrawBits(kJump.dieMul[0][d] * state + kJump.dieAdd[0][d]),
                  DrawBits(kJump.dieMul[1][d] * state + kJump.dieAdd[1][d]),
                  DrawBits(kJump.dieMul[2][d] * state + kJump.dieAdd[2][d]),
                  DrawBits(kJump.dieMul[3][d] * state + kJump.dieAdd[3][d]));
}

// For side counts up to 2^21 the double-precision scaling equals this exact
// integer form; above it the double form is kept for its rounding.
inline int32_t ScaleDouble(uint32_t u, uint32_t sides)
{
    double x = static_cast<double>(u) * kTwoToMinus32 * static_cast<double>(sides);
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(x)) + 1u);
}

inline int32_t ScaleInteger(uint32_t u, uint32_t sides)
{
    return static_cast<int32_t>(
        static_cast<uint32_t>((static_cast<uint64_t>(u) * sides) >> 32) + 1u);
}

// The block kernels, once for each vector unit: the same loop, compiled for
// plain x86-64, for AVX2 (eight dice at a time) and for AVX-512 (sixteen).
#define AMBREL_DICE_KERNELS(Suffix, Target)                                                          \
    Target void FillDiceInteger##Suffix(uint32_t state, uint32_t sides, int32_t* out, size_t count) \
    {                                                                                                \
        for (size_t d = 0; d < count; ++d)                                                           \
            out[d] = ScaleInteger(BlockBits(state, d), sides);                                       \
    }                                                                                                \
    Target uint32_t SumDiceInteger##Suffix(uint32_t state, uint32_t sides, size_t count)             \
    {                                                                                                \
        uint32_t sum = 0;                                                                            \
        for (size_t d = 0; d < count; ++d)                                                           \
            sum += static_cast<uint32_t>(ScaleInteger(BlockBits(state, d), sides));                  \
        return sum;                                                                                  \
    }

AMBREL_DICE_KERNELS(Plain, )
AMBREL_DICE_KERNELS(Avx2, __attribute__((target("avx2"))))
AMBREL_DICE_KERNELS(Avx512, __attribute__((target("avx512f,avx512vl,avx512bw,avx512dq,prefer-vector-width=512"))))
#undef AMBREL_DICE_KERNELS

using FillKernel = void (*)(uint32_t, uint32_t, int32_t*, size_t);
using SumKernel = uint32_t (*)(uint32_t, uint32_t, size_t);

struct Kernels {
    FillKernel fill;
    SumKernel sum;
};

Kernels KernelsOf(Kernel kernel)
{
    switch (kernel) {
    case Kernel::Avx512: return {FillDiceIntegerAvx512, SumDiceIntegerAvx512};
    case Kernel::Avx2: return {FillDiceIntegerAvx2, SumDiceIntegerAvx2};
    case Kernel::Plain: break;
    }
    return {FillDiceIntegerPlain, SumDiceIntegerPlain};
}

// The widest vector unit the CPU has, chosen once.
const Kernels kBest = KernelsOf(BestKernel());

void FillDiceDouble(uint32_t state, uint32_t sides, int32_t* out, size_t count)
{
    for (size_t d = 0; d < count; ++d) {
        out[d] = ScaleDouble(BlockBits(state, d), sides);
    }
}

}  // namespace

void Seed(uint32_t seed) { g_state = seed; }
uint32_t State() { return g_state; }
void SetState(uint32_t state) { g_state = state; }

int Draw()
{
    g_state = g_state * kMultiplier + kIncrement;
    return static_cast<int>(DrawBits(g_state));
}

uint32_t TickCount()
{
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

int32_t DieFromState(uint32_t& state, uint32_t sides)
{
    uint32_t r[4];
    for (uint32_t& draw : r) {
        state = state * kMultiplier + kIncrement;
        draw = DrawBits(state);
    }
    uint32_t u = Bits32(r[0], r[1], r[2], r[3]);
    return sides <= kExactIntegerSides ? ScaleInteger(u, sides) : ScaleDouble(u, sides);
}

bool KernelAvailable(Kernel kernel)
{
    switch (kernel) {
    case Kernel::Avx512:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
               __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq");
    case Kernel::Avx2: return __builtin_cpu_supports("avx2");
    case Kernel::Plain: return true;
    }
    return false;
}

Kernel BestKernel()
{
    for (Kernel kernel : {Kernel::Avx512, Kernel::Avx2})
        if (KernelAvailable(kernel))
            return kernel;
    return Kernel::Plain;
}

void FillDiceWith(Kernel kernel, uint32_t state, uint32_t sides, int32_t* out, size_t count)
{
    if (sides <= kExactIntegerSides)
        KernelsOf(kernel).fill(state, sides, out, count);
    else
        FillDiceDouble(state, sides, out, count);
}

uint32_t SumDiceWith(Kernel kernel, uint32_t& state, uint32_t sides, uint64_t count)
{
    const Kernels kernels = KernelsOf(kernel);
    uint32_t sum = 0;
    int32_t block[kMaxBlock];
    while (count > 0) {
        const size_t n = count < kMaxBlock ? static_cast<size_t>(count) : kMaxBlock;
        if (sides <= kExactIntegerSides) {
            sum += kernels.sum(state, sides, n);
        } else {
            FillDiceDouble(state, sides, block, n);
            for (size_t i = 0; i < n; ++i)
                sum += static_cast<uint32_t>(block[i]);
        }
        state = SkipDice(state, n);
        count -= n;
    }
    return sum;
}

void FillDice(uint32_t state, uint32_t sides, int32_t* out, size_t count)
{
    if (sides <= kExactIntegerSides)
        kBest.fill(state, sides, out, count);
    else
        FillDiceDouble(state, sides, out, count);
}

uint32_t SumDice(uint32_t sides, uint64_t count)
{
    const uint32_t start = g_state;
    uint32_t sum = 0;
    // Many dice are shared out between the cores: each throws its share from
    // where rolling straight through would reach it, and the parts add up.
    const unsigned parts = count >= kParallelDice ? Parallel::Workers() : 1;
    if (parts > 1) {
        std::vector<uint32_t> sums(parts);
        Parallel::Run(parts, [&](unsigned part) {
            const uint64_t first = count * part / parts, last = count * (part + 1) / parts;
            uint32_t state = SkipDice(start, first);
            sums[part] = SumDiceWith(BestKernel(), state, sides, last - first);
        });
        for (uint32_t part : sums)
            sum += part;
    } else {
        uint32_t state = start;
        sum = SumDiceWith(BestKernel(), state, sides, count);
    }
    g_state = SkipDice(start, count);
    return sum;
}

uint32_t SkipDice(uint32_t state, uint64_t dice)
{
    if (dice <= kMaxBlock)
        return kJump.mul[4 * dice] * state + kJump.add[4 * dice];
    // The affine step x -> a x + c taken 4 * dice times, by squaring.
    uint32_t mul = 1, add = 0;                     // the steps so far
    uint32_t stepMul = kMultiplier, stepAdd = kIncrement;  // 2^i steps
    for (uint64_t draws = 4 * dice; draws > 0; draws >>= 1) {
        if (draws & 1) {
            mul = stepMul * mul;
            add = stepMul * add + stepAdd;
        }
        stepAdd = stepMul * stepAdd + stepAdd;
        stepMul = stepMul * stepMul;
    }
    return mul * state + add;
}

}  // namespace DieGenerator

DiceStream::DiceStream(uint32_t sides) : m_sides(sides), m_blockState(DieGenerator::State()) {}

DiceStream::~DiceStream()
{
    DieGenerator::SetState(DieGenerator::SkipDice(m_blockState, m_next));
}

void DiceStream::Refill(uint64_t wanted)
{
    m_blockState = DieGenerator::SkipDice(m_blockState, m_count);
    m_count = wanted < DieGenerator::kMaxBlock ? static_cast<size_t>(wanted)
                                               : DieGenerator::kMaxBlock;
    if (m_count == 0)
        m_count = 1;
    m_next = 0;
    DieGenerator::FillDice(m_blockState, m_sides, m_dice, m_count);
}
