#pragma once

#include <cstddef>
#include <cstdint>

// The program's one pseudo-random generator. Its constants are fixed so that a
// seed always gives the same dice, on every platform:
//   state = state * 214013 + 2531011 (mod 2^32), draw = bits 16..30 of state.
namespace DieGenerator {

constexpr uint32_t kMultiplier = 214013u;
constexpr uint32_t kIncrement = 2531011u;

void Seed(uint32_t seed);
uint32_t State();

// One draw, 0..32767.
int Draw();

// Milliseconds of the monotonic clock, truncated to 32 bits: the start-up seed.
uint32_t TickCount();

// The die value that RollDie gives for the state before its four draws.
// Returns the value and leaves the state after the fourth draw in `state`.
int32_t DieFromState(uint32_t& state, uint32_t sides);

// Most dice one FillDice call makes.
constexpr size_t kMaxBlock = 256;

// Computes the next `count` dice (count <= kMaxBlock) of `sides` sides into
// `out`, exactly as `count` calls of RollDie would, without moving the
// generator. Each die's four draws come straight from the starting state by
// jump-ahead constants, so the dice are independent and vectorise.
void FillDice(uint32_t state, uint32_t sides, int32_t* out, size_t count);

// Throws `count` dice of `sides` sides and returns their sum (mod 2^32),
// moving the generator past them: the same as adding up RollDie calls.
// From kParallelDice dice on, the cores share the work.
uint32_t SumDice(uint32_t sides, uint64_t count);
constexpr uint64_t kParallelDice = uint64_t{1} << 20;

// Sets faces[f - 1] to how many of the next `count` dice show face f, and
// moves the generator past them. For 1 to kCountedSides sides; with any
// other side count the dice are passed over and nothing is counted.
void CountDice(uint32_t sides, uint64_t count, uint32_t* faces);
constexpr uint32_t kCountedSides = 16;

// How many of `count` values equal `value`, with the widest vector unit
// there is (keep highest counts its dice so).
uint32_t CountEqual(const int32_t* values, size_t count, int32_t value);

// The state `dice` dice (4 * dice draws) after `state`, for any count, in
// O(log dice) steps.
uint32_t SkipDice(uint32_t state, uint64_t dice);

// The block kernels by vector unit, for the tests to check each one and the
// benchmarks to compare them; FillDice and SumDice use the widest there is.
// The ...With calls run the kernel asked for: only one KernelAvailable says
// the CPU has.
enum class Kernel { Plain, Avx2, Avx512 };
bool KernelAvailable(Kernel kernel);
Kernel BestKernel();
void FillDiceWith(Kernel kernel, uint32_t state, uint32_t sides, int32_t* out, size_t count);
// Sums `count` dice from `state` on this thread, leaving `state` after them.
uint32_t SumDiceWith(Kernel kernel, uint32_t& state, uint32_t sides, uint64_t count);
// Counts `count` dice from `state` per face on this thread, as CountDice.
void CountDiceWith(Kernel kernel, uint32_t state, uint32_t sides, uint64_t count, uint32_t* faces);

// Dice thrown again when they show a value in a range (RerolledDice.h),
// summed 64 throws at a time in the vector units. Values are face + `base`,
// bounded to least..most; a throw is in the range when face - 1 - lowFace,
// as unsigned, is at most `span`.
struct RerollRule {
    uint32_t sides;  // 1 to 2^21
    uint32_t lowFace;
    uint32_t span;
    int32_t base;
    int32_t least, most;
    bool always;  // thrown again until another value, else once
};
// How far a sum of rerolled dice has come: the sum (mod 2^32), the dice
// begun, the extra throws (rolling again until), the throws made and
// whether the next throw is a reroll of the die begun last.
struct RerollRun {
    uint32_t sum = 0;
    uint64_t begun = 0, extra = 0, throws = 0;
    bool pending = false;
};
// Goes on from `run`, whose next throw is the first from `state`, through
// whole groups of 64 throws while the dice they begin stay within `count`
// and the extra throws within `mostExtra`; stops before the first group that
// would pass either. The plain kernel leaves the run as it is.
void SumRerolledWith(Kernel kernel, uint32_t state, const RerollRule& rule, uint64_t count, uint64_t mostExtra,
                     RerollRun& run);
void SumRerolled(uint32_t state, const RerollRule& rule, uint64_t count, uint64_t mostExtra, RerollRun& run);

// Sets the state directly; used by DiceStream when it hands back the dice it
// did not use. The state is the calling thread's own.
void SetState(uint32_t state);

}  // namespace DieGenerator

// Dice of one side count drawn in blocks. The generator is moved only past
// the dice actually taken, when the stream is destroyed, so the dice are the
// same as calling RollDie once per die.
class DiceStream {
public:
    explicit DiceStream(uint32_t sides);
    ~DiceStream();
    DiceStream(const DiceStream&) = delete;
    DiceStream& operator=(const DiceStream&) = delete;

    // The next die; `wanted` is how many dice the caller expects to take from
    // here on (at least 1), so a short roll does not compute a whole block.
    int32_t Next(uint64_t wanted)
    {
        if (m_next == m_count)
            Refill(wanted);
        return m_dice[m_next++];
    }

private:
    void Refill(uint64_t wanted);

    uint32_t m_sides;
    uint32_t m_blockState;  // generator state before m_dice[0]
    size_t m_next = 0;
    size_t m_count = 0;
    int32_t m_dice[DieGenerator::kMaxBlock];
};
