// The exact odds of a set that has a formula. Each term's totals come
// first: a term a classic set can say has that set's odds; a term with the
// new options has a die whose law is the face's, rerolled and bounded as
// the engine does, and its keep mode is a keep-highest of those dice (the
// lowest dice are the highest of their mirror images, highest - v). The
// parts then add up (convolutions), a group of terms takes its highest or
// lowest (products of the terms' distribution functions), and the constant
// comes last. Terms are independent: each throws dice of its own.
//
// Beyond the calculation, and so estimated: the low rule and doubles
// beside keeping the lowest or dropping dice with new options, dropping
// dice where every die explodes, and rerolls until where the 10,000 extra
// dice could run out.

#include <algorithm>
#include <cmath>
#include <map>

#include "model/FormulaSets.h"
#include "model/OutcomeWords.h"
#include "model/RollRules.h"
#include "model/odds/OddsWork.h"
#include "model/odds/PortableMath.h"

namespace {

using namespace OddsWork;

// Totals as the engine adds them: 32 bits, signed, ascending.
using Law = std::vector<std::pair<int64_t, double>>;

constexpr const char* kBeyond = AMBREL_TEXT(
    "Odds", "Ambrel does not compute open-ended rules or products together with rerolls, minimums or drops");

Law LawOf(const Cells& cells)
{
    std::map<int64_t, double> merged;
    for (const auto& [value, p] : cells)
        if (p > 0)
            merged[static_cast<int32_t>(static_cast<uint32_t>(value))] += p;
    return Law(merged.begin(), merged.end());
}

Cells CellsOf(const Law& law)
{
    Cells cells;
    cells.reserve(law.size());
    for (const auto& [total, p] : law)
        cells.emplace_back(static_cast<uint64_t>(total), p);
    return cells;
}

// Whether rerolling until another value could use up the 10,000 extra
// dice with a chance worth counting: the rerolls of n dice that each reroll
// with probability p are failures before n successes, and Chernoff's bound
// on Bin(n + limit - 1, 1 - p) <= n - 1 decides.
bool RerollsMayRunOut(uint64_t n, double p)
{
    if (p <= 0)
        return false;
    if (p >= 1)
        return true;
    const double m = static_cast<double>(n) + kMaxExtraDice - 1, a = static_cast<double>(n) - 1, q = 1 - p;
    const double x = a / m;
    if (x >= q)
        return true;
    const double divergence = (x > 0 ? x * PortableMath::Log(x / q) : 0) + (1 - x) * PortableMath::Log((1 - x) / p);
    return -m * divergence > PortableMath::Log(kNegligible);
}

// Rolling again until beside open-ended rules: the rerolls and the dice the
// rules earn spend the same 10,000 extra dice. A throw is thrown again (one
// more throw) with the chance r of the range, else its value earns 0, 1 or
// 2 dice as the rules say: the chains' throws earn as a die of those odds,
// and where they could reach the limit from the n dice and the one the low
// rule's first die may earn, the odds are not computed.
void RerollsBesideChainsWithinLimit(const DiceTerm& term, const RollRules& rules, double inRange,
                                    const std::map<int64_t, double, std::greater<>>& values)
{
    double earning[3] = {0, 0, 0};
    for (const auto& [v, p] : values)
        earning[rules.Later(static_cast<int32_t>(v))] += p;
    std::vector<Dist> byThrow;
    for (int e = 0; e < 3; ++e)
        byThrow.push_back(Dist{0, {(1 - inRange) * earning[e] + (e == 1 ? inRange : 0.0)}});
    if (LimitReachable(byThrow, uint64_t{static_cast<uint32_t>(term.count)} + 1))
        throw TooLarge{AMBREL_TEXT("Odds", "its rerolls may use up the 10,000 extra dice a roll may earn")};
}

// One die of a term with new options: its values, highest first.
Held<std::pair<int64_t, double>> DieValues(const DiceTerm& term, const RollRules& rules)
{
    if (rules.sides > kMaxPoints)
        throw TooLarge{AMBREL_TEXT("Odds", "its dice have more sides than Ambrel can go through one by one")};
    std::map<int64_t, double, std::greater<>> plain;
    const double each = 1.0 / static_cast<double>(rules.sides);
    for (uint32_t face = 1; face <= rules.sides; ++face)
        plain[rules.Value(face)] += each;
    const auto rerolled = [&](int64_t v) {
        return term.Reroll() != RerollRule::None && v >= term.rerollFrom && v <= term.rerollTo;
    };
    double inRange = 0;
    for (const auto& [v, p] : plain)
        if (rerolled(v))
            inRange += p;
    if (term.Reroll() == RerollRule::Always && RerollsMayRunOut(static_cast<uint32_t>(term.count), inRange))
        throw TooLarge{AMBREL_TEXT("Odds", "its rerolls may use up the 10,000 extra dice a roll may earn")};
    std::map<int64_t, double, std::greater<>> values;
    for (const auto& [v, p] : plain) {
        double q = p;
        if (term.Reroll() == RerollRule::Once)
            q = (rerolled(v) ? 0 : p) + inRange * p;
        else if (term.Reroll() == RerollRule::Always)
            q = rerolled(v) ? 0 : p / (1 - inRange);
        int64_t value = v;
        if (term.hasLeast)
            value = std::max<int64_t>(value, term.least);
        if (term.hasMost)
            value = std::min<int64_t>(value, term.most);
        if (q > 0)
            values[value] += q;
    }
    if (term.Reroll() == RerollRule::Always && !rules.EarnsNothing())
        RerollsBesideChainsWithinLimit(term, rules, inRange, values);
    return Held<std::pair<int64_t, double>>(values.begin(), values.end());
}

// `values` moved by `shift` (or mirrored, highest - v), highest first.
Held<std::pair<int64_t, double>> Moved(const Held<std::pair<int64_t, double>>& values, int64_t shift, bool mirror)
{
    Held<std::pair<int64_t, double>> moved;
    for (const auto& [v, p] : values)
        moved.emplace_back(mirror ? shift - v : v - shift, p);
    std::sort(moved.begin(), moved.end(), std::greater<>());
    return moved;
}

// The sum of the k highest (or lowest) of n dice of `values`.
Cells Extreme(const Held<std::pair<int64_t, double>>& values, uint64_t n, uint64_t k, bool highest, const Work& work)
{
    k = std::min(k, n);
    if (k == 0)
        return Cells{{0, 1.0}};
    const int64_t top = values.front().first, bottom = values.back().first;
    // Values of 0 and more, so that the zeros keep-highest starts with never count.
    Cells cells = KeepOf(highest ? Moved(values, bottom, false) : Moved(values, top, true), n, k, work);
    const uint64_t shift = static_cast<uint64_t>(highest ? bottom : top) * k;
    for (auto& [total, p] : cells)
        total = highest ? total + shift : shift - total;
    return cells;
}

// Weighted counts of a pool's die, highest first, as KeepEvery takes them.
Held<std::pair<int64_t, double>> Descending(const std::map<int64_t, double>& law)
{
    return Held<std::pair<int64_t, double>>(law.rbegin(), law.rend());
}

// The sum of the run of dice at or above the threshold that a die of the
// high rule starts: l dice of `high` (their weights summing to q) with
// chance q^l (1 - q), followed until less than 1e-20 is left.
std::map<int64_t, double> Runs(const std::map<int64_t, double>& high, double q, const Work& work)
{
    // Runs of many dice over many values are not followed: a few seconds
    // would go before the limit of the work said so.
    constexpr double kMostSteps = 2e7;
    double steps = 0;
    std::map<int64_t, double> runs, run{{0, 1.0}};
    for (double weight = 1 - q; weight > 1e-20; weight *= q) {
        work.Check();
        for (const auto& [a, p] : run)
            runs[a] += weight * p;
        if (q == 0)
            break;
        steps += static_cast<double>(run.size()) * static_cast<double>(high.size());
        if (steps > kMostSteps)
            throw TooLarge{kBeyond};
        std::map<int64_t, double> longer;
        for (const auto& [a, p] : run)
            for (const auto& [b, r] : high)
                longer[a + b] += p * r / q;
        run = std::move(longer);
    }
    return runs;
}

// A pool: each die adds its successes. Where the high rule earns dice
// (10-again), every die of the set starts a chain of the dice it earns:
// l dice at or above the threshold, then one below it, with l geometric;
// the chain's successes are l draws of the high dice' and one of the
// others', and the pool the sum of its n chains. (Added dice with new
// options take the classic sum of open-ended dice: ClassicOfItsDie.)
Law Sum(const Law& a, const Law& b, const Work& work);
double Power(double q, double n);

// A pool whose pairs add (Pairs >= 10 Add 2): by the number t of its dice
// that make pairs (binomial), the others' successes and theirs summed,
// and pairsAdd for each of the t / 2 pairs.
Cells PairedCells(const DiceTerm& term, const RollRules& rules, const Work& work)
{
    constexpr uint64_t kMostPairedDice = 400;
    const uint64_t n = static_cast<uint32_t>(term.count);
    if (n > kMostPairedDice || !rules.EarnsNothing())
        throw TooLarge{kBeyond};
    std::map<int64_t, double> pairing, other;
    double q = 0;
    for (const auto& [v, p] : DieValues(term, rules)) {
        const int64_t successes = term.Successes(static_cast<int32_t>(v));
        if (term.Pairs(static_cast<int32_t>(v))) {
            pairing[successes] += p;
            q += p;
        } else {
            other[successes] += p;
        }
    }
    const auto normalised = [](std::map<int64_t, double> law, double mass) {
        Law result;
        for (const auto& [v, p] : law)
            result.emplace_back(v, p / mass);
        return result;
    };
    const Law high = q > 0 ? normalised(pairing, q) : Law{{0, 1.0}};
    const Law low = q < 1 ? normalised(other, 1 - q) : Law{{0, 1.0}};
    // The sums of m dice of each kind, for m = 0 to n.
    std::vector<Law> highs{Law{{0, 1.0}}}, lows{Law{{0, 1.0}}};
    for (uint64_t m = 1; m <= n; ++m) {
        highs.push_back(Sum(highs.back(), high, work));
        lows.push_back(Sum(lows.back(), low, work));
    }
    Cells cells;
    double choose = 1;  // n choose t
    for (uint64_t t = 0; t <= n; ++t) {
        work.Check();
        const double weight = choose * Power(q, static_cast<double>(t)) * Power(1 - q, static_cast<double>(n - t));
        choose = choose * static_cast<double>(n - t) / static_cast<double>(t + 1);
        if (weight <= 0)
            continue;
        const int64_t bonus = static_cast<int64_t>(t / 2) * term.pairsAdd;
        for (const auto& [total, p] : Sum(highs[t], lows[n - t], work))
            cells.emplace_back(static_cast<uint64_t>(total + bonus), weight * p);
    }
    return cells;
}

Cells PoolCells(const DiceTerm& term, const RollRules& rules, const Work& work)
{
    if (term.hasPairs)
        return PairedCells(term, rules, work);
    const uint64_t n = static_cast<uint32_t>(term.count);
    if (n == 0)
        return Cells{{0, 1.0}};
    if (rules.low || rules.doubles)
        throw TooLarge{kBeyond};
    std::map<int64_t, double> high, low, all;
    double q = 0;
    for (const auto& [v, p] : DieValues(term, rules)) {
        const int64_t adds = term.Successes(static_cast<int32_t>(v));
        all[adds] += p;
        if (rules.Later(static_cast<int32_t>(v)) > 0) {
            high[adds] += p;
            q += p;
        } else {
            low[adds] += p;
        }
    }
    if (q == 0)
        return KeepEvery(Descending(all), n, work);
    if (RerollsMayRunOut(n, q))
        throw TooLarge{kBeyond};
    // The run of high dice, then one below (whose weights sum to 1 - q).
    std::map<int64_t, double> chain;
    for (const auto& [a, p] : Runs(high, q, work))
        for (const auto& [b, r] : low)
            chain[a + b] += p * r / (1 - q);
    return KeepEvery(Descending(chain), n, work);
}

// A die of a term as the classic calculations take it: its values with
// their chances, consecutive from the lowest (some perhaps never shown).
DieLaw LawOfItsDie(const RollRules& rules, const Held<std::pair<int64_t, double>>& values)
{
    const int64_t lowest = values.back().first, highest = values.front().first;
    if (highest - lowest >= static_cast<int64_t>(kMaxPoints))
        throw TooLarge{AMBREL_TEXT("Odds", "its dice have more values than Ambrel can hold totals for")};
    Held<Face> faces(static_cast<size_t>(highest - lowest + 1));
    for (size_t i = 0; i < faces.size(); ++i)
        faces[i] = {static_cast<int32_t>(lowest + static_cast<int64_t>(i)), 0.0};
    for (const auto& [v, p] : values)
        faces[static_cast<size_t>(v - lowest)].probability += p;
    return DieLaw(rules, std::move(faces));
}

// The dice of a term the high rule adds to, as its chains throw them: every
// die starts a chain of dice at or above the threshold (`above`, their
// chance q) that ends with one below it (`below`), so a roll has exactly n
// dice below and a negative binomial number above, every one above at least
// every one below. Where every die earns, or so many do that the limit of
// extra dice is reached but for a chance below 1e-18, the roll is its dice
// and the limit's, whatever they show (`certain`); where the limit is
// reached only sometimes, it is not computed.
struct Chains {
    Held<std::pair<int64_t, double>> all, above, below;  // highest first, each summing to 1
    std::map<int64_t, double> high;  // the dice above with their own chances
    double q = 0;
    bool certain = false;
};

Chains ChainsOf(const DiceTerm& term, const RollRules& rules)
{
    Chains chains;
    chains.all = DieValues(term, rules);
    std::map<int64_t, double, std::greater<>> above, below;
    for (const auto& [v, p] : chains.all) {
        const bool earns = rules.Later(static_cast<int32_t>(v)) > 0;
        (earns ? above : below)[v] += p;
        if (earns)
            chains.high[v] += p;
        chains.q += earns ? p : 0;
    }
    const uint64_t n = static_cast<uint32_t>(term.count);
    const DieLaw law = LawOfItsDie(rules, chains.all);
    const std::vector<Dist> byEarning = ByEarning(law, rules);
    chains.certain = below.empty() || LimitAlmostSure(byEarning, n);
    if (chains.certain)
        return chains;
    if (LimitReachable(byEarning, n))
        throw TooLarge{kLimitSometimes};
    for (const auto& [v, p] : above)
        chains.above.emplace_back(v, p / chains.q);
    for (const auto& [v, p] : below)
        chains.below.emplace_back(v, p / (1 - chains.q));
    return chains;
}

// Keeping the lowest K, or dropping the lowest or highest K, of dice the
// high rule adds to (ChainsOf). The K lowest are the K lowest of the n
// below; dropping them leaves the others of the n and every die above,
// whose sum is the chains' runs (l dice above, l geometric), independent of
// them. Dropping the highest K: with G >= K dice above, the K dropped are
// the highest of them and what stays is the G - K lowest of them and all n
// below; with G < K, the n - (K - G) lowest of those below.
Cells ExplodingKept(const DiceTerm& term, const RollRules& rules, double& omitted, const Work& work)
{
    const uint64_t n = static_cast<uint32_t>(term.count), k = static_cast<uint32_t>(term.keepCount);
    if (n == 0)
        return Cells{{0, 1.0}};
    // The lowest K reach above the n dice below only past them: not followed.
    if (k > n && term.Keep() != TermKeep::DropHighest)
        throw TooLarge{kBeyond};
    const Chains chains = ChainsOf(term, rules);
    if (chains.certain) {
        // The roll's dice and the limit's: their K lowest, where K is few;
        // keeping all but a few of ten thousand dice is not followed.
        if (term.Keep() != TermKeep::Lowest)
            throw TooLarge{kBeyond};
        return Extreme(chains.all, n + kMaxExtraDice, k, false, work);
    }
    if (chains.above.size() * chains.below.size() > 4096)
        throw TooLarge{kBeyond};
    if (term.Keep() == TermKeep::Lowest)
        return Extreme(chains.below, n, k, false, work);
    if (term.Keep() == TermKeep::DropLowest) {
        const Law above = LawOf(KeepEvery(Descending(Runs(chains.high, chains.q, work)), n, work));
        return CellsOf(Sum(above, LawOf(Extreme(chains.below, n, n - k, true, work)), work));
    }
    const std::vector<double> chance = HighDiceChances(n, chains.q, 1 - chains.q, omitted, work);
    // Each count of dice above keeps its own share of them: few counts, or few values.
    if (chance.size() * chains.above.size() > 4096)
        throw TooLarge{kBeyond};
    const Law belowSum = LawOf(KeepEvery(chains.below, n, work));
    Cells cells;
    for (uint64_t g = 0; g < chance.size(); ++g) {
        if (chance[g] <= 0)
            continue;
        const Cells stays = g >= k ? CellsOf(Sum(LawOf(Extreme(chains.above, g, g - k, false, work)), belowSum, work))
            : k - g >= n           ? Cells{{0, 1.0}}
                                   : Extreme(chains.below, n, n - (k - g), false, work);
        for (const auto& [total, p] : stays)
            cells.emplace_back(total, p * chance[g]);
    }
    return cells;
}

// A term whose dice the classic calculations can take once their die is
// the term's (rerolled and bounded): the open-ended rules or products
// beside the new options, with every die added or multiplied or the
// highest kept, each die's value being where the open-ended rules look.
bool ClassicOfItsDie(const DiceTerm& term, const RollRules& rules)
{
    if (term.counts)
        return false;
    if (term.Keep() == TermKeep::Highest)
        return !rules.EarnsNothing();
    return term.Keep() == TermKeep::All && (!rules.EarnsNothing() || term.multiply);
}

Cells ClassicOfItsDie(const CAmbrelSet& set, const DiceTerm& term, const RollRules& rules, double& omitted,
                      const Work& work)
{
    return CellsOfLaw(set, LawOfItsDie(rules, DieValues(term, rules)), rules, work, omitted);
}

Cells NewTermCells(const DiceTerm& term, double& omitted, const Work& work)
{
    const CAmbrelSet set = TermAsSet(term);
    const RollRules rules(set);
    if (ClassicOfItsDie(term, rules))
        return ClassicOfItsDie(set, term, rules, omitted, work);
    if (term.counts && !term.multiply && term.Keep() == TermKeep::All)
        return PoolCells(term, rules, work);
    if (rules.high && !rules.low && !rules.doubles && !term.multiply && !term.counts && term.Keep() != TermKeep::All)
        return ExplodingKept(term, rules, omitted, work);
    if (!rules.EarnsNothing() || term.multiply)
        throw TooLarge{kBeyond};
    const uint64_t n = static_cast<uint32_t>(term.count), k = static_cast<uint32_t>(term.keepCount);
    if (n == 0)
        return Cells{{0, 1.0}};
    const auto values = DieValues(term, rules);
    switch (term.Keep()) {
    case TermKeep::All:
        return KeepEvery(values, n, work);
    case TermKeep::Highest: {
        // The classic keep: a die below 0 counts as 0.
        Held<std::pair<int64_t, double>> kept;
        for (const auto& [v, p] : values) {
            const int64_t shown = std::max<int64_t>(v, 0);
            if (!kept.empty() && kept.back().first == shown)
                kept.back().second += p;
            else
                kept.emplace_back(shown, p);
        }
        return KeepOf(kept, n, k, work);
    }
    case TermKeep::Lowest:
        return Extreme(values, n, k, false, work);
    case TermKeep::DropLowest:
        return Extreme(values, n, k >= n ? 0 : n - k, true, work);
    case TermKeep::DropHighest:
        return Extreme(values, n, k >= n ? 0 : n - k, false, work);
    }
    throw TooLarge{kBeyond};
}

Law TermLaw(const DiceTerm& term, const Work& work, double& omitted)
{
    if (term.Classic()) {
        double own = 0;
        Law law = LawOf(ClassicCells(TermAsSet(term), work, own));
        omitted += own;
        return law;
    }
    double own = 0;
    Law law = LawOf(NewTermCells(term, own, work));
    omitted += own;
    return law;
}

// The highest (or lowest) of independent totals: where F_i are the
// distribution functions, P(max <= x) is their product.
Law Extremum(const std::vector<Law>& laws, bool highest, const Work& work)
{
    std::vector<int64_t> totals;
    for (const Law& law : laws)
        for (const auto& o : law)
            totals.push_back(o.first);
    std::sort(totals.begin(), totals.end());
    totals.erase(std::unique(totals.begin(), totals.end()), totals.end());
    // For the lowest, P(min > x) is the product of the tails above x.
    std::vector<double> product(totals.size(), 1.0);
    for (const Law& law : laws) {
        work.Check();
        double below = 0;
        size_t j = 0;
        for (size_t i = 0; i < totals.size(); ++i) {
            while (j < law.size() && law[j].first <= totals[i])
                below += law[j++].second;
            product[i] *= highest ? std::min(1.0, below) : std::max(0.0, 1 - below);
        }
    }
    Law result;
    for (size_t i = 0; i < totals.size(); ++i) {
        const double before = i == 0 ? (highest ? 0.0 : 1.0) : product[i - 1];
        const double p = highest ? product[i] - before : before - product[i];
        if (p > 0)
            result.emplace_back(totals[i], p);
    }
    return result;
}

Law Negated(const Law& law)
{
    Law negated;
    for (auto it = law.rbegin(); it != law.rend(); ++it)
        negated.emplace_back(static_cast<int32_t>(0u - static_cast<uint32_t>(it->first)), it->second);
    std::sort(negated.begin(), negated.end());
    return negated;
}

// The sum of two independent totals, 32 bits wrapping: by transform where
// both lie close together, die by die where they do not.
Law Sum(const Law& a, const Law& b, const Work& work)
{
    // A law with no values (a total that cannot happen) makes no sum; reading
    // its ends would be undefined.
    if (a.empty() || b.empty())
        return {};
    const int64_t spanA = a.back().first - a.front().first, spanB = b.back().first - b.front().first;
    if (spanA < static_cast<int64_t>(kMaxPoints) && spanB < static_cast<int64_t>(kMaxPoints)) {
        const auto dense = [](const Law& law) {
            Dist d{static_cast<uint64_t>(law.front().first),
                   Probabilities(static_cast<size_t>(law.back().first - law.front().first + 1), 0.0)};
            for (const auto& [total, p] : law)
                d.p[static_cast<size_t>(total - law.front().first)] += p;
            return d;
        };
        Cells cells;
        AddInto(cells, Convolve(dense(a), dense(b), work), 1.0);
        return LawOf(cells);
    }
    if (static_cast<double>(a.size()) * static_cast<double>(b.size()) > kMostProductSteps)
        throw TooLarge{AMBREL_TEXT("Odds", "its dice have more values than Ambrel can hold totals for")};
    Cells cells;
    for (const auto& [x, p] : a) {
        work.Check();
        for (const auto& [y, q] : b)
            cells.emplace_back(static_cast<uint64_t>(x + y), p * q);
    }
    return LawOf(cells);
}

// q^n, the same bits on every processor.
double Power(double q, double n)
{
    if (q <= 0)
        return n == 0 ? 1.0 : 0.0;
    return q >= 1 ? 1.0 : PortableMath::Exp(n * PortableMath::Log(q));
}

// What one die of a term shows for the words of the dice: at its highest
// value, at its lowest, counting a success, and at its lowest without one.
struct DieKinds {
    double top = 0, low = 0, success = 0, lowFailing = 0;
};

DieKinds KindsOf(const DiceTerm& term, const RollRules& rules)
{
    DieKinds kinds;
    const auto [lowest, highest] = DieValueRange(term);
    for (const auto& [v, p] : DieValues(term, rules)) {
        const bool success =
            term.counts && term.Successes(static_cast<int32_t>(v)) > 0 && v >= term.countFrom && v <= term.countTo;
        kinds.top += v == highest ? p : 0;
        kinds.low += v == lowest ? p : 0;
        kinds.success += success ? p : 0;
        kinds.lowFailing += v == lowest && !success ? p : 0;
    }
    return kinds;
}

// The chance that the pool's dice show more than half of them at their
// lowest: the count of such dice is a sum of binomials, each die weighing
// `low` (a die at its lowest) and `other`; with `other` + `low` below 1 the
// sum carries only the rolls whose dice all fail.
double MoreThanHalfLow(const std::vector<std::pair<uint64_t, std::pair<double, double>>>& dice, const Work& work)
{
    Law count{{0, 1.0}};
    uint64_t all = 0;
    for (const auto& [n, weights] : dice) {
        Held<std::pair<int64_t, double>> die;
        if (weights.first > 0)
            die.emplace_back(1, weights.first);
        if (weights.second > 0)
            die.emplace_back(0, weights.second);
        all += n;
        if (die.empty())
            return 0;
        // Where every roll of a term is far too unlikely to hold (a hundred
        // d6 all failing), nothing of its count is left.
        const Law term = LawOf(KeepEvery(die, n, work));
        if (term.empty())
            return 0;
        count = Sum(count, term, work);
    }
    double more = 0;
    for (const auto& [k, p] : count)
        if (static_cast<uint64_t>(k) * 2 > all)
            more += p;
    return more;
}

}  // namespace

std::vector<std::pair<int32_t, double>> OddsWork::FormulaDiceWords(const CAmbrelSet& set, const Work& work)
{
    const Formula& formula = set.m_formula;
    // Per term: its dice and what each shows; open-ended dice vary in number.
    double noTop = 1, oneTop = 0, noSuccess = 1, noSuccessNoLow = 1;
    std::vector<std::pair<uint64_t, std::pair<double, double>>> lows, failingLows;
    for (const FormulaPart& part : formula.parts)
        for (const DiceTerm& term : part.terms) {
            const CAmbrelSet asSet = TermAsSet(term);
            const RollRules rules(asSet);
            if (!rules.EarnsNothing())
                return {};
            const DieKinds k = KindsOf(term, rules);
            const double n = static_cast<uint32_t>(term.count);
            // At most one die at the top so far, then this term's.
            const double none = Power(1 - k.top, n);
            const double one = n == 0 ? 0 : n * k.top * Power(1 - k.top, n - 1);
            oneTop = oneTop * none + noTop * one;
            noTop *= none;
            if (!term.counts)
                continue;
            noSuccess *= Power(1 - k.success, n);
            noSuccessNoLow *= Power(1 - k.success - k.lowFailing, n);
            lows.push_back({static_cast<uint64_t>(n), {k.low, 1 - k.low}});
            failingLows.push_back({static_cast<uint64_t>(n), {k.lowFailing, 1 - k.success - k.lowFailing}});
        }
    std::vector<std::pair<int32_t, double>> words;
    for (int32_t word : formula.diceWords) {
        switch (word) {
        case kCriticalWord:
            words.emplace_back(word, std::max(0.0, 1 - noTop - oneTop));
            break;
        case kBotchWord:
            words.emplace_back(word, std::max(0.0, noSuccess - noSuccessNoLow));
            break;
        case kGlitchWord:
            words.emplace_back(word, MoreThanHalfLow(lows, work));
            break;
        case kCriticalGlitchWord:
            words.emplace_back(word, MoreThanHalfLow(failingLows, work));
            break;
        }
    }
    return words;
}

Cells OddsWork::FormulaCells(const CAmbrelSet& set, const Work& work, double& omitted)
{
    const Formula& formula = set.m_formula;
    Law total{{formula.constant, 1.0}};
    for (const FormulaPart& part : formula.parts) {
        std::vector<Law> laws;
        for (const DiceTerm& term : part.terms)
            laws.push_back(TermLaw(term, work, omitted));
        Law value = part.join == PartJoin::Single ? laws.front() : Extremum(laws, part.join == PartJoin::Highest, work);
        if (part.negative)
            value = Negated(value);
        total = Sum(total, value, work);
    }
    return CellsOf(total);
}
