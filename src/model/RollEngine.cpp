// Rolling a set: the dice, the constant, Fudge bands, the combine mode, the
// open-ended rules and, with a document, the transcript.

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "framework/Translatable.h"
#include "model/AmbrelSet.h"
#include "model/DieLines.h"
#include "model/dice/DieGenerator.h"
#include "model/dice/FaceCounts.h"
#include "model/keep/KeepFewDice.h"
#include "model/keep/KeepTally.h"
#include "model/keep/KeptDice.h"
#include "model/dice/Parallel.h"
#include "model/RollRules.h"
#include "model/RollTranscript.h"
#include "model/SideKind.h"

namespace {

constexpr const char* kTotalWrapped =
    AMBREL_TEXT("RollEngine", "The total wrapped past 32 bits, as a file keeps it: the dice come to %1.");
constexpr const char* kTotalWrappedFar = AMBREL_TEXT(
    "RollEngine", "The total wrapped past 32 bits, as a file keeps it: the dice come to a number beyond 64 bits.");

// The total as the dice make it, beside the 32-bit one a roll returns, so
// that a transcript can tell when that one wrapped. Sums wrap at 64 bits,
// which no roll with a transcript comes near; a product may pass them.
class WideTotal {
public:
    void Add(int64_t v) { m_sum += static_cast<uint64_t>(v); }
    void Multiply(int32_t v, bool first)
    {
        if (first || v == 0) {
            m_beyond = false;
            m_sum = static_cast<uint64_t>(int64_t{v});
        } else if (!m_beyond) {
            int64_t product = 0;
            m_beyond = __builtin_mul_overflow(static_cast<int64_t>(m_sum), int64_t{v}, &product);
            m_sum = static_cast<uint64_t>(product);
        }
    }
    void Set(int64_t v) { m_sum = static_cast<uint64_t>(v); }
    // Says so where the total wrapped, once `constant` is added.
    void SayIfWrapped(Transcript& transcript, int32_t constant) const
    {
        int64_t total = 0;
        if (m_beyond || __builtin_add_overflow(static_cast<int64_t>(m_sum), int64_t{constant}, &total))
            transcript.SendLine(kTotalWrappedFar);
        else if (total < INT32_MIN || total > INT32_MAX)
            transcript.SendLine(kTotalWrapped, {std::to_string(total)});
    }

private:
    uint64_t m_sum = 0;
    bool m_beyond = false;
};

// v to the power n, modulo 2^32.
uint32_t PowerMod32(uint32_t v, uint32_t n)
{
    uint32_t result = 1;
    for (; n != 0; n >>= 1, v *= v)
        if (n & 1)
            result *= v;
    return result;
}

// Tallies `count` dice straight from the generator, a block at a time.
void TallyDiceFrom(uint32_t state, uint32_t sides, uint64_t count, KeepTally& tally)
{
    int32_t block[DieGenerator::kMaxBlock];
    while (count > 0) {
        const size_t n = count < DieGenerator::kMaxBlock ? static_cast<size_t>(count) : DieGenerator::kMaxBlock;
        DieGenerator::FillDice(state, sides, block, n);
        tally.AddBlock(block, n);
        state = DieGenerator::SkipDice(state, n);
        count -= n;
    }
}

void KeepPlainDice(uint32_t sides, uint32_t count, KeepTally& tally)
{
    const uint32_t start = DieGenerator::State();
    const unsigned parts = Parallel::Workers();
    if (count >= DieGenerator::kParallelDice && tally.CountsPerValue() && parts > 1 && !Parallel::Inside()) {
        // Each core tallies its share of the dice from where rolling
        // straight through would reach them; the counts add up.
        std::vector<KeepTally> shares(parts, tally.EmptyCopy());
        Parallel::Share(count, parts, [&](unsigned part, uint64_t first, uint64_t dice) {
            TallyDiceFrom(DieGenerator::SkipDice(start, first), sides, dice, shares[part]);
        });
        for (const KeepTally& share : shares)
            tally.AddCounts(share);
    } else {
        TallyDiceFrom(start, sides, count, tally);
    }
    DieGenerator::SetState(DieGenerator::SkipDice(start, count));
}

// The most dice a roll can throw, counting those the open-ended rules earn.
uint64_t MostDice(const CAmbrelSet& set, const RollRules& rules)
{
    return uint64_t{static_cast<uint32_t>(set.m_nRollCount)} + (rules.Plain() ? 0 : kMaxExtraDice);
}

// The quick ways of a roll without a transcript, where its dice need not be
// looked at one by one; nothing where they must be.
template <Combine mode>
std::optional<int32_t> QuickTotal(const CAmbrelSet& set, const RollRules& rules, KeepTally* tally)
{
    const uint32_t sides = static_cast<uint32_t>(set.m_nSides);
    const uint32_t count = static_cast<uint32_t>(set.m_nRollCount);
    uint32_t running = 0;
    if constexpr (mode == Combine::Add || mode == Combine::None) {
        if (rules.Plain()) {
            // Without a transcript and without open-ended rules the dice of
            // an add roll need not be looked at one by one.
            const uint32_t sum = DieGenerator::SumDice(sides, count);
            if constexpr (mode == Combine::Add)
                running = sum + count * rules.eachDieConstant;
            return AsSigned(running + rules.totalConstant);
        }
    }
    if constexpr (mode != Combine::KeepHighest) {
        if (rules.EarnsNothing() && count != 0) {
            // Fudge dice and products: from the count of each face, as quick
            // as sums (the same dice as one by one: a product's order is no
            // matter in 32 bits).
            thread_local std::vector<uint32_t> faces;
            if (CountFaces(sides, count, faces)) {
                running = mode == Combine::Multiply ? 1 : 0;
                for (size_t f = 0; f < faces.size(); ++f) {
                    const uint32_t v = static_cast<uint32_t>(rules.Value(static_cast<uint32_t>(f + 1)));
                    if constexpr (mode == Combine::Add)
                        running += faces[f] * v;
                    else if constexpr (mode == Combine::Multiply)
                        running *= PowerMod32(v, faces[f]);
                }
                if constexpr (mode == Combine::None)
                    running = 0;
                return AsSigned(running + rules.totalConstant);
            }
        }
    }
    if constexpr (mode == Combine::KeepHighest) {
        if (rules.Plain() && rules.eachDieConstant == 0) {
            KeepPlainDice(sides, count, *tally);
            return 0;
        }
    }
    return std::nullopt;
}

// Throws the set's dice in `mode`. Keep highest goes to `kept` with a
// transcript and to `tally` without one; its total is then theirs to give.
template <Combine mode, bool withTranscript>
int32_t ThrowDice(const CAmbrelSet& set, const RollRules& rules, Transcript* transcript, RollReport& report,
                  KeptDice* kept, KeepTally* tally)
{
    const uint32_t sides = static_cast<uint32_t>(set.m_nSides);
    const uint32_t count = static_cast<uint32_t>(set.m_nRollCount);
    // The dice still to throw pass 32 bits when a file's 4,294,967,295 dice earn more.
    uint64_t toThrow = count;
    uint32_t running = 0;
    uint32_t extraDice = 0;
    bool subtracting = false;
    if constexpr (!withTranscript) {
        if (const auto quick = QuickTotal<mode>(set, rules, tally))
            return *quick;
    }

    WideTotal wide;
    if (toThrow != 0) {
        DiceStream dice(sides);
        uint64_t index = 0;
        do {
            const int32_t v = rules.Banded(static_cast<uint32_t>(dice.Next(toThrow - index)) + rules.eachDieConstant);

            if constexpr (mode == Combine::KeepHighest) {
                if constexpr (withTranscript)
                    kept->Insert(v);
                else
                    tally->Add(v);
            } else if constexpr (mode == Combine::Add) {
                running = subtracting ? running - static_cast<uint32_t>(v) : running + static_cast<uint32_t>(v);
                if constexpr (withTranscript)
                    wide.Add(subtracting ? -int64_t{v} : int64_t{v});
            } else if constexpr (mode == Combine::Multiply) {
                running = index == 0 ? static_cast<uint32_t>(v) : running * static_cast<uint32_t>(v);
                if constexpr (withTranscript)
                    wide.Multiply(v, index == 0);
            }

            uint32_t earned = static_cast<uint32_t>(rules.Later(v));
            if (index == 0 && !subtracting && rules.Lowers(v)) {
                subtracting = true;
                ++earned;
            }
            if (earned != 0) [[unlikely]]
                Earn(earned, extraDice, toThrow, report);

            if constexpr (withTranscript) {
                uint32_t shown = mode == Combine::KeepHighest ? kept->Sum() : running;
                transcript->DieLine(static_cast<uint32_t>(index), v, AsSigned(shown + rules.totalConstant));
                // A roll of millions of dice writes millions of lines: let
                // the program show progress and the user stop it.
                if ((index + 1) % kDiceBetweenChecks == 0 && index + 1 < toThrow && !transcript->KeepGoing()) {
                    report.stopped = true;
                    break;
                }
            } else if ((index + 1) % kDiceBetweenChecks == 0 && OverLimit(report)) {
                break;
            }
            ++index;
        } while (index < toThrow);
    }

    if constexpr (withTranscript) {
        if constexpr (mode == Combine::KeepHighest)
            wide.Set(kept->WideSum());
        wide.SayIfWrapped(*transcript, static_cast<int32_t>(rules.totalConstant));
        if (report.extraDiceRefused)
            transcript->SendLine(kExtraDiceStopped);
        if (report.stopped)
            transcript->SendLine(kRollStopped);
    }
    uint32_t total = running + rules.totalConstant;
    if constexpr (mode == Combine::KeepHighest && withTranscript)
        total += kept->Sum();
    return AsSigned(total);
}

// Keep highest without a transcript: the dice go to a tally, thrown again
// from the same generator state for as many passes as the tally needs.
int32_t KeepHighestTotal(const CAmbrelSet& set, const RollRules& rules, RollReport& report)
{
    const uint32_t count = static_cast<uint32_t>(set.m_nRollCount);
    const uint32_t sides = static_cast<uint32_t>(set.m_nSides);
    const uint32_t keep = static_cast<uint32_t>(set.m_nKeepCount);
    if (rules.Plain() && rules.eachDieConstant == 0) {
        const bool counted = sides >= 1 && sides <= DieGenerator::kCountedSides;
        if (count <= KeepFewDice::kMostDice && (!counted || KeepFewDice::FewPicks(count, keep)))
            return AsSigned(KeepFewDice::TopSum(sides, count, keep) + rules.totalConstant);
        if (counted) {
            // The common dice are counted per face straight from the generator.
            uint32_t faces[DieGenerator::kCountedSides];
            DieGenerator::CountDice(sides, count, faces);
            return AsSigned(KeepTally::TopSumOfCounts(sides, 1, keep, [&](size_t i) { return faces[i]; }) +
                            rules.totalConstant);
        }
    }
    auto [lowest, highest] = rules.ValueRange();
    // Rolls shared between the cores each have a tally: together they keep to the bound.
    const size_t buffered = KeepTally::kMaxBuffered / (Parallel::Inside() ? Parallel::Workers() : 1);
    KeepTally tally(keep, lowest, highest, MostDice(set, rules), buffered);
    const uint32_t start = DieGenerator::State();
    ThrowDice<Combine::KeepHighest, false>(set, rules, nullptr, report, nullptr, &tally);
    while (tally.NeedsAnotherPass() && !report.stopped) {
        DieGenerator::SetState(start);
        ThrowDice<Combine::KeepHighest, false>(set, rules, nullptr, report, nullptr, &tally);
    }
    return AsSigned(tally.TopSum() + rules.totalConstant);
}

template <bool withTranscript>
int32_t ThrowDiceByMode(const CAmbrelSet& set, const RollRules& rules, Transcript* transcript, RollReport& report)
{
    switch (rules.combine) {
    case Combine::KeepHighest:
        if constexpr (withTranscript) {
            // Keep highest keeps its dice in order when the transcript shows the running total.
            auto [lowest, highest] = rules.ValueRange();
            KeptDice kept(static_cast<uint32_t>(set.m_nKeepCount), lowest, highest, MostDice(set, rules));
            return ThrowDice<Combine::KeepHighest, true>(set, rules, transcript, report, &kept, nullptr);
        } else {
            return KeepHighestTotal(set, rules, report);
        }
    case Combine::Add:
        return ThrowDice<Combine::Add, withTranscript>(set, rules, transcript, report, nullptr, nullptr);
    case Combine::Multiply:
        return ThrowDice<Combine::Multiply, withTranscript>(set, rules, transcript, report, nullptr, nullptr);
    case Combine::None:
        break;
    }
    return ThrowDice<Combine::None, withTranscript>(set, rules, transcript, report, nullptr, nullptr);
}

// Whether the transcript's running total of `set` can be kept in memory.
bool FitsInMemory(const CAmbrelSet& set, const RollRules& rules)
{
    if (rules.combine != Combine::KeepHighest)
        return true;
    auto [lowest, highest] = rules.ValueRange();
    return KeptDice::Fits(static_cast<uint32_t>(set.m_nKeepCount), lowest, highest, MostDice(set, rules));
}

}  // namespace

bool CAmbrelSet::ThrowsFixedDice() const
{
    // A formula's rerolls and terms make its count of dice vary: it is
    // rolled straight through.
    return !HasFormula() && RollRules(*this).EarnsNothing();
}

int32_t CAmbrelSet::RollDie(uint32_t sides)
{
    uint32_t state = DieGenerator::State();
    int32_t value = DieGenerator::DieFromState(state, sides);
    DieGenerator::SetState(state);
    return value;
}

int32_t CAmbrelSet::Roll(RollTranscript* sink, RollReport* report)
{
    const RollRules rules(*this);
    RollReport ignored;
    RollReport& said = report ? *report : ignored;
    said = {.limit = said.limit};
    int32_t total;
    if (sink) {
        Transcript transcript(sink);
        // Names may be of any length.
        const std::string heading =
            "\r\n" + Translatable::Translated("RollEngine", kRollHeading, {ShownName(), GetNotation()}) + "\r\n";
        transcript.Send(heading.c_str());
        if (HasFormula()) {
            total = RollFormula(*this, &transcript, said);
            if (said.tooLarge)
                return m_nLastResult;
        } else if (!FitsInMemory(*this, rules)) {
            said.tooLarge = true;
            transcript.SendLine(kTooLarge);
            return m_nLastResult;
        } else {
            total = ThrowDiceByMode<true>(*this, rules, &transcript, said);
        }
    } else {
        total = HasFormula() ? RollFormula(*this, nullptr, said) : ThrowDiceByMode<false>(*this, rules, nullptr, said);
        if (said.tooLarge || said.stopped)
            return m_nLastResult;
    }
    m_nLastResult = total;
    return total;
}
