// Rolling a set that has a formula: each term's dice in turn, with its
// rerolls, least and most values and keep or drop mode, the parts added up
// (or the highest or lowest of a group taken) and the constant added last.
//
// Each term is rolled as a set of its own would be: the 10,000 extra dice
// are its own, and a term that a classic set can say rolls the same dice as
// that set. A term's die value goes through its steps in this order: the
// face, the constant on each die and Fudge bands (as in a classic set), the
// reroll, the least and most value; the open-ended rules then look at the
// value that stands.

#include <algorithm>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/DieLines.h"
#include "model/FormulaSets.h"
#include "model/OutcomeWords.h"
#include "model/dice/DieGenerator.h"
#include "model/dice/FaceCounts.h"
#include "model/dice/RerolledDice.h"
#include "model/keep/KeptDice.h"
#include "model/notation/NotationWriter.h"

namespace {

constexpr const char* kSubtotal = AMBREL_TEXT("RollEngine", "Subtotal: %1");
constexpr const char* kKept = AMBREL_TEXT("RollEngine", "Kept: %1");
constexpr const char* kDropped = AMBREL_TEXT("RollEngine", "Dropped: %1");
constexpr const char* kHighestOf = AMBREL_TEXT("RollEngine", "Highest: %1");
constexpr const char* kLowestOf = AMBREL_TEXT("RollEngine", "Lowest: %1");
constexpr const char* kTotal = AMBREL_TEXT("RollEngine", "Total: %1");
constexpr const char* kRerolled = AMBREL_TEXT("RollEngine", "rerolled %1");
constexpr const char* kRaised = AMBREL_TEXT("RollEngine", "raised from %1");
constexpr const char* kLowered = AMBREL_TEXT("RollEngine", "lowered from %1");
constexpr const char* kSuccess = AMBREL_TEXT("RollEngine", "success");
constexpr const char* kSuccessTwice = AMBREL_TEXT("RollEngine", "success, counts 2");
constexpr const char* kTakesAway = AMBREL_TEXT("RollEngine", "takes a success away");
constexpr const char* kAddsADie = AMBREL_TEXT("RollEngine", "adds a die");
constexpr const char* kAdded = AMBREL_TEXT("RollEngine", "added");
constexpr const char* kSuccesses = AMBREL_TEXT("RollEngine", "Successes: %1");
constexpr const char* kOutcome = AMBREL_TEXT("RollEngine", "Outcome: %1");

// Kept or dropped dice are listed where there are at most this many of the
// kind listed, in rolls of at most kMostRemembered dice.
constexpr size_t kMostListed = 20;
constexpr size_t kMostRemembered = 1000;

std::string Number(int64_t v) { return std::to_string(v); }

// The values a term's dice can show: the classic range, narrowed by the
// least and most value.
std::pair<int64_t, int64_t> TermRange(const DiceTerm& t, const RollRules& rules)
{
    auto [lowest, highest] = rules.ValueRange();
    if (!rules.fudge && lowest == INT32_MIN && highest == INT32_MAX) {
        // Values that all pass 32 bits together (d6 + 2147483647) wrap to
        // one interval of the 32-bit values the dice show.
        const int64_t shift = static_cast<int32_t>(rules.eachDieConstant);
        const int64_t first = 1 + shift, last = static_cast<int64_t>(rules.sides) + shift;
        const int64_t shownFirst = static_cast<int32_t>(static_cast<uint32_t>(first));
        const int64_t shownLast = static_cast<int32_t>(static_cast<uint32_t>(last));
        if (shownLast - shownFirst == last - first) {
            lowest = shownFirst;
            highest = shownLast;
        }
    }
    if (t.hasLeast) {
        lowest = std::max<int64_t>(lowest, t.least);
        highest = std::max<int64_t>(highest, t.least);
    }
    if (t.hasMost) {
        highest = std::min<int64_t>(highest, t.most);
        lowest = std::min<int64_t>(lowest, t.most);
    }
    return {lowest, highest};
}

uint64_t MostDice(const DiceTerm& t, const RollRules& rules)
{
    const bool earns = !rules.EarnsNothing() || t.Reroll() == RerollRule::Always;
    return uint64_t{static_cast<uint32_t>(t.count)} + (earns ? kMaxExtraDice : 0);
}

// A term's total as its dice come, by its keep mode. The lowest dice are
// kept as the highest of their mirror images (highest - v), and the highest
// of a drop as the highest of v - lowest: KeptDice keeps the highest of
// values that are never below 0, so its zeros never count.
class TermTotal {
public:
    TermTotal(const DiceTerm& t, std::pair<int64_t, int64_t> range, uint64_t maxDice)
        : m_term(t), m_mode(t.Keep()), m_multiply(t.multiply != 0), m_keep(static_cast<uint32_t>(t.keepCount)),
          m_lowest(range.first), m_highest(range.second)
    {
        const int64_t span = m_highest - m_lowest;
        switch (m_mode) {
        case TermKeep::All:
            return;
        case TermKeep::Highest:
            m_fits = KeptDice::Fits(m_keep, m_lowest, m_highest, maxDice);
            if (m_fits)
                m_kept.emplace(m_keep, m_lowest, m_highest, maxDice);
            break;
        default:
            m_fits = span <= INT32_MAX && KeptDice::Fits(m_keep, 0, span, maxDice);
            if (m_fits)
                m_kept.emplace(m_keep, 0, span, maxDice);
            break;
        }
        // Values too far apart for a tally ((d6 + 2147483645) wraps past 32
        // bits partway): the dice of a roll of few are kept in order, with
        // those the rules may earn them.
        if (!m_fits && static_cast<uint32_t>(t.count) <= kMostRemembered) {
            m_fits = true;
            m_few.emplace();
        }
    }

    // Whether the dice kept in order fit in the memory a roll may take.
    bool Fits() const { return m_fits; }

    void Add(int32_t v, bool subtracting)
    {
        const uint32_t u = static_cast<uint32_t>(v);
        ++m_thrown;
        if (m_few) {
            m_few->insert(v);
            m_sum += u;
            return;
        }
        switch (m_mode) {
        case TermKeep::All:
            if (m_term.counts) {
                m_sum += static_cast<uint32_t>(m_term.Successes(v));
                m_pairDice += m_term.Pairs(v);
            } else if (m_multiply)
                m_sum = m_thrown == 1 ? u : m_sum * u;
            else
                m_sum = subtracting ? m_sum - u : m_sum + u;
            return;
        case TermKeep::Highest:
            m_kept->Insert(v);
            return;
        case TermKeep::Lowest:
        case TermKeep::DropLowest:
            m_sum += u;
            m_kept->Insert(static_cast<int32_t>(m_highest - v));
            return;
        case TermKeep::DropHighest:
            m_sum += u;
            m_kept->Insert(static_cast<int32_t>(v - m_lowest));
            return;
        }
    }

    uint32_t Shown() const
    {
        if (m_few)
            return FewShown();
        const uint32_t kept = static_cast<uint32_t>(std::min<uint64_t>(m_keep, m_thrown));
        switch (m_mode) {
        case TermKeep::All:
            return m_sum + (m_pairDice / 2) * static_cast<uint32_t>(m_term.pairsAdd);
        case TermKeep::Highest:
            return m_kept->Sum();
        case TermKeep::Lowest:
            return LowestSum(kept);
        case TermKeep::DropLowest:
            return m_sum - LowestSum(kept);
        case TermKeep::DropHighest:
            return m_sum - (m_kept->Sum() + kept * static_cast<uint32_t>(m_lowest));
        }
        return m_sum;
    }

private:
    // The sum of the `count` lowest (or highest) of the few dice; of the
    // highest, as the classic keep counts them, those above 0 only.
    uint32_t FewSum(size_t count, bool lowest) const
    {
        uint32_t sum = 0;
        if (lowest) {
            for (auto it = m_few->begin(); it != m_few->end() && count > 0; ++it, --count)
                sum += static_cast<uint32_t>(*it);
        } else {
            for (auto it = m_few->rbegin(); it != m_few->rend() && count > 0; ++it, --count)
                sum +=
                    m_mode == TermKeep::Highest ? static_cast<uint32_t>(std::max(*it, 0)) : static_cast<uint32_t>(*it);
        }
        return sum;
    }
    uint32_t FewShown() const
    {
        switch (m_mode) {
        case TermKeep::Highest:
            return FewSum(m_keep, false);
        case TermKeep::Lowest:
            return FewSum(m_keep, true);
        case TermKeep::DropLowest:
            return m_sum - FewSum(m_keep, true);
        case TermKeep::DropHighest:
            return m_sum - FewSum(m_keep, false);
        case TermKeep::All:
            break;
        }
        return m_sum;
    }

    uint32_t LowestSum(uint32_t kept) const { return kept * static_cast<uint32_t>(m_highest) - m_kept->Sum(); }

    const DiceTerm& m_term;
    TermKeep m_mode;
    bool m_multiply;
    uint32_t m_keep;
    int64_t m_lowest, m_highest;
    bool m_fits = true;
    uint64_t m_thrown = 0;
    uint32_t m_sum = 0;
    uint32_t m_pairDice = 0;  // a pool's dice that make pairs
    std::optional<KeptDice> m_kept;
    std::optional<std::multiset<int32_t>> m_few;  // every die, where they are few and far apart
};

// Which of `values` (in roll order) a keep mode keeps.
std::vector<bool> KeptOf(const std::vector<int32_t>& values, TermKeep mode, uint32_t keep)
{
    std::vector<size_t> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    // Lowest first; of equal values the earlier is taken first.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return values[a] < values[b]; });
    const size_t n = values.size(), k = std::min<size_t>(keep, n);
    std::vector<bool> kept(n, false);
    for (size_t r = 0; r < n; ++r) {
        const size_t i = order[r];
        switch (mode) {
        case TermKeep::All:
            kept[i] = true;
            break;
        case TermKeep::Highest:
            kept[i] = r >= n - k && values[i] > 0;
            break;
        case TermKeep::Lowest:
            kept[i] = r < k;
            break;
        case TermKeep::DropLowest:
            kept[i] = r >= k;
            break;
        case TermKeep::DropHighest:
            kept[i] = r < n - k;
            break;
        }
    }
    return kept;
}

// "Kept: 3, 5" or "Dropped: 1", whichever lists fewer dice, if few.
void ListKept(Transcript& transcript, const std::vector<int32_t>& values, TermKeep mode, uint32_t keep)
{
    const std::vector<bool> kept = KeptOf(values, mode, keep);
    const size_t keptCount = static_cast<size_t>(std::count(kept.begin(), kept.end(), true));
    const bool listKept = keptCount <= values.size() - keptCount;
    if ((listKept ? keptCount : values.size() - keptCount) > kMostListed)
        return;
    std::string list;
    for (size_t i = 0; i < values.size(); ++i)
        if (kept[i] == listKept) {
            if (!list.empty())
                list += ", ";
            list += Number(values[i]);
        }
    if (list.empty())
        list.push_back('-');
    transcript.SendLine(listKept ? kKept : kDropped, {list});
}

// The total of a term whose dice earn nothing and are not rerolled, from the
// count of each face: the same dice as one by one, without looking at each.
// The lowest and highest dice are those of the lowest and highest values,
// which are the lowest and highest faces unless the values wrap past 32 bits
// partway ((d6 + 2147483645) shows 2147483647 before -2147483648).
std::optional<uint32_t> CountedTotal(const DiceTerm& term, const RollRules& rules)
{
    thread_local std::vector<uint32_t> faces;
    thread_local std::vector<int32_t> value;
    thread_local std::vector<size_t> byValue;
    if (!CountFaces(rules.sides, static_cast<uint32_t>(term.count), faces))
        return std::nullopt;
    value.resize(faces.size());
    for (size_t f = 0; f < faces.size(); ++f) {
        int32_t v = rules.Value(static_cast<uint32_t>(f + 1));
        if (term.hasLeast)
            v = std::max(v, term.least);
        if (term.hasMost)
            v = std::min(v, term.most);
        value[f] = v;
    }
    byValue.resize(faces.size());
    std::iota(byValue.begin(), byValue.end(), size_t{0});
    if (!std::is_sorted(value.begin(), value.end()))
        std::stable_sort(byValue.begin(), byValue.end(), [](size_t a, size_t b) { return value[a] < value[b]; });
    const uint32_t n = static_cast<uint32_t>(term.count);
    const uint32_t k = std::min(static_cast<uint32_t>(term.keepCount), n);
    // The sum of the `take` dice from the low end (or the high end); with
    // `positive`, a die of 0 or less adds nothing, as keep highest counts it.
    const auto fromEnd = [&](uint32_t take, bool low, bool positive) {
        uint32_t sum = 0;
        for (size_t i = 0; i < faces.size() && take > 0; ++i) {
            const size_t f = byValue[low ? i : faces.size() - 1 - i];
            const uint32_t used = std::min(faces[f], take);
            const int32_t v = positive ? std::max(value[f], 0) : value[f];
            sum += used * static_cast<uint32_t>(v);
            take -= used;
        }
        return sum;
    };
    if (term.counts) {
        uint32_t successes = 0, pairing = 0;
        for (size_t f = 0; f < faces.size(); ++f) {
            successes += faces[f] * static_cast<uint32_t>(term.Successes(value[f]));
            pairing += term.Pairs(value[f]) ? faces[f] : 0;
        }
        return successes + (pairing / 2) * static_cast<uint32_t>(term.pairsAdd);
    }
    const uint32_t all = fromEnd(n, true, false);
    switch (term.Keep()) {
    case TermKeep::All:
        return all;
    case TermKeep::Highest:
        return fromEnd(k, false, true);
    case TermKeep::Lowest:
        return fromEnd(k, true, false);
    case TermKeep::DropLowest:
        return all - fromEnd(k, true, false);
    case TermKeep::DropHighest:
        return all - fromEnd(k, false, false);
    }
    return std::nullopt;
}

// A term of added dice that are rerolled (and bounded), die after die from
// the stream, without the bookkeeping of the transcript.
uint32_t RerolledSum(const DiceTerm& term, const RollRules& rules, RollReport& report)
{
    const uint32_t n = static_cast<uint32_t>(term.count);
    const bool always = term.Reroll() == RerollRule::Always;
    const uint32_t from = static_cast<uint32_t>(term.rerollFrom);
    const uint32_t span = static_cast<uint32_t>(term.rerollTo) - from;
    DiceStream dice(rules.sides);
    uint32_t sum = 0, extraDice = 0, pairing = 0;
    for (uint32_t i = 0; i < n; ++i) {
        int32_t v = rules.Banded(static_cast<uint32_t>(dice.Next(n - i)) + rules.eachDieConstant);
        if (static_cast<uint32_t>(v) - from <= span) {
            do {
                if (always && extraDice++ >= kMaxExtraDice) {
                    report.extraDiceRefused = true;
                    break;
                }
                v = rules.Banded(static_cast<uint32_t>(dice.Next(1)) + rules.eachDieConstant);
            } while (always && static_cast<uint32_t>(v) - from <= span);
        }
        if (term.hasLeast)
            v = std::max(v, term.least);
        if (term.hasMost)
            v = std::min(v, term.most);
        sum += static_cast<uint32_t>(term.counts ? term.Successes(v) : v);
        pairing += term.Pairs(v);
    }
    return sum + (pairing / 2) * static_cast<uint32_t>(term.pairsAdd);
}

// What the dice of a roll showed, for the words the dice say: how many
// stood at their highest and lowest values, and of the dice that count
// successes how many there were, at their lowest, and counting any.
struct DiceTally {
    uint32_t top = 0;
    uint32_t pooled = 0;
    uint32_t pooledLow = 0;
    uint32_t succeeding = 0;
};

class TermRoller {
public:
    TermRoller(const DiceTerm& term, Transcript* transcript, RollReport& report, DiceTally* tally)
        : m_term(term), m_set(ClassicSetOf(term)), m_rules(m_set), m_transcript(transcript), m_report(report),
          m_tally(tally), m_range(TermRange(term, m_rules))
    {
    }

    uint32_t Roll()
    {
        if (!m_transcript && !m_tally && m_term.Classic()) {
            // The same dice as the classic set's own quick ways throw them.
            RollReport sub{.limit = m_report.limit};
            const uint32_t total = static_cast<uint32_t>(m_set.Roll(nullptr, &sub));
            m_report.extraDiceRefused |= sub.extraDiceRefused;
            m_report.stopped |= sub.stopped;
            m_report.tooLarge |= sub.tooLarge;
            return total;
        }
        if (!m_transcript && !m_tally && m_rules.EarnsNothing() && !m_term.multiply) {
            if (DropsAsClassicKeep()) {
                // Every die above 0 and none bounded: all but the K lowest
                // are the classic keep of the rest, and its quick ways.
                m_set.m_bKeepHighest = 1;
                m_set.m_bAddRolls = 0;
                m_set.m_nKeepCount = m_term.count - m_term.keepCount;
                return static_cast<uint32_t>(m_set.Roll(nullptr));
            }
            if (m_term.Reroll() == RerollRule::None) {
                if (const auto counted = CountedTotal(m_term, m_rules))
                    return *counted;
            } else if (m_term.Keep() == TermKeep::All) {
                if (!m_rules.fudge && !m_term.counts) {
                    const RerolledDice::Rule rule{m_rules.sides,
                                                  static_cast<int32_t>(m_rules.eachDieConstant),
                                                  m_term.rerollFrom,
                                                  m_term.rerollTo,
                                                  m_term.Reroll() == RerollRule::Always,
                                                  m_term.hasLeast ? m_term.least : INT32_MIN,
                                                  m_term.hasMost ? m_term.most : INT32_MAX};
                    if (const auto sum = RerolledDice::Sum(rule, static_cast<uint32_t>(m_term.count), kMaxExtraDice))
                        return *sum;
                }
                return RerolledSum(m_term, m_rules, m_report);
            }
        }
        TermTotal total(m_term, TermRange(m_term, m_rules), MostDice(m_term, m_rules));
        if (!total.Fits()) {
            m_report.tooLarge = true;  // said before any die with a transcript
            return 0;
        }
        RollReport own{.limit = m_report.limit};
        ThrowDice(total, own);
        m_report.extraDiceRefused |= own.extraDiceRefused;
        m_report.stopped |= own.stopped;
        if (m_transcript) {
            if (m_term.Keep() != TermKeep::All && m_remembered.size() == m_thrown && !own.stopped)
                ListKept(*m_transcript, m_remembered, m_term.Keep(), static_cast<uint32_t>(m_term.keepCount));
            if (m_term.counts && !own.stopped)
                m_transcript->SendLine(kSuccesses, {Number(AsSigned(total.Shown()))});
            if (own.extraDiceRefused)
                m_transcript->SendLine(kExtraDiceStopped);
            if (own.stopped)
                m_transcript->SendLine(kRollStopped);
        }
        return total.Shown();
    }

private:
    bool DropsAsClassicKeep() const
    {
        return m_term.Keep() == TermKeep::DropLowest && m_term.keepCount < m_term.count && m_term.keepCount >= 0 &&
            m_term.Reroll() == RerollRule::None && !m_term.hasLeast && !m_term.hasMost && !m_rules.fudge &&
            m_rules.ValueRange().first > 0;
    }

    bool InRange(int32_t v) const { return v >= m_term.rerollFrom && v <= m_term.rerollTo; }

    int32_t Die(DiceStream& dice, uint64_t wanted) const
    {
        return m_rules.Banded(static_cast<uint32_t>(dice.Next(wanted)) + m_rules.eachDieConstant);
    }

    // The value a die stands at after its reroll, least and most.
    int32_t Value(DiceStream& dice, uint64_t wanted, uint32_t& extraDice, RollReport& report)
    {
        int32_t v = Die(dice, wanted);
        if (m_transcript)
            m_note.clear();
        const RerollRule reroll = m_term.Reroll();
        if (reroll != RerollRule::None && InRange(v)) {
            do {
                if (reroll == RerollRule::Always) {
                    if (extraDice >= kMaxExtraDice) {
                        report.extraDiceRefused = true;
                        break;
                    }
                    ++extraDice;
                }
                if (m_transcript)
                    Note(kRerolled, v);
                v = Die(dice, 1);
            } while (reroll == RerollRule::Always && InRange(v));
        }
        if (m_term.hasLeast && v < m_term.least) {
            if (m_transcript)
                Note(kRaised, v);
            v = m_term.least;
        }
        if (m_term.hasMost && v > m_term.most) {
            if (m_transcript)
                Note(kLowered, v);
            v = m_term.most;
        }
        if (m_transcript && m_term.counts) {
            const int32_t successes = m_term.Successes(v);
            if (successes != 0) {
                if (!m_note.empty())
                    m_note += ", ";
                m_note += Translatable::Translated("RollEngine",
                                                   successes > 1       ? kSuccessTwice
                                                       : successes > 0 ? kSuccess
                                                                       : kTakesAway);
            }
        }
        return v;
    }

    void NoteText(const char* text)
    {
        if (!m_note.empty())
            m_note += ", ";
        m_note += Translatable::Translated("RollEngine", text);
    }

    void Note(const char* text, int32_t was)
    {
        if (!m_note.empty())
            m_note += ", ";
        m_note += Translatable::Translated("RollEngine", text, {Number(was)});
    }

    void ThrowDice(TermTotal& total, RollReport& report)
    {
        uint64_t toThrow = static_cast<uint32_t>(m_term.count);
        if (toThrow == 0)
            return;
        DiceStream dice(m_rules.sides);
        uint32_t extraDice = 0;
        bool subtracting = false;
        for (uint64_t index = 0; index < toThrow; ++index) {
            const int32_t v = Value(dice, toThrow - index, extraDice, report);
            total.Add(v, subtracting);
            if (m_tally)
                Tally(v);
            uint32_t earned = static_cast<uint32_t>(m_rules.Later(v));
            if (index == 0 && !subtracting && m_rules.Lowers(v)) {
                subtracting = true;
                ++earned;
            }
            if (earned != 0)
                Earn(earned, extraDice, toThrow, report);
            ++m_thrown;
            if (!m_transcript) {
                if ((index + 1) % kDiceBetweenChecks == 0 && OverLimit(report))
                    return;
                continue;
            }
            if (m_remembered.size() + 1 == m_thrown && m_thrown <= kMostRemembered)
                m_remembered.push_back(v);
            if (m_term.counts) {
                // A pool says which of its dice added dice and which were added.
                if (index >= static_cast<uint32_t>(m_term.count))
                    NoteText(kAdded);
                if (earned != 0)
                    NoteText(kAddsADie);
            }
            m_transcript->DieLine(static_cast<uint32_t>(index), v, AsSigned(total.Shown()), m_note);
            if ((index + 1) % kDiceBetweenChecks == 0 && index + 1 < toThrow && !m_transcript->KeepGoing()) {
                report.stopped = true;
                return;
            }
        }
    }

    // The term as a classic set, in a set of this thread's kept for it: a
    // formula is rolled thousands of times in a row, and a new set each time
    // would cost more than its dice.
    static CAmbrelSet& ClassicSetOf(const DiceTerm& term)
    {
        thread_local CAmbrelSet scratch;
        SetClassicFields(scratch, term);
        return scratch;
    }

    void Tally(int32_t v)
    {
        m_tally->top += v == m_range.second;
        if (!m_term.counts)
            return;
        ++m_tally->pooled;
        m_tally->pooledLow += v == m_range.first;
        m_tally->succeeding += m_term.Successes(v) > 0 && v >= m_term.countFrom && v <= m_term.countTo;
    }

    const DiceTerm& m_term;
    CAmbrelSet& m_set;
    const RollRules m_rules;
    Transcript* m_transcript;
    RollReport& m_report;
    DiceTally* m_tally;
    std::pair<int64_t, int64_t> m_range;
    std::string m_note;
    size_t m_thrown = 0;
    std::vector<int32_t> m_remembered;
};

// Whether every term can be rolled with its transcript within the memory a
// roll may take: else nothing is rolled, as for a classic set too large to
// show.
bool Fits(const Formula& formula)
{
    for (const FormulaPart& part : formula.parts)
        for (const DiceTerm& term : part.terms) {
            const CAmbrelSet set = TermAsSet(term);
            const RollRules rules(set);
            if (!TermTotal(term, TermRange(term, rules), MostDice(term, rules)).Fits())
                return false;
        }
    return true;
}

// Whether the dice said `word` (OutcomeWords.h).
bool DiceSay(int32_t word, const DiceTally& t)
{
    const bool glitch = t.pooledLow * 2 > t.pooled;
    switch (word) {
    case kCriticalWord:
        return t.top >= 2;
    case kBotchWord:
        return t.succeeding == 0 && t.pooledLow > 0;
    case kGlitchWord:
        return glitch;
    case kCriticalGlitchWord:
        return glitch && t.succeeding == 0;
    }
    return false;
}

}  // namespace

int32_t RollFormula(const CAmbrelSet& set, Transcript* transcript, RollReport& report)
{
    const Formula& formula = set.m_formula;
    if (transcript && !Fits(formula)) {
        report.tooLarge = true;
        if (transcript)
            transcript->SendLine(kTooLarge);
        return 0;
    }
    const bool several = formula.TermCount() > 1;
    // The dice are looked at one by one where the transcript names their words.
    DiceTally counted;
    DiceTally* tally = transcript && !formula.diceWords.empty() ? &counted : nullptr;
    uint32_t total = static_cast<uint32_t>(formula.constant);
    for (const FormulaPart& part : formula.parts) {
        int32_t value = 0;
        for (size_t i = 0; i < part.terms.size() && !report.stopped; ++i) {
            const DiceTerm& term = part.terms[i];
            // A term taken away says so where its dice begin.
            if (transcript && several) {
                std::string heading = TermNotation(term);
                if (part.negative)
                    heading.insert(heading.begin(), '-');
                heading += ":\r\n";
                transcript->Send(heading.c_str());
            }
            const int32_t rolled = AsSigned(TermRoller(term, transcript, report, tally).Roll());
            if (transcript && several)
                transcript->SendLine(kSubtotal, {Number(rolled)});
            if (i == 0 || part.join == PartJoin::Single)
                value = rolled;
            else
                value = part.join == PartJoin::Highest ? std::max(value, rolled) : std::min(value, rolled);
        }
        if (transcript && part.join != PartJoin::Single && !report.stopped)
            transcript->SendLine(part.join == PartJoin::Highest ? kHighestOf : kLowestOf, {Number(value)});
        const uint32_t u = static_cast<uint32_t>(value);
        total = part.negative ? total - u : total + u;
        if (report.stopped)
            break;
    }
    if (transcript) {
        transcript->SendLine(kTotal, {Number(AsSigned(total))});
        std::string words;
        const auto say = [&](int32_t id) {
            if (const OutcomeWord* word = OutcomeWordOf(id))
                words += (words.empty() ? "" : ", ") + Translatable::Translated("OutcomeWords", word->text);
        };
        say(formula.WordOf(AsSigned(total)));
        for (int32_t word : formula.diceWords)
            if (DiceSay(word, counted))
                say(word);
        if (!words.empty())
            transcript->SendLine(kOutcome, {words});
    }
    return AsSigned(total);
}
