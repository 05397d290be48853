#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/Formula.h"

// Reads the notation of a formula: terms joined by + and -, each with the
// options of a classic set and the new ones, groups taken at their highest
// or lowest, and one constant ("d8 + 2d6 + 3", "2d20 Keep Lowest 1 + 5",
// "Highest(d8 Hi8, d6 Hi6)", "4d6dl1", "2d6ro<=2", "1d20min10").
struct FormulaReading {
    Formula formula;
    // The first thing that cannot be read, and its column (from 0).
    std::optional<std::string> refusal;
    size_t refusedAt = 0;
    // How far the reading went before it stopped (from 0).
    size_t stoppedAt = 0;
};

FormulaReading ReadFormula(std::string_view text);

// Most terms a formula may have.
constexpr size_t kMaxFormulaTerms = 100;
