#include "model/TestRoll.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "framework/Translatable.h"
#include "model/AmbrelSet.h"
#include "model/RollLimit.h"
#include "model/dice/DieGenerator.h"
#include "model/dice/Parallel.h"
#include "model/odds/TotalRange.h"

TestRollRun::TestRollRun(const CAmbrelSet& set) : m_set(set) { m_totals.reserve(kRolls); }

namespace {
// Below this many dice in one portion, sharing it out costs more than it saves.
constexpr uint64_t kParallelPortion = uint64_t{1} << 16;
}  // namespace

bool TestRollRun::RollMore(int count, const RollLimit* limit)
{
    const int end = std::min(kRolls, RollsDone() + std::max(count, 0));
    const uint64_t dice = static_cast<uint32_t>(m_set.m_nRollCount);
    // Fewer rolls than cores are rolled one after another: each then shares
    // its own dice out (a file's billions of dice), and hears the limit.
    const unsigned parts = Parallel::Workers();
    if (m_set.ThrowsFixedDice() && static_cast<uint64_t>(end - RollsDone()) * dice >= kParallelPortion &&
        end - RollsDone() >= static_cast<int>(parts)) {
        // Every roll throws the same number of dice, so each core can start
        // its share of the rolls where rolling straight through would.
        const int first = RollsDone();
        const int rolls = end - first;
        const uint32_t start = DieGenerator::State();
        std::vector<int32_t> totals(static_cast<size_t>(rolls));
        std::atomic<bool> stopped{false};
        Parallel::Share(static_cast<uint64_t>(rolls), parts, [&](unsigned, uint64_t from, uint64_t many) {
            DieGenerator::SetState(DieGenerator::SkipDice(start, from * dice));
            CAmbrelSet set = m_set;
            for (uint64_t i = from; i < from + many && !stopped.load(std::memory_order_relaxed); ++i) {
                // Sums and keeps take quick ways that do not look at the
                // limit inside a roll: it is heard between rolls.
                if (limit && limit->Reached()) {
                    stopped = true;
                    break;
                }
                RollReport report{.limit = limit};
                totals[i] = set.Roll(nullptr, &report);
                if (report.stopped)
                    stopped = true;
            }
        });
        if (stopped) {
            // The portion goes as a whole: its rolls past a stopped one are not there.
            DieGenerator::SetState(start);
            m_stopped = true;
            return false;
        }
        DieGenerator::SetState(DieGenerator::SkipDice(start, static_cast<uint64_t>(rolls) * dice));
        for (int32_t total : totals)
            Record(total);
        if (!totals.empty())
            m_set.m_nLastResult = totals.back();
        return Done();
    }
    while (RollsDone() < end) {
        if (limit && limit->Reached()) {
            m_stopped = true;
            return false;
        }
        const uint32_t start = DieGenerator::State();
        RollReport report{.limit = limit};
        const int32_t total = m_set.Roll(nullptr, &report);
        if (report.stopped) {
            DieGenerator::SetState(start);
            m_stopped = true;
            return false;
        }
        if (report.extraDiceRefused)
            ++m_cappedRolls;
        Record(total);
    }
    return Done();
}

bool TestRollRun::RollPortion(const RollLimit* limit)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const bool done = RollMore(m_portion, limit);
    const Clock::duration took = Clock::now() - start;
    if (took < std::chrono::milliseconds(20))
        m_portion = std::min(m_portion * 2, kRolls);
    else if (took > std::chrono::milliseconds(80) && m_portion > 1)
        m_portion /= 2;
    return done;
}

void TestRollRun::Record(int32_t total)
{
    // Totals are 32-bit, so 10,000 of them add up exactly in a double.
    m_sum += static_cast<double>(total);
    m_minimum = std::min(m_minimum, total);
    m_maximum = std::max(m_maximum, total);
    m_totals.push_back(total);
}

double TestRollRun::StandardDeviation() const
{
    if (m_totals.empty())
        return 0.0;
    const double mean = m_sum / static_cast<double>(m_totals.size());
    double squares = 0.0;
    for (int32_t total : m_totals) {
        const double d = static_cast<double>(total) - mean;
        squares += d * d;
    }
    // Divides by the full count, not one less: totals 2 and 4 give 1.
    return std::sqrt(squares / static_cast<double>(m_totals.size()));
}

std::string TestRollRun::CappedNote() const
{
    if (m_cappedRolls == 0)
        return {};
    return Translatable::Translated("TestRoll",
                                    AMBREL_TEXT("TestRoll", "%1 of the %2 rolls stopped after 10000 extra dice."),
                                    {std::to_string(m_cappedRolls), std::to_string(RollsDone())});
}

std::string TestRollRun::WrappedNote() const
{
    if (!TotalsCanWrap(m_set))
        return {};
    return Translatable::Translated(
        "TestRoll",
        AMBREL_TEXT("TestRoll",
                    "Totals of this set can pass 32 bits (2147483647) and wrap around, as a "
                    "file keeps them: the mean is of the wrapped totals."));
}

std::string TestRollRun::FormatMean(double mean)
{
    // The longest double in this format takes 315 characters and the terminator.
    char number[400];
    std::snprintf(number, sizeof number, "%0.4lf", mean);
    return Translatable::Translated("TestRoll", kMeanText, {number});
}
