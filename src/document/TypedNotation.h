#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "document/AddRollValues.h"

// Dice notation read back: everything a set's notation shows ("4d6 Keep 3 ",
// "2(d6 + 1) ", "d100 Hi96 Lo5 Dbls ") and the forms players type elsewhere
// ("3d6+2", "d%", "4df", "4d6k3", "4d6kh3", "d10!"), in any letter case with
// blanks anywhere between the parts. A reading is what the add dialog would
// make of the same choices, with the dialog's limits and messages.
namespace TypedNotation {

struct Refusal {
    std::string message;  // `Expected the number of sides after "d" (column 3).`
};

// Reads `text` (single-byte Windows-1252) into the add dialog's values. The
// set is named `name`, or by the text as typed without blanks around it.
std::variant<AddRollValues, Refusal> Read(std::string_view text, std::optional<std::string_view> name = std::nullopt);

}  // namespace TypedNotation
