// The exact distribution of a roll set's total: which calculation a
// classic set's rules call for, then the summary of the answer (mean,
// spread, median, the words' chances) and its texts. The calculations are
// each in a file of their own: sums by transforms (Transforms.cpp), open-
// ended chains (OpenEndedChains.cpp), keep highest (KeepHighest.cpp), die
// by die (DieByDie.cpp) and
// formulas (FormulaOdds.cpp). Totals are counted modulo 2^32 throughout, as
// the engine's 32-bit arithmetic does.

#include "model/odds/Odds.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "model/AmbrelSet.h"
#include "model/RollRules.h"
#include "model/SideKind.h"
#include "model/odds/PortableMath.h"
#include "model/odds/Estimate.h"
#include "model/odds/OddsWork.h"
#include "model/odds/TotalRange.h"
#include "framework/Translatable.h"

using namespace OddsWork;

namespace {

// Why a set's odds are not given, in the user's language.
std::string CannotBeComputed(const char* reason)
{
    return Translatable::Translated("Odds", AMBREL_TEXT("Odds", "The odds of this set cannot be computed exactly: %1."),
                                    {Translatable::Translated("Odds", reason)});
}

// Mean and standard deviation of an add roll without rules, where its totals
// cannot leave 32 bits.
void ClosedForms(const CAmbrelSet& set, Odds& odds)
{
    if (set.HasFormula())
        return;
    const RollRules rules(set);
    if (rules.combine != Combine::Add || !rules.Plain())
        return;
    const double s = rules.sides;
    const double n = static_cast<uint32_t>(set.m_nRollCount);
    const double each = static_cast<int32_t>(rules.eachDieConstant);
    const double total = static_cast<int32_t>(rules.totalConstant);
    const double lowest = n * (1 + each) + total, highest = n * (s + each) + total;
    if (lowest < INT32_MIN || highest > INT32_MAX)
        return;
    odds.mean = n * ((s + 1) / 2 + each) + total;
    odds.sd = std::sqrt(n * (s * s - 1) / 12);
}

// The chance of each word of the set's bands, from its totals' odds.
void WordsOf(const CAmbrelSet& set, Odds& odds)
{
    const Formula& formula = set.m_formula;
    for (const TotalBand& band : formula.bands)
        if (std::none_of(odds.words.begin(), odds.words.end(), [&](const auto& w) { return w.first == band.word; }))
            odds.words.emplace_back(band.word, 0.0);
    for (const auto& [total, p] : odds.outcomes) {
        const int32_t word = formula.WordOf(total);
        for (auto& [w, chance] : odds.words)
            if (w == word)
                chance += p;
    }
}

// The mean, deviation, range and median of computed outcomes.
void Summarise(const CAmbrelSet& set, Odds& odds)
{
    const auto& outcomes = odds.outcomes;
    double mass = 0;
    for (const auto& o : outcomes)
        mass += o.second;
    // Sums taken about a total near the middle keep the rounding of large
    // totals out of the mean (1,000,000 d100 has a mean of 50500000, not
    // 50500000.0001); a closed form, where there is one, is exact.
    const double pivot = outcomes[outcomes.size() / 2].first;
    double offset = 0;
    for (const auto& [total, p] : outcomes)
        offset += p * (total - pivot);
    double mean = pivot + offset / mass;
    double squares = 0;
    for (const auto& [total, p] : outcomes)
        squares += p * (total - mean) * (total - mean);
    odds.sd = std::sqrt(squares / mass);
    Odds closed;
    ClosedForms(set, closed);
    if (closed.mean && closed.sd) {
        mean = *closed.mean;
        odds.sd = *closed.sd;
    }
    odds.mean = mean;
    odds.minimum = outcomes.front().first;
    odds.maximum = outcomes.back().first;
    if (const auto reachable = ReachableTotals(set)) {
        odds.minimum = std::min(odds.minimum, reachable->first);
        odds.maximum = std::max(odds.maximum, reachable->second);
    }
    // A tie at exactly one half (d12: 1-6 against 7-12) goes to the lower
    // total, whatever the last bits of the sums say.
    double below = 0;
    odds.median = outcomes.back().first;
    for (const auto& [total, p] : outcomes) {
        below += p;
        if (below >= mass / 2 * (1 - 1e-9)) {
            odds.median = total;
            break;
        }
    }
}

}  // namespace

Cells OddsWork::ClassicCells(const CAmbrelSet& set, const Work& work, double& omitted)
{
    const RollRules rules(set);
    return CellsOfLaw(set, DieLaw(rules), rules, work, omitted);
}

Cells OddsWork::CellsOfLaw(const CAmbrelSet& set, const DieLaw& law, const RollRules& rules, const Work& work,
                           double& omitted)
{
    Cells cells;
    switch (rules.combine) {
    case Combine::KeepHighest:
        if (rules.EarnsNothing() || static_cast<uint32_t>(set.m_nRollCount) == 0)
            cells = KeepMode(set, law, work);
        else if (!rules.doubles)
            cells = KeepOpenEnded(set, law, rules, omitted, work);
        else
            cells = KeepUnderDoubles(set, law, rules, work);
        break;
    case Combine::Add:
        try {
            cells = AddMode(set, law, rules, omitted, work);
        } catch (const TooLarge& large) {
            // Totals that wrap past 2^32 may still be few: die by die,
            // if that is within bounds, else the first reason holds.
            try {
                cells = DieByDie(set, law, rules, omitted, work);
            } catch (const TooLarge&) {
                throw large;
            }
        }
        break;
    case Combine::Multiply:
        if (rules.EarnsNothing() || static_cast<uint32_t>(set.m_nRollCount) == 0)
            cells = MultiplyDice(static_cast<uint32_t>(set.m_nRollCount), law, work);
        else
            cells = DieByDie(set, law, rules, omitted, work);
        break;
    case Combine::None:
        cells.emplace_back(0, 1.0);  // the dice do not count
        break;
    }
    return cells;
}

std::vector<double> Odds::AtLeast() const
{
    std::vector<double> result(outcomes.size());
    double sum = 0;
    for (size_t i = outcomes.size(); i-- > 0;) {
        sum += outcomes[i].second;
        result[i] = std::min(1.0, sum);
    }
    return result;
}

std::vector<double> Odds::AtMost() const
{
    std::vector<double> result(outcomes.size());
    double sum = 0;
    for (size_t i = 0; i < outcomes.size(); ++i) {
        sum += outcomes[i].second;
        result[i] = std::min(1.0, sum);
    }
    return result;
}

double Odds::MeanMargin() const
{
    return meanFromRolls && sd && rolls > 0 ? kZ95 * *sd / std::sqrt(static_cast<double>(rolls)) : 0.0;
}

double Odds::Margin(double p) const
{
    if (!estimated || rolls == 0)
        return 0.0;
    const double n = static_cast<double>(rolls), z2 = kZ95 * kZ95;
    return kZ95 / (1 + z2 / n) * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
}

Odds ComputeOdds(const CAmbrelSet& set, const std::atomic<bool>* stop, std::optional<uint32_t> estimateSeed)
{
    Odds odds;
    odds.wraps = TotalsCanWrap(set);
    const Work work(stop);
    const RollRules rules(set);
    try {
        double omitted = 0;
        Cells cells = set.HasFormula() ? FormulaCells(set, work, omitted) : ClassicCells(set, work, omitted);
        const uint32_t constant = set.HasFormula() ? 0 : rules.totalConstant;
        // Totals as Roll returns them: 32 bits, the constant on the total added.
        for (auto& [value, p] : cells)
            value = static_cast<uint32_t>(static_cast<int32_t>(static_cast<uint32_t>(value) + constant)) ^
                0x80000000u;  // sorts as the signed total does
        std::sort(cells.begin(), cells.end());
        for (const auto& [value, p] : cells) {
            const auto total = static_cast<int32_t>(static_cast<uint32_t>(value ^ 0x80000000u));
            if (!odds.outcomes.empty() && odds.outcomes.back().first == total)
                odds.outcomes.back().second += p;
            else
                odds.outcomes.emplace_back(total, p);
        }
        std::erase_if(odds.outcomes, [](const auto& o) { return o.second <= 0; });
        odds.exact = true;
        odds.omitted = omitted;
    } catch (const TooLarge& tooLarge) {
        odds.why = CannotBeComputed(tooLarge.why);
    } catch (const Stopped&) {
        odds.why = Translatable::Translated("Odds", AMBREL_TEXT("Odds", "Stopped."));
        return odds;
    } catch (const std::bad_alloc&) {
        odds.why = CannotBeComputed(AMBREL_TEXT("Odds", "it needs more memory than there is"));
    }
    if (!odds.exact) {
        // Never no answer: rolls of the engine estimate what cannot be computed.
        odds.outcomes.clear();
        ClosedForms(set, odds);
        EstimateOdds(set, odds, stop, estimateSeed);
        if (stop && stop->load(std::memory_order_relaxed))
            odds.why = Translatable::Translated("Odds", AMBREL_TEXT("Odds", "Stopped."));
    }
    if (odds.outcomes.empty())
        return odds;
    Summarise(set, odds);
    WordsOf(set, odds);
    if (odds.exact && !set.m_formula.diceWords.empty()) {
        try {
            const auto dice = FormulaDiceWords(set, work);
            odds.words.insert(odds.words.end(), dice.begin(), dice.end());
        } catch (const TooLarge&) {
            // the words of dice too many to follow are left unsaid
        } catch (const Stopped&) {
        }
    }
    if (odds.estimated) {
        // The totals the rolls showed: those they did not may still come up.
        odds.minimum = odds.outcomes.front().first;
        odds.maximum = odds.outcomes.back().first;
        Odds closed;
        ClosedForms(set, closed);
        odds.meanFromRolls = !closed.mean;
    }
    return odds;
}

Odds::Shown Odds::ShownOutcomes(double leftOutAtMost) const
{
    Shown shown;
    if (outcomes.empty())
        return shown;
    shown.last = outcomes.size() - 1;
    // Each tail gives up to half of what may be left out.
    double low = 0, high = 0;
    while (shown.first < shown.last && low + outcomes[shown.first].second < leftOutAtMost / 2)
        low += outcomes[shown.first++].second;
    while (shown.last > shown.first && high + outcomes[shown.last].second < leftOutAtMost / 2)
        high += outcomes[shown.last--].second;
    shown.probabilityLeftOut = low + high;
    // The totals past the outcomes' ends count too: their tails were too
    // small to keep at all.
    shown.leftOut = static_cast<int64_t>(shown.first) + static_cast<int64_t>(outcomes.size() - 1 - shown.last) +
        (int64_t{outcomes.front().first} - minimum) + (int64_t{maximum} - outcomes.back().first);
    return shown;
}

std::string FormatPercent(double probability)
{
    const double percent = 100 * probability;
    char text[48];
    if (percent >= 0.00005 || percent <= 0) {
        std::snprintf(text, sizeof text, "%.4f%%", percent);
        return text;
    }
    // printf rounds the same everywhere: "3.1e-09" is written "3.1e-9%".
    std::snprintf(text, sizeof text, "%.1e", percent);
    std::string written = text;
    if (const size_t zero = written.find("e-0"); zero != std::string::npos)
        written.erase(zero + 2, 1);
    return written + "%";
}

std::string FormatDecimal(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string shown = text;
    while (shown.back() == '0')
        shown.pop_back();
    if (shown.back() == '.')
        shown.pop_back();
    return shown == "-0" ? "0" : shown;
}
