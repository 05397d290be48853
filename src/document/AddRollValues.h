#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "document/PoolValues.h"
#include "model/AmbrelSet.h"
#include "model/notation/DiceChoices.h"

class DataExchange;

// Control ids of the add dialog. The property pages use the same id for the
// same field.
enum AddRollControl : int {
    IDC_SIDE_D2 = 1008,  // first button of the side kind group
    IDC_SIDE_D4 = 1000,
    IDC_SIDE_D6 = 1001,
    IDC_SIDE_D8 = 1002,
    IDC_SIDE_D10 = 1003,
    IDC_SIDE_D12 = 1004,
    IDC_SIDE_D20 = 1005,
    IDC_SIDE_D100 = 1006,
    IDC_SIDE_FUDGE = 1007,
    IDC_SIDE_OTHER = 1009,
    IDC_OTHER_SIDES = 1010,
    IDC_ROLL_COUNT = 1011,
    IDC_ADD_ROLLS = 1015,  // first button of the combine mode group
    IDC_MULTIPLY_ROLLS = 1016,
    IDC_KEEP_HIGHEST = 1017,
    IDC_KEEP_COUNT = 1018,
    IDC_CONSTANT = 1020,
    IDC_CONSTANT_EACH_DIE = 1022,
    IDC_OPEN_HIGH = 1024,
    IDC_HIGH_THRESHOLD = 1025,
    IDC_OPEN_LOW = 1026,
    IDC_LOW_THRESHOLD = 1027,
    IDC_DOUBLES = 1029,
    IDC_ADD_CONSTANT = 1031,
    IDC_NAME = 1032,
    IDC_NOTATION = 1040,  // the dice notation box, which decides when it holds text
};

// The mode a set's flags show in the group: the one its dice are rolled in,
// so a file with several flags shows keep highest over add over multiply, as
// RollRules decides; and the flags a mode sets.
RollMode RollModeOf(const CAmbrelSet& set);
void SetRollMode(CAmbrelSet& set, RollMode mode);

// The values of the "Add New Dice Roll" dialog, with its defaults.
struct AddRollValues {
    int32_t m_nSideKind = SIDE_D6;
    uint32_t m_nRollCount = 1;
    uint32_t m_nOtherSides = 6;
    uint32_t m_nKeepCount = 1;
    uint32_t m_nConstant = 0;
    int32_t m_bConstantEachDie = 0;
    RollMode m_nRollMode = RollMode::Add;
    int32_t m_bDoubles = 0;
    int32_t m_bOpenHigh = 0;
    int32_t m_bOpenLow = 0;
    uint32_t m_nHighThreshold = 0;
    uint32_t m_nLowThreshold = 0;
    int32_t m_bAddConstant = 0;
    std::string m_strName;
    // What typed notation says beyond a classic set; when not empty, the set
    // is made of it alone (and the name), not of the fields above.
    Formula m_formula;
    // The dialog's notation box: when it holds text, OK reads the set from it
    // (a classic set into the fields above, anything more into m_formula).
    std::string m_strNotation;
    // "Count Successes": a pool of the dice above, without notation.
    PoolValues m_pool;

    // The dialog's exchange list, in its order: each range check right after
    // its field, the first refusal stops the list.
    void DoDataExchange(DataExchange& dx);

    // The roll set that the Add command makes of these values.
    CAmbrelSet MakeSet() const;
};

// The dialogs' notation box, exchanged after every other field. On reading,
// text is read as typed notation named `name`: refused with typed
// notation's reason, or the values it gives. Empty text gives nothing.
std::optional<AddRollValues> ExchangeNotation(DataExchange& dx, int id, std::string& notation, const std::string& name);

// The notation a set of terms shows in a notation box: without the final
// blank. Empty for a classic set.
std::string BoxNotation(const CAmbrelSet& set);
