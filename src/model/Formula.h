#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "model/SideKind.h"

// A set written as terms: several kinds of dice in one roll ("d8 + 2d6 + 3"),
// each term with options of its own beyond a classic set's (keep or drop
// the lowest, rerolls, a least and a most value), and the highest or lowest
// of a group of terms ("Highest(d8 Hi8, d6 Hi6)"). A set without a formula
// is a classic set, described by its own fields alone.

// Which dice of a term make its total.
enum class TermKeep : int32_t {
    All = 0,
    // The classic keep mode: the highest K among the dice and K zeros, so
    // that a die of 0 or less is never kept (a Fudge die's -1 counts 0).
    Highest = 1,
    Lowest = 2,  // the K lowest dice
    DropLowest = 3,  // every die but the K lowest
    DropHighest = 4,  // every die but the K highest
};

// A die showing a value from rerollFrom to rerollTo is thrown again: once
// (the new value stands) or until it shows another value. Rolling again
// until is bounded by the 10,000 extra dice a roll may earn; once is not,
// since it throws at most one more die for each.
enum class RerollRule : int32_t { None = 0, Once = 1, Always = 2 };

// One term: a classic set's dice and rules and the new options. Every field
// is 32 bits, as the classic record's are; kTermFields lists them once for
// storing, reading, comparing and describing.
struct DiceTerm {
    int32_t sideKind = SIDE_D6;
    int32_t sides = 6;  // Fudge dice are six-sided
    int32_t count = 1;
    int32_t eachDie = 0;  // a constant added to every die
    int32_t multiply = 0;
    int32_t keep = static_cast<int32_t>(TermKeep::All);
    int32_t keepCount = 1;
    int32_t openHigh = 0;
    int32_t high = 0;
    int32_t openLow = 0;
    int32_t low = 0;
    int32_t doubles = 0;
    int32_t reroll = static_cast<int32_t>(RerollRule::None);
    int32_t rerollFrom = 0;
    int32_t rerollTo = 0;
    int32_t hasLeast = 0;  // no die counts less than `least`
    int32_t least = 0;
    int32_t hasMost = 0;  // no die counts more than `most`
    int32_t most = 0;
    // A pool: the term counts its dice that show countFrom to countTo (a
    // success each; from twiceFrom up, two), less one for each die at or
    // below cancelTo, instead of adding their values.
    int32_t counts = 0;
    int32_t countFrom = 0;
    int32_t countTo = 0;
    int32_t hasTwice = 0;
    int32_t twiceFrom = 0;
    int32_t hasCancel = 0;
    int32_t cancelTo = 0;
    // Every two of a pool's dice at pairsFrom or above add pairsAdd more
    // successes (two 10s count four: Pairs >= 10 Add 2).
    int32_t hasPairs = 0;
    int32_t pairsFrom = 0;
    int32_t pairsAdd = 0;

    bool operator==(const DiceTerm&) const = default;

    TermKeep Keep() const { return static_cast<TermKeep>(keep); }
    RerollRule Reroll() const { return static_cast<RerollRule>(reroll); }
    bool Fudge() const { return sideKind == SIDE_FUDGE; }
    // Whether a classic set can say all of it: no new option is used.
    bool Classic() const
    {
        return reroll == 0 && !hasLeast && !hasMost && !counts && (keep == 0 || Keep() == TermKeep::Highest);
    }
    // Whether a die of value `v` makes pairs with another.
    bool Pairs(int32_t v) const { return hasPairs && v >= pairsFrom; }
    // What a die of value `v` adds to a pool's count (pairs aside).
    int32_t Successes(int32_t v) const
    {
        const int32_t success = v >= countFrom && v <= countTo ? (hasTwice && v >= twiceFrom ? 2 : 1) : 0;
        return success - (hasCancel && v <= cancelTo ? 1 : 0);
    }
};

// One field of a term: its number in the file's block, its name in JSON and
// the member it is.
struct TermField {
    uint16_t id;
    const char* key;
    int32_t DiceTerm::*member;
};

inline constexpr TermField kTermFields[] = {
    {1, "sideKind", &DiceTerm::sideKind},
    {2, "sides", &DiceTerm::sides},
    {3, "count", &DiceTerm::count},
    {4, "eachDie", &DiceTerm::eachDie},
    {5, "multiply", &DiceTerm::multiply},
    {6, "keepMode", &DiceTerm::keep},
    {7, "keep", &DiceTerm::keepCount},
    {8, "openHigh", &DiceTerm::openHigh},
    {9, "high", &DiceTerm::high},
    {10, "openLow", &DiceTerm::openLow},
    {11, "low", &DiceTerm::low},
    {12, "doubles", &DiceTerm::doubles},
    {13, "reroll", &DiceTerm::reroll},
    {14, "rerollFrom", &DiceTerm::rerollFrom},
    {15, "rerollTo", &DiceTerm::rerollTo},
    {16, "hasMin", &DiceTerm::hasLeast},
    {17, "min", &DiceTerm::least},
    {18, "hasMax", &DiceTerm::hasMost},
    {19, "max", &DiceTerm::most},
    {20, "counts", &DiceTerm::counts},
    {21, "countFrom", &DiceTerm::countFrom},
    {22, "countTo", &DiceTerm::countTo},
    {23, "hasTwice", &DiceTerm::hasTwice},
    {24, "twiceFrom", &DiceTerm::twiceFrom},
    {25, "hasCancel", &DiceTerm::hasCancel},
    {26, "cancelTo", &DiceTerm::cancelTo},
    {27, "hasPairs", &DiceTerm::hasPairs},
    {28, "pairsFrom", &DiceTerm::pairsFrom},
    {29, "pairsAdd", &DiceTerm::pairsAdd},
};
// Every field of a term is in the table: one added to the term and not
// here would be lost by the file, the JSON and the comparison of sets.
static_assert(sizeof(DiceTerm) == std::size(kTermFields) * sizeof(int32_t));

// How the terms of a part make its value.
enum class PartJoin : int32_t { Single = 0, Highest = 1, Lowest = 2 };

// One part of the sum: a term, or the highest or lowest of several.
struct FormulaPart {
    int32_t negative = 0;  // subtracted from the total
    PartJoin join = PartJoin::Single;
    std::vector<DiceTerm> terms;

    bool operator==(const FormulaPart&) const = default;
};

// A word for the totals from `from` to `to` (see OutcomeWords.h).
struct TotalBand {
    int32_t from = 0;
    int32_t to = 0;
    int32_t word = 0;

    bool operator==(const TotalBand&) const = default;
};

// The parts added up, then the constant. Empty: a classic set. Bands name
// what a total means in a game ("10+ Strong Hit"); the first that holds a
// total names it.
struct Formula {
    std::vector<FormulaPart> parts;
    int32_t constant = 0;
    std::vector<TotalBand> bands;
    // Words the dice say (OutcomeWords.h: IsDiceWord), in the order given.
    std::vector<int32_t> diceWords;

    bool HasPool() const
    {
        for (const FormulaPart& p : parts)
            for (const DiceTerm& t : p.terms)
                if (t.counts)
                    return true;
        return false;
    }

    // The word of `total`'s band: 0 where no band holds it.
    int32_t WordOf(int32_t total) const
    {
        for (const TotalBand& band : bands)
            if (total >= band.from && total <= band.to)
                return band.word;
        return 0;
    }

    bool operator==(const Formula&) const = default;
    bool Empty() const { return parts.empty(); }
    size_t TermCount() const
    {
        size_t n = 0;
        for (const FormulaPart& p : parts)
            n += p.terms.size();
        return n;
    }
};

// The values a die of the term can stand at: its faces with the constant
// on each die (Fudge dice -1 to 1), bounded by its Min and Max.
std::pair<int64_t, int64_t> DieValueRange(const DiceTerm& term);
