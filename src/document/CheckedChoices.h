#pragma once

#include <optional>
#include <string>
#include <variant>

#include "document/AddRollValues.h"
#include "model/notation/DiceChoices.h"

// The add dialog's defaults, as choices to fill in.
DiceChoices DefaultChoices();

struct ChoicesRefusal {
    std::optional<TypedChoice> choice;  // the typed choice refused, where it was one
    std::string message;
};

// What the add dialog's OK makes of `choices`: the values, or its refusal,
// by the dialog's own exchange, checks and messages.
std::variant<AddRollValues, ChoicesRefusal> CheckChoices(const DiceChoices& choices);
