#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "model/Formula.h"
#include "model/SideKind.h"

class Archive;
class RollTranscript;
struct RollLimit;

// What a roll did besides its total.
struct RollReport {
    // An open-ended rule held after the roll had earned its 10,000 extra dice.
    bool extraDiceRefused = false;
    // The document asked to stop before the last die, or the limit was
    // reached: a roll without a transcript then leaves its last result as it was.
    bool stopped = false;
    // Nothing was rolled: the transcript's running total would need more
    // memory than Ambrel allows a roll (tens of millions of kept dice of
    // millions of sides). The last result and the generator are unchanged.
    bool tooLarge = false;
    // Given by the caller, kept through the roll: what may end a roll
    // without a transcript early.
    const RollLimit* limit = nullptr;
};

// One named kind of throw: the dice, how they combine, the constant and the
// open-ended rules, plus the result of its last roll.
//
// Names are single-byte Windows-1252 text. Every number is 32 bits; the roll,
// keep and side counts are used as unsigned, the rest as signed.
class CAmbrelSet {
public:
    CAmbrelSet() = default;
    // A copy, like an assigned set, has no last result and no list item yet.
    CAmbrelSet(const CAmbrelSet& other) { *this = other; }
    CAmbrelSet& operator=(const CAmbrelSet& other);

    // Sets every option from the add dialog's values. A constant of 0 leaves
    // the constant fields as they are.
    void Init(const std::string& name, int32_t sides, int32_t rollCount, int32_t constant, int32_t constantEachDie,
              int32_t addRolls, int32_t multiplyRolls, int32_t keepHighest, int32_t keepCount, int32_t openHigh,
              int32_t highThreshold, int32_t openLow, int32_t lowThreshold, int32_t doubles);

    // The same values by name, for code and tests: only what differs from
    // one added d6 is written ({.name = "Fireball", .count = 8}).
    struct Options {
        std::string name;
        int32_t sides = 6;  // 0 asks for Fudge dice
        int32_t count = 1;
        int32_t constant = 0;
        bool constantEachDie = false;
        bool add = true;
        bool multiply = false;
        bool keepHighest = false;
        int32_t keep = 1;
        bool openHigh = false;
        int32_t high = 0;
        bool openLow = false;
        int32_t low = 0;
        bool doubles = false;
    };
    void Init(const Options& o)
    {
        Init(o.name, o.sides, o.count, o.constant, o.constantEachDie, o.add, o.multiply, o.keepHighest, o.keep,
             o.openHigh, o.high, o.openLow, o.low, o.doubles);
    }

    // The name as text: like a printf %s, it ends at a zero byte, which a
    // file's name may hold.
    std::string WholeName() const { return std::string(m_strName.c_str()); }
    // The name as it is shown (transcript, titles, list, printout): whole up
    // to kShownNameChars characters, else that many and "..." (one
    // character, 0x85). A file may hold a name of hundreds of megabytes,
    // which no window or terminal can lay out; the file keeps it whole.
    static constexpr size_t kShownNameChars = 256;
    std::string ShownName() const;
    // The dice notation, such as "4d6 Keep 3 "; it always ends in a blank.
    std::string GetNotation() const;

    // Throws the set's dice and returns the total, which is also kept in
    // m_nLastResult. With a transcript (the document's, which shows it in
    // its views), every die is written to it. `report`, when given, says
    // what else happened.
    int32_t Roll(RollTranscript* transcript = nullptr, RollReport* report = nullptr);

    // True when no open-ended rule can earn a die: every roll throws exactly
    // the roll count, so where each roll's dice start is known in advance.
    bool ThrowsFixedDice() const;

    // One die of `sides` sides, 1..sides; four draws from the die generator.
    static int32_t RollDie(uint32_t sides);

    void Serialize(Archive& ar);

    // True when every option (not the last result or the list index) matches.
    bool SameOptions(const CAmbrelSet& other) const;
    // Takes the name and every option of `other`; the last result and the
    // list index stay.
    void SetOptions(const CAmbrelSet& other);
    // Takes the classic fields of `other` (not its name or formula).
    void SetClassicOptions(const CAmbrelSet& other);

    // Makes the set the one `formula` describes: a classic set where its
    // fields can say it all, else a formula set whose classic fields hold
    // the nearest classic set. The name stays.
    void SetFormula(const Formula& formula);
    bool HasFormula() const { return !m_formula.Empty(); }

    std::string m_strName = "Unnamed Roll Set";
    int32_t m_nSideKind = SIDE_D6;
    int32_t m_bAddConstant = 0;
    int32_t m_bDoubles = 0;
    int32_t m_bOpenHigh = 0;
    int32_t m_bOpenLow = 0;
    int32_t m_bConstantEachDie = 0;
    int32_t m_nConstant = 0;
    int32_t m_nHighThreshold = 0;
    int32_t m_nKeepCount = 1;
    int32_t m_nLowThreshold = 0;
    int32_t m_bAddRolls = 0;
    int32_t m_bMultiplyRolls = 0;
    int32_t m_bKeepHighest = 0;
    int32_t m_nRollCount = 1;
    int32_t m_nSides = 6;
    int32_t m_nLastResult = 0;
    // Where the set's item is in the list, which the file stores too. The
    // list keeps it up to date itself, through the const sets the document
    // hands out: it is the list's record, not one of the set's options.
    mutable int32_t m_nListIndex = -1;
    // What the set rolls where it says more than a classic set can (several
    // terms, keep lowest, rerolls, ...); empty for a classic set. The file
    // keeps it in a block after the classic records.
    Formula m_formula;
};

// The classic record's numbers after its name, in the file's order: the one
// list that storing, reading, copying and comparing go through. The first
// kOptionFields are the set's options; the last two, its last result and its
// place in the list, are the roll's and the list's.
inline constexpr int32_t CAmbrelSet::*kRecordFields[] = {
    &CAmbrelSet::m_nSideKind,     &CAmbrelSet::m_bAddConstant,   &CAmbrelSet::m_bDoubles,
    &CAmbrelSet::m_bOpenHigh,     &CAmbrelSet::m_bOpenLow,       &CAmbrelSet::m_bConstantEachDie,
    &CAmbrelSet::m_nConstant,     &CAmbrelSet::m_nHighThreshold, &CAmbrelSet::m_nKeepCount,
    &CAmbrelSet::m_nLowThreshold, &CAmbrelSet::m_bAddRolls,      &CAmbrelSet::m_bMultiplyRolls,
    &CAmbrelSet::m_bKeepHighest,  &CAmbrelSet::m_nRollCount,     &CAmbrelSet::m_nSides,
    &CAmbrelSet::m_nLastResult,   &CAmbrelSet::m_nListIndex,
};
inline constexpr size_t kOptionFields = std::size(kRecordFields) - 2;

// How `ambrel-cli list --json` names the record's numbers, in its order:
// counts unsigned as the file holds them, thresholds, the constant and the
// last result signed, switches as true or false. The side kind is written
// as its label and the list index as the set's position, beside these.
enum class JsonValue { Count, Signed, Flag };
struct RecordJsonField {
    const char* key;
    int32_t CAmbrelSet::*member;
    JsonValue as;
};
inline constexpr RecordJsonField kRecordJson[] = {
    {"sides", &CAmbrelSet::m_nSides, JsonValue::Count},
    {"count", &CAmbrelSet::m_nRollCount, JsonValue::Count},
    {"add", &CAmbrelSet::m_bAddRolls, JsonValue::Flag},
    {"multiply", &CAmbrelSet::m_bMultiplyRolls, JsonValue::Flag},
    {"keepHighest", &CAmbrelSet::m_bKeepHighest, JsonValue::Flag},
    {"keep", &CAmbrelSet::m_nKeepCount, JsonValue::Count},
    {"addConstant", &CAmbrelSet::m_bAddConstant, JsonValue::Flag},
    {"constant", &CAmbrelSet::m_nConstant, JsonValue::Signed},
    {"constantEachDie", &CAmbrelSet::m_bConstantEachDie, JsonValue::Flag},
    {"openHigh", &CAmbrelSet::m_bOpenHigh, JsonValue::Flag},
    {"high", &CAmbrelSet::m_nHighThreshold, JsonValue::Signed},
    {"openLow", &CAmbrelSet::m_bOpenLow, JsonValue::Flag},
    {"low", &CAmbrelSet::m_nLowThreshold, JsonValue::Signed},
    {"doubles", &CAmbrelSet::m_bDoubles, JsonValue::Flag},
    {"lastResult", &CAmbrelSet::m_nLastResult, JsonValue::Signed},
};

// Every number of the record but those two is in the JSON, once: a field
// added to the record and not there would be missing from `list --json`.
constexpr bool JsonHoldsTheRecord()
{
    for (int32_t CAmbrelSet::*field : kRecordFields) {
        size_t times = 0;
        for (const RecordJsonField& json : kRecordJson)
            times += json.member == field ? 1 : 0;
        const bool besides = field == &CAmbrelSet::m_nSideKind || field == &CAmbrelSet::m_nListIndex;
        if (times != (besides ? 0u : 1u))
            return false;
    }
    return std::size(kRecordJson) == std::size(kRecordFields) - 2;
}
static_assert(JsonHoldsTheRecord());
