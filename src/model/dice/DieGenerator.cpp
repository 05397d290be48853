#include "model/dice/DieGenerator.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

#include "model/dice/DiceKernels.h"
#include "model/dice/Parallel.h"

namespace DieGenerator {
namespace {

// Each thread has its own generator, so that threads can throw their share
// of the dice from where rolling straight through would have them start.
thread_local uint32_t g_state = 1;

using namespace DiceKernels;

// Every processor-specific piece of Ambrel is chosen here, from this one
// table: the units there are kernels for, widest first, each with what the
// CPU must have to run them. The vector units are x86-64's; elsewhere (ARM)
// only the plain kernels are built.
struct Unit {
    Kernel kernel;
    bool (*onThisCpu)();
    DiceKernels::Kernels (*kernels)();
};
#if AMBREL_X86_KERNELS
// The bit instructions the kernels' scalar steps are compiled for (every
// processor with AVX2 has them; asked all the same).
bool ScalarBits()
{
    return __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
}
#endif

constexpr Unit kUnits[] = {
#if AMBREL_X86_KERNELS
    {Kernel::Avx512,
     [] {
         return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
             __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq") && ScalarBits();
     },
     Avx512Kernels},
    {Kernel::Avx2, [] { return __builtin_cpu_supports("avx2") && ScalarBits(); }, Avx2Kernels},
#endif
    {Kernel::Plain, [] { return true; }, PlainKernels},
};

const Unit* UnitOf(Kernel kernel)
{
    for (const Unit& unit : kUnits)
        if (unit.kernel == kernel)
            return &unit;
    return nullptr;
}

// Only for a kernel KernelAvailable says the CPU has.
DiceKernels::Kernels KernelsOf(Kernel kernel) { return UnitOf(kernel)->kernels(); }

// The widest vector unit the CPU has, chosen the first time dice are
// thrown, so that dice thrown while the program starts find it ready.
const DiceKernels::Kernels& Best()
{
    static const DiceKernels::Kernels best = KernelsOf(BestKernel());
    return best;
}

void FillDiceDouble(uint32_t state, uint32_t sides, int32_t* out, size_t count)
{
    for (size_t d = 0; d < count; ++d)
        out[d] = ScaleDouble(BlockBits(state, d), sides);
}

void FillWith(const DiceKernels::Kernels& kernels, uint32_t state, uint32_t sides, int32_t* out, size_t count)
{
    if (sides <= kExactIntegerSides)
        kernels.fill(state, sides, out, count);
    else
        FillDiceDouble(state, sides, out, count);
}

void SumRerolledOn(const DiceKernels::Kernels& kernels, uint32_t state, const RerollRule& rule, uint64_t count,
                   uint64_t mostExtra, RerollRun& run)
{
    if (kernels.reroll && rule.sides >= 1 && rule.sides <= kExactIntegerSides)
        kernels.reroll(state, rule, count, mostExtra, run);
}

// The side counts the kernels count per face.
bool Countable(uint32_t sides) { return sides >= 1 && sides <= kCountedSides; }

uint32_t SumWith(const DiceKernels::Kernels& kernels, uint32_t& state, uint32_t sides, uint64_t count)
{
    const uint32_t start = state;
    state = SkipDice(start, count);
    if (sides <= kExactIntegerSides)
        return kernels.sum(start, sides, count);
    uint32_t sum = 0;
    int32_t block[kMaxBlock];
    for (uint32_t at = start; count > 0;) {
        const size_t n = count < kMaxBlock ? static_cast<size_t>(count) : kMaxBlock;
        FillDiceDouble(at, sides, block, n);
        for (size_t i = 0; i < n; ++i)
            sum += static_cast<uint32_t>(block[i]);
        at = SkipBlock(at, n);
        count -= n;
    }
    return sum;
}

// The generator's step taken 2^i times: state -> mul * state + add.
struct Power {
    uint32_t mul, add;
};

constexpr std::array<Power, 32> MakePowers()
{
    std::array<Power, 32> powers{};
    Power step{kMultiplier, kIncrement};
    for (Power& power : powers) {
        power = step;
        step = {step.mul * step.mul, step.mul * step.add + step.add};
    }
    return powers;
}

constexpr std::array<Power, 32> kPowers = MakePowers();

void Add(uint32_t& total, uint32_t part) { total += part; }

using FaceCounts = std::array<uint32_t, kCountedSides>;
void Add(FaceCounts& total, const FaceCounts& part)
{
    for (size_t f = 0; f < total.size(); ++f)
        total[f] += part[f];
}

// Shares `count` dice from `start` out between the cores when there are
// enough of them to be worth it: body(result, state, dice) throws one part,
// from where rolling straight through would reach it, and sets its result;
// the parts' results add up to `total`. Fewer dice are thrown here alone,
// with nothing allocated.
template <typename Result, typename Body> void ShareDice(uint32_t start, uint64_t count, Result& total, Body body)
{
    const unsigned parts = count >= kParallelDice ? Parallel::Workers() : 1;
    if (parts <= 1) {
        body(total, start, count);
        return;
    }
    std::vector<Result> results(parts);
    Parallel::Share(count, parts, [&](unsigned part, uint64_t first, uint64_t dice) {
        body(results[part], SkipDice(start, first), dice);
    });
    total = results[0];
    for (unsigned part = 1; part < parts; ++part)
        Add(total, results[part]);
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
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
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
    const Unit* unit = UnitOf(kernel);
    return unit && unit->onThisCpu();
}

Kernel BestKernel()
{
    for (const Unit& unit : kUnits)
        if (unit.onThisCpu())
            return unit.kernel;
    return Kernel::Plain;
}

void FillDiceWith(Kernel kernel, uint32_t state, uint32_t sides, int32_t* out, size_t count)
{
    FillWith(KernelsOf(kernel), state, sides, out, count);
}

uint32_t SumDiceWith(Kernel kernel, uint32_t& state, uint32_t sides, uint64_t count)
{
    return SumWith(KernelsOf(kernel), state, sides, count);
}

void CountDiceWith(Kernel kernel, uint32_t state, uint32_t sides, uint64_t count, uint32_t* faces)
{
    if (Countable(sides))
        KernelsOf(kernel).count(state, sides, count, faces);
}

void SumRerolledWith(Kernel kernel, uint32_t state, const RerollRule& rule, uint64_t count, uint64_t mostExtra,
                     RerollRun& run)
{
    SumRerolledOn(KernelsOf(kernel), state, rule, count, mostExtra, run);
}

void SumRerolled(uint32_t state, const RerollRule& rule, uint64_t count, uint64_t mostExtra, RerollRun& run)
{
    SumRerolledOn(Best(), state, rule, count, mostExtra, run);
}

uint32_t CountEqual(const int32_t* values, size_t count, int32_t value)
{
    return Best().countEqual(values, count, value);
}

void FillDice(uint32_t state, uint32_t sides, int32_t* out, size_t count)
{
    FillWith(Best(), state, sides, out, count);
}

uint32_t SumDice(uint32_t sides, uint64_t count)
{
    const uint32_t start = g_state;
    uint32_t sum = 0;
    ShareDice(start, count, sum,
              [&](uint32_t& part, uint32_t state, uint64_t dice) { part = SumWith(Best(), state, sides, dice); });
    g_state = SkipDice(start, count);
    return sum;
}

void CountDice(uint32_t sides, uint64_t count, uint32_t* faces)
{
    const uint32_t start = g_state;
    g_state = SkipDice(start, count);
    if (!Countable(sides))
        return;
    FaceCounts counts;  // set by the kernels
    ShareDice(start, count, counts,
              [&](FaceCounts& part, uint32_t state, uint64_t dice) { Best().count(state, sides, dice, part.data()); });
    std::copy_n(counts.begin(), sides, faces);
}

uint32_t SkipDice(uint32_t state, uint64_t dice)
{
    if (dice <= kMaxBlock)
        return SkipBlock(state, static_cast<size_t>(dice));
    // The state repeats every 2^32 draws. The draws below 1024 come from the
    // block table, and each higher bit is the step taken 2^i times: the
    // steps are powers of one map, so their order does not matter.
    static_assert(4 * kMaxBlock == 1024, "the block table covers the draws below 1024");
    uint32_t draws = static_cast<uint32_t>(4 * dice);
    state = kJump.mul[draws & 1023] * state + kJump.add[draws & 1023];
    for (draws >>= 10; draws != 0; draws &= draws - 1) {
        const Power& step = kPowers[10 + static_cast<size_t>(__builtin_ctz(draws))];
        state = step.mul * state + step.add;
    }
    return state;
}

}  // namespace DieGenerator

DiceStream::DiceStream(uint32_t sides) : m_sides(sides), m_blockState(DieGenerator::State()) {}

DiceStream::~DiceStream() { DieGenerator::SetState(DieGenerator::SkipDice(m_blockState, m_next)); }

void DiceStream::Refill(uint64_t wanted)
{
    m_blockState = DieGenerator::SkipDice(m_blockState, m_count);
    m_count = wanted < DieGenerator::kMaxBlock ? static_cast<size_t>(wanted) : DieGenerator::kMaxBlock;
    if (m_count == 0)
        m_count = 1;
    m_next = 0;
    DieGenerator::FillDice(m_blockState, m_sides, m_dice, m_count);
}
