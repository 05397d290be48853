// The range of a set's totals, as a search over the dice a roll can throw:
// which values they show and how many dice those values earn.

#include "model/odds/TotalRange.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "model/FormulaSets.h"
#include "model/RollRules.h"

namespace {

// Dice of more sides than this are taken as ranges of values, not face by face.
constexpr uint32_t kMostFaces = 1u << 16;

// The lowest and highest of some values; empty until one is added.
struct Span {
    bool any = false;
    int64_t low = 0, high = 0;

    void Add(int64_t lo, int64_t hi)
    {
        low = any ? std::min(low, lo) : lo;
        high = any ? std::max(high, hi) : hi;
        any = true;
    }
};

// A die's values by what they do: any die after the first by the dice it
// earns (0, 1 or 2), the first die also by whether it turns the roll to
// taking away.
struct DieValues {
    Span later[3];
    Span first[2][3];
    Span all;
};

std::optional<DieValues> ValuesOf(const RollRules& rules)
{
    DieValues values;
    // Values from lo to hi that earn the same dice.
    auto add = [&](int64_t lo, int64_t hi) {
        const int32_t v = static_cast<int32_t>(lo);
        const int earns = rules.Later(v);
        values.later[earns].Add(lo, hi);
        values.first[rules.Lowers(v) ? 1 : 0][earns].Add(lo, hi);
        values.all.Add(lo, hi);
    };
    if (rules.sides <= kMostFaces) {
        for (uint32_t face = 1; face <= rules.sides; ++face)
            add(rules.Value(face), rules.Value(face));
        return values;
    }
    // A die this large: only the thresholds split its values (no doubles,
    // which a d100 has, and no bands, which a Fudge die has).
    if (rules.fudge || rules.doubles)
        return std::nullopt;
    const auto [lowest, highest] = rules.ValueRange();
    if (lowest == INT32_MIN && highest == INT32_MAX)
        return std::nullopt;
    std::vector<int64_t> cuts = {lowest, highest + 1};
    if (rules.high)
        cuts.push_back(std::clamp<int64_t>(rules.highThreshold, lowest, highest + 1));
    if (rules.low)
        cuts.push_back(std::clamp<int64_t>(int64_t{rules.lowThreshold} + 1, lowest, highest + 1));
    std::sort(cuts.begin(), cuts.end());
    for (size_t i = 0; i + 1 < cuts.size(); ++i)
        if (cuts[i] < cuts[i + 1])
            add(cuts[i], cuts[i + 1] - 1);
    return values;
}

// The largest (`most`) or smallest sum of the dice after the first: `base`
// of them come whatever they show, and each die earns its dice until
// `room` have been earned. The best sums use the best value of at most
// three kinds of die (earning none, one or two), so the search is over how
// many of each: x0 + x1 + x2 dice thrown = base + min(room, x1 + 2 x2).
std::optional<int64_t> LaterDice(const DieValues& values, int64_t base, int64_t room, bool most)
{
    if (base == 0)
        return 0;
    const int sign = most ? 1 : -1;
    int64_t score[3];
    for (int e = 0; e < 3; ++e)
        score[e] = sign * (most ? values.later[e].high : values.later[e].low);
    std::optional<int64_t> best;
    auto consider = [&](int64_t x0, int64_t x1, int64_t x2) {
        if (x0 < 0 || x1 < 0 || x2 < 0)
            return;
        const int64_t x[3] = {x0, x1, x2};
        for (int e = 0; e < 3; ++e)
            if (x[e] > 0 && !values.later[e].any)
                return;
        if (x0 + x1 + x2 != base + std::min(room, x1 + 2 * x2))
            return;
        const int64_t sum = x0 * score[0] + x1 * score[1] + x2 * score[2];
        if (!best || sum > *best)
            best = sum;
    };
    const int64_t thrownAtMost = base + room;
    for (int64_t x2 = 0; x2 <= room; ++x2) {
        // Below the limit: every earning die throws one more.
        consider(base + x2, 0, x2);
        consider(base + x2, room - 2 * x2, x2);
        // At the limit: as many dice as it allows, enough of them earning.
        const int64_t fewest = std::max<int64_t>(0, room - 2 * x2);
        consider(thrownAtMost - fewest - x2, fewest, x2);
        consider(0, thrownAtMost - x2, x2);
    }
    consider(0, 0, thrownAtMost);
    if (!best)
        return std::nullopt;
    return sign * *best;
}

std::optional<std::pair<int64_t, int64_t>> AddRange(const DieValues& values, int64_t count)
{
    std::optional<int64_t> lowest, highest;
    for (int lowers = 0; lowers < 2; ++lowers)
        for (int earns = 0; earns < 3; ++earns) {
            const Span& first = values.first[lowers][earns];
            if (!first.any)
                continue;
            const int64_t extra = earns + lowers;
            const int64_t base = count - 1 + extra, room = kMaxExtraDice - extra;
            // Once the first die lowers, every later die is taken away.
            const auto most = LaterDice(values, base, room, lowers == 0);
            const auto least = LaterDice(values, base, room, lowers != 0);
            if (!most || !least)
                continue;
            const int64_t high = first.high + (lowers ? -*most : *most);
            const int64_t low = first.low + (lowers ? -*least : *least);
            highest = highest ? std::max(*highest, high) : high;
            lowest = lowest ? std::min(*lowest, low) : low;
        }
    if (!lowest || !highest)
        return std::nullopt;
    return std::pair{*lowest, *highest};
}

std::optional<std::pair<int64_t, int64_t>> ProductRange(const Span& die, int64_t count)
{
    int64_t low = die.low, high = die.high;
    for (int64_t i = 1; i < count; ++i) {
        const int64_t ends[] = {low * die.low, low * die.high, high * die.low, high * die.high};
        const int64_t nextLow = *std::min_element(std::begin(ends), std::end(ends));
        const int64_t nextHigh = *std::max_element(std::begin(ends), std::end(ends));
        if (nextLow < INT32_MIN || nextHigh > INT32_MAX)
            return std::nullopt;  // wraps: any product may come up
        if (nextLow == low && nextHigh == high)
            break;  // no further die changes it
        low = nextLow;
        high = nextHigh;
    }
    return std::pair{low, high};
}

using Ends = std::pair<int64_t, int64_t>;

bool Fits32(const Ends& ends) { return ends.first >= INT32_MIN && ends.second <= INT32_MAX; }

// The ends of a term with new options. A reroll narrows nothing: the
// rerolled die may show any value again, and rolling again until another
// value stops, however unlikely, when the extra dice run out. Open-ended
// rules and products among new options are estimated, and so left out.
std::optional<Ends> NewOptionsTerm(const DiceTerm& term)
{
    if (term.openHigh || term.openLow || term.doubles || term.multiply)
        return std::nullopt;
    const RollRules rules(TermAsSet(term));
    Span die;
    if (rules.sides <= kMostFaces) {
        for (uint32_t face = 1; face <= rules.sides; ++face)
            die.Add(rules.Value(face), rules.Value(face));
    } else {
        const auto [lowest, highest] = rules.ValueRange();
        if (lowest == INT32_MIN && highest == INT32_MAX)
            return std::nullopt;
        die.Add(lowest, highest);
    }
    if (!die.any)
        return std::nullopt;
    // Raising to the least, then lowering to the most, keeps the order of values.
    const auto bounded = [&](int64_t v) {
        if (term.hasLeast)
            v = std::max<int64_t>(v, term.least);
        if (term.hasMost)
            v = std::min<int64_t>(v, term.most);
        return v;
    };
    int64_t low = bounded(die.low), high = bounded(die.high);
    const int64_t n = static_cast<uint32_t>(term.count);
    if (term.counts) {
        // A pool counts each die's successes, from its fewest to its most.
        if (rules.sides > kMostFaces)
            return std::nullopt;
        int64_t fewest = INT64_MAX, most = INT64_MIN;
        for (uint32_t face = 1; face <= rules.sides; ++face) {
            const int64_t successes = term.Successes(static_cast<int32_t>(bounded(rules.Value(face))));
            fewest = std::min(fewest, successes);
            most = std::max(most, successes);
        }
        return Ends{n * fewest, n * most};
    }
    const int64_t k = std::min<int64_t>(static_cast<uint32_t>(term.keepCount), n);
    int64_t counted = n;
    switch (term.Keep()) {
    case TermKeep::All:
        break;
    case TermKeep::Highest:  // among as many zeros as are kept
        counted = k;
        low = std::max<int64_t>(low, 0);
        high = std::max<int64_t>(high, 0);
        break;
    case TermKeep::Lowest:
        counted = k;
        break;
    case TermKeep::DropLowest:
    case TermKeep::DropHighest:
        counted = n - k;
        break;
    default:
        return std::nullopt;
    }
    return Ends{counted * low, counted * high};
}

// A term's totals, as the engine turns them to 32 bits before a group
// compares them: nothing where they wrap.
std::optional<Ends> TermTotals(const DiceTerm& term)
{
    std::optional<Ends> ends;
    if (term.Classic()) {
        if (const auto classic = ReachableTotals(TermAsSet(term)))
            ends = Ends{classic->first, classic->second};
    } else {
        ends = NewOptionsTerm(term);
    }
    if (!ends || !Fits32(*ends))
        return std::nullopt;
    return ends;
}

// The parts added up, each the highest or lowest of its terms where it
// groups them, then the constant.
std::optional<std::pair<int32_t, int32_t>> FormulaTotals(const Formula& formula)
{
    Ends sum{formula.constant, formula.constant};
    for (const FormulaPart& part : formula.parts) {
        std::optional<Ends> value;
        for (const DiceTerm& term : part.terms) {
            const auto ends = TermTotals(term);
            if (!ends)
                return std::nullopt;
            if (!value)
                value = ends;
            else if (part.join == PartJoin::Lowest)
                value = Ends{std::min(value->first, ends->first), std::min(value->second, ends->second)};
            else
                value = Ends{std::max(value->first, ends->first), std::max(value->second, ends->second)};
        }
        if (!value)
            return std::nullopt;
        if (part.negative)
            value = Ends{-value->second, -value->first};
        sum = Ends{sum.first + value->first, sum.second + value->second};
    }
    if (!Fits32(sum))
        return std::nullopt;
    return std::pair{static_cast<int32_t>(sum.first), static_cast<int32_t>(sum.second)};
}

}  // namespace

std::optional<std::pair<int32_t, int32_t>> ReachableTotals(const CAmbrelSet& set)
{
    if (set.HasFormula())
        return FormulaTotals(set.m_formula);
    const RollRules rules(set);
    const int64_t count = static_cast<uint32_t>(set.m_nRollCount);
    std::optional<std::pair<int64_t, int64_t>> dice;
    if (count == 0 || rules.combine == Combine::None) {
        dice = std::pair<int64_t, int64_t>{0, 0};  // no dice, or dice that do not count
    } else {
        const auto values = ValuesOf(rules);
        if (!values)
            return std::nullopt;
        if (rules.combine == Combine::KeepHighest) {
            // The highest of the dice and as many zeros as are kept. A high
            // rule alone earns dice from the highest faces: the fewest dice
            // are the set's, all at the lowest face that earns nothing; the
            // most are the limit's too, all at the highest face.
            if (rules.doubles || rules.low)
                return std::nullopt;
            const int64_t keep = static_cast<uint32_t>(set.m_nKeepCount);
            const Span& earning = values->later[1];
            const Span& plain = values->later[0];
            const int64_t lowest = plain.any
                ? std::min(count, keep) * std::max<int64_t>(plain.low, 0)
                : std::min(count + kMaxExtraDice, keep) * std::max<int64_t>(earning.low, 0);
            const int64_t highest = earning.any
                ? std::min(count + kMaxExtraDice, keep) * std::max<int64_t>(earning.high, 0)
                : std::min(count, keep) * std::max<int64_t>(plain.high, 0);
            dice = std::pair{lowest, highest};
        } else if (rules.combine == Combine::Add) {
            dice = AddRange(*values, count);
        } else {
            if (!rules.EarnsNothing())
                return std::nullopt;
            dice = ProductRange(values->all, count);
        }
    }
    if (!dice)
        return std::nullopt;
    const int64_t constant = static_cast<int32_t>(rules.totalConstant);
    const int64_t low = dice->first + constant, high = dice->second + constant;
    if (low < INT32_MIN || high > INT32_MAX)
        return std::nullopt;
    return std::pair{static_cast<int32_t>(low), static_cast<int32_t>(high)};
}

// A formula's totals wrap where one of its terms' do, or where the terms'
// largest totals and the constant together pass 32 bits.
bool FormulaCanWrap(const Formula& formula)
{
    long double bound = std::abs(static_cast<long double>(formula.constant));
    for (const FormulaPart& part : formula.parts)
        for (const DiceTerm& term : part.terms) {
            const CAmbrelSet asSet = TermAsSet(term);
            // Products are the classic calculation's; a sum is bounded by its dice.
            if (term.multiply && TotalsCanWrap(asSet))
                return true;
            const RollRules rules(asSet);
            const auto [lowest, highest] = DieValueRange(term);
            if (rules.ValueRange().first == INT32_MIN && rules.ValueRange().second == INT32_MAX)
                return true;  // a die's own values wrap
            const bool earns = !rules.EarnsNothing() || term.Reroll() == RerollRule::Always;
            const long double dice =
                static_cast<long double>(static_cast<uint32_t>(term.count)) + (earns ? kMaxExtraDice : 0);
            const long double biggest = static_cast<long double>(std::max(-lowest, highest));
            bound += term.counts ? 2 * dice : term.multiply ? 0 : dice * biggest;
        }
    return bound > INT32_MAX;
}

bool TotalsCanWrap(const CAmbrelSet& set)
{
    if (set.HasFormula())
        return FormulaCanWrap(set.m_formula);
    const RollRules rules(set);
    const int64_t count = static_cast<uint32_t>(set.m_nRollCount);
    if (count == 0 || rules.combine == Combine::None)
        return false;  // the constant alone, a 32-bit number
    if (ReachableTotals(set))
        return false;
    const auto [lowest, highest] = rules.ValueRange();
    if (lowest == INT32_MIN && highest == INT32_MAX)
        return true;  // a die's own values wrap
    // Bounds in a type that holds them exactly: up to 2^32 dice of up to 2^31.
    const long double dice = static_cast<long double>(count + (rules.EarnsNothing() ? 0 : kMaxExtraDice));
    const long double biggest = static_cast<long double>(std::max(-lowest, highest));
    const long double constant = static_cast<long double>(std::abs(int64_t{static_cast<int32_t>(rules.totalConstant)}));
    const long double limit = INT32_MAX;
    switch (rules.combine) {
    case Combine::Add:
        return dice * biggest + constant > limit;
    case Combine::KeepHighest: {
        // Kept dice are never below the zeros they start as.
        const long double kept = std::min(dice, static_cast<long double>(static_cast<uint32_t>(set.m_nKeepCount)));
        return kept * static_cast<long double>(std::max<int64_t>(highest, 0)) + constant > limit;
    }
    case Combine::Multiply: {
        if (biggest <= 1)
            return false;  // no product grows
        long double product = 1;
        for (int64_t i = 0; i < count + (rules.EarnsNothing() ? 0 : kMaxExtraDice) && product <= limit; ++i)
            product *= biggest;
        return product + constant > limit;
    }
    case Combine::None:
        break;
    }
    return false;
}
