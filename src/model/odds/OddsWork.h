#pragma once

// What the parts of the exact odds share: the bounds on their work, the
// distributions they pass each other and the calculations more than one
// of them uses. Internal to the odds.

#include <atomic>
#include <chrono>
#include <complex>
#include <cstdint>
#include <memory>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include "framework/Translatable.h"
#include "model/RollRules.h"

class CAmbrelSet;

namespace OddsWork {

// No distribution is longer than this (a few tens of MB as complex numbers).
constexpr size_t kMaxPoints = size_t{1} << 22;
// What may be cut from each end of a distribution: its far tail and the
// noise of rounding, well within the 1e-12 every probability must meet.
constexpr double kTrimmed = 1e-17;
// Chains are followed until less than this is left out.
constexpr double kOmitTarget = 1e-15;
// A power's window reaches this many standard deviations from the mean...
constexpr double kReachSigmas = 40;
// ...or, where that is more, Hoeffding's bound for a tail below 1e-20:
// t = span * sqrt(n * ln(2e20) / 2), and ln(2e20) / 2 is 23.4.
constexpr double kHoeffdingFactor = 23.5;
// exp() of anything below this is 0 in a double: such a term is skipped.
constexpr double kLogUnderflow = -745;
// A transform's rounding, relative to the mass it carries (about two units
// in the last place): values below it are noise, not probabilities.
constexpr double kTransformNoise = 4e-16;
// Chernoff bounds below this count as impossible.
constexpr double kNegligible = 1e-18;
// An open-ended chain's subtree longer than this is not worth a transform
// window, and a fixed point that has not settled in this many rounds will not.
constexpr uint64_t kMostChainDice = 100000;
constexpr int kMostRounds = 100000;
// A round that leaves out more than this share of what the one before left
// out has stopped shrinking: what is left is rounding.
constexpr double kStillShrinking = 0.99;
// Products of many dice: the multiplications allowed in all, and the values
// one round may multiply out.
constexpr double kMostProductSteps = 3e7;
constexpr double kMostProductRound = 8e6;

struct Stopped {};
struct TooLarge {
    const char* why;  // marked for translation: the part after "cannot be computed exactly: "
};

// The normal distribution's 97.5th percentile: a 95% interval is this many
// standard errors either side.
constexpr double kZ95 = 1.959963984540054;

// The computing allowed for one set; the rest of the five seconds a user
// waits is for summing up the answer and printing or drawing it.
constexpr auto kMostComputing = std::chrono::milliseconds(4500);

// What bounds the work: the caller's stop flag and a deadline.
class Work {
public:
    explicit Work(const std::atomic<bool>* stop)
        : m_stop(stop), m_deadline(std::chrono::steady_clock::now() + kMostComputing)
    {
    }
    void Check() const
    {
        if (m_stop && m_stop->load(std::memory_order_relaxed))
            throw Stopped{};
        if (std::chrono::steady_clock::now() > m_deadline)
            throw TooLarge{AMBREL_TEXT("Odds", "it takes longer than the five seconds allowed")};
    }

private:
    const std::atomic<bool>* m_stop;
    std::chrono::steady_clock::time_point m_deadline;
};

// The memory a computation's distributions and transforms hold on this
// thread, counted as they are made so that none takes more than it may
// (through a function: a thread_local named from several files is not safe
// under every build of the sanitizers).
size_t& HeldBytes();
constexpr size_t kMostHeldBytes = size_t{224} << 20;  // with the answer, within 256 MB

template <class T> struct Counted {
    using value_type = T;
    Counted() = default;
    template <class U> Counted(const Counted<U>&) {}
    T* allocate(size_t n)
    {
        const size_t bytes = n * sizeof(T);
        size_t& held = HeldBytes();
        if (bytes > kMostHeldBytes - std::min(held, kMostHeldBytes))
            throw TooLarge{AMBREL_TEXT("Odds", "it needs more than the 256 MB of memory allowed")};
        T* memory = std::allocator<T>().allocate(n);
        held += bytes;
        return memory;
    }
    void deallocate(T* memory, size_t n)
    {
        HeldBytes() -= n * sizeof(T);
        std::allocator<T>().deallocate(memory, n);
    }
    template <class U> bool operator==(const Counted<U>&) const { return true; }
};

// A vector whose memory counts towards the computation's.
template <class T> using Held = std::vector<T, Counted<T>>;
using Probabilities = Held<double>;
using Complex = std::complex<double>;
using Transform = Held<Complex>;

// Probabilities of the totals base, base + 1, ... counted modulo 2^64 (and so
// modulo 2^32): only the lowest 32 bits of a total mean anything.
struct Dist {
    uint64_t base = 0;
    Probabilities p;

    double Mass() const { return std::accumulate(p.begin(), p.end(), 0.0); }
    static Dist Point(uint64_t value) { return {value, {1.0}}; }
};

// One die: each face's value after the constant on each die and the Fudge
// bands, as the engine computes it.
struct Face {
    int32_t value;
    double probability;
};

// Weighted totals (modulo 2^64), in no order and possibly repeated.
using Cells = Held<std::pair<uint64_t, double>>;
// A die that shows a value of its own beside those kept (see KeepOf).
using Fixed = std::optional<int64_t>;

void AddInto(Cells& into, const Dist& d, double weight);
Dist Convolve(const Dist& a, const Dist& b, const Work& work);
// The distinct values a kept die of `faces` counts for, highest first, with
// their probabilities: a die below 0 is never kept over the zeros, so it
// counts as 0.
Held<std::pair<int64_t, double>> KeptValues(const Held<Face>& faces);
// Every die kept: the plain sum of n dice of `values` (highest first).
Cells KeepEvery(const Held<std::pair<int64_t, double>>& values, uint64_t n, const Work& work);
// Keep highest: the sum of the k highest of n dice of `values` (highest
// first) and k zeros, and of one more die that shows `fixed` where given.
Cells KeepOf(const Held<std::pair<int64_t, double>>& values, uint64_t n, uint64_t k, const Work& work,
             const Fixed& fixed = std::nullopt);

// A die of a classic set as the odds see it: its faces and its values. Or
// a die whose values have chances of their own (a term's, rerolled and
// bounded), given as consecutive values from the lowest, some perhaps never
// shown: its "faces" are then the values it can show.
class DieLaw {
public:
    explicit DieLaw(const RollRules& rules) : m_rules(rules) {}
    DieLaw(const RollRules& rules, Held<Face> values) : m_rules(rules), m_values(std::move(values)) {}

    // Value of face `face` (1-based) of a classic die.
    int32_t Value(uint32_t face) const { return m_rules.Value(face); }

    // Every face, when there are not too many of them.
    Held<Face> Faces() const
    {
        if (m_values) {
            Held<Face> shown;
            for (const Face& f : *m_values)
                if (f.probability > 0)
                    shown.push_back(f);
            return shown;
        }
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
        if (m_values) {
            Dist values{static_cast<uint64_t>(static_cast<uint32_t>(m_values->front().value)), {}};
            for (const Face& f : *m_values)
                values.p.push_back(f.probability);
            return values;
        }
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
    std::optional<Held<Face>> m_values;
};

// Where a die's value is among the consecutive totals of its AsDist().
inline size_t SlotOf(const Dist& die, int32_t value)
{
    return static_cast<uint32_t>(static_cast<uint32_t>(value) - static_cast<uint32_t>(die.base));
}

// Why chains that reach the limit only sometimes are not computed.
constexpr const char* kLimitSometimes =
    AMBREL_TEXT("Odds", "its chains of open-ended rolls reach the limit of 10,000 extra dice only some of the time");

// Transforms (Transforms.cpp): the smallest power of two at least n; a
// transform of `a` in place (inverse: back again); a distribution's far
// tails and rounding cut away.
size_t PowerOfTwoAtLeast(size_t n);
void Fft(Transform& a, bool inverse, const Work& work);
void Trim(Dist& d);
// The n-th power of a distribution under convolution: the sum of n dice; a
// distribution moved by `by`, and taken away.
Dist ConvolutionPower(const Dist& given, uint64_t n, const Work& work);
Dist Shifted(Dist d, uint64_t by);
Dist NegatedTotals(const Dist& d);

// Open-ended chains (OpenEndedChains.cpp): a die after the first by how
// many dice it earns (0, 1 or 2); whether the limit of extra dice could be
// reached from `roots` chains, and whether it is reached but for a chance
// below 1e-18 from the `others` dice after the first; the totals of an add
// roll with open-ended rules.
std::vector<Dist> ByEarning(const DieLaw& law, const RollRules& rules);
bool LimitReachable(const std::vector<Dist>& byEarning, uint64_t roots);
bool LimitAlmostSure(const std::vector<Dist>& byEarning, uint64_t others);
Cells AddMode(const CAmbrelSet& set, const DieLaw& law, const RollRules& rules, double& omitted, const Work& work);

// The chance that n chains throw g dice at or above the threshold, G
// negative binomial: P(G = g) = C(n - 1 + g, g) q^g (1 - q)^n
// = n / (n + g) * C(n + g, g) q^g (1 - q)^n, for g up to where the tail is
// nothing; what is left out goes in `omitted`.
std::vector<double> HighDiceChances(uint64_t n, double q, double notQ, double& omitted, const Work& work);

// Keep highest where a high rule earns dice: the sum of the k highest of
// the dice that n chains throw, each chain dice of `high` (at or above the
// threshold, each earning one more) ended by one of `low`, the faces'
// chances as the die has them (n, k > 0, both kinds possible). A die that
// shows `fixed` (the first, under the low rule) may join them; the chance
// of more high dice than are followed goes in `omitted`.
Cells KeepChains(Held<Face> high, Held<Face> low, uint64_t n, uint64_t k, const Fixed& fixed, double& omitted,
                 const Work& work);

// Keep highest (KeepHighest.cpp): without open-ended rules, with them,
// and under the doubles rule.
Cells KeepMode(const CAmbrelSet& set, const DieLaw& law, const Work& work);
Cells KeepOpenEnded(const CAmbrelSet& set, const DieLaw& law, const RollRules& rules, double& omitted,
                    const Work& work);
Cells KeepUnderDoubles(const CAmbrelSet& set, const DieLaw& law, const RollRules& rules, const Work& work);

// Die by die over the totals modulo 2^32 (DieByDie.cpp), and the product
// of n dice without open-ended rules.
Cells MultiplyDice(uint64_t n, const DieLaw& law, const Work& work);
Cells DieByDie(const CAmbrelSet& set, const DieLaw& law, const RollRules& rules, double& omitted, const Work& work);

// The totals of a classic set before its constant on the total, by the
// calculation its rules call for (Odds.cpp).
Cells ClassicCells(const CAmbrelSet& set, const Work& work, double& omitted);
// The same of a set's dice rolled as `law` says (the classic die's faces,
// or a term's die with its new options), under the set's rules.
Cells CellsOfLaw(const CAmbrelSet& set, const DieLaw& law, const RollRules& rules, const Work& work, double& omitted);
// The totals of a set that has a formula, its constant included
// (FormulaOdds.cpp).
Cells FormulaCells(const CAmbrelSet& set, const Work& work, double& omitted);
// The chance of each word the dice of a formula say (Critical Success,
// Botch, Glitch, Critical Glitch), where its dice are fixed in number;
// nothing where they are not.
std::vector<std::pair<int32_t, double>> FormulaDiceWords(const CAmbrelSet& set, const Work& work);

}  // namespace OddsWork
