#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

// The combine mode group's buttons, by their index in it.
enum class RollMode : int32_t { None = -1, Add = 0, Multiply = 1, KeepHighest = 2 };

// The largest number the add dialog's boxes take, and the longest name.
constexpr uint32_t kMaxDialogNumber = 1000000;
constexpr size_t kMaxNameChars = 80;

// A classic set as a user chooses it in the add dialog, before anything is
// checked: every number as typed, every check box, each radio group's choice.
// The command line and the notation reader make these choices as the
// dialog's user makes them in its controls, and the dialog's own exchange
// checks them (CheckChoices in document/), so that all three say the same of
// the same choices. The dialog's defaults live in its exchange alone: start
// from DefaultChoices(), not from a DiceChoices{}, whose boxes are empty.
struct DiceChoices {
    std::string name;
    int32_t sideKind = 0;  // a SideKind
    std::string otherSides;  // the "Other" die's sides
    std::string rollCount;
    RollMode mode = RollMode::Add;
    std::string keepCount;
    bool addConstant = false;
    std::string constant;  // 32 bits, as the dialog keeps it: -2 is 4294967294
    bool constantEachDie = false;
    bool openHigh = false;
    std::string highThreshold;
    bool openLow = false;
    std::string lowThreshold;
    bool doubles = false;
};

// The choices typed as text, for saying which of them a check refused.
enum class TypedChoice { Name, OtherSides, RollCount, KeepCount, Constant, HighThreshold, LowThreshold };

// Each typed choice's text, in the order of TypedChoice.
inline constexpr std::string DiceChoices::*kTypedTexts[] = {
    &DiceChoices::name,     &DiceChoices::otherSides,    &DiceChoices::rollCount,    &DiceChoices::keepCount,
    &DiceChoices::constant, &DiceChoices::highThreshold, &DiceChoices::lowThreshold,
};
static_assert(std::size(kTypedTexts) == static_cast<size_t>(TypedChoice::LowThreshold) + 1);

inline std::string& TypedText(DiceChoices& choices, TypedChoice which)
{
    return choices.*kTypedTexts[static_cast<size_t>(which)];
}
