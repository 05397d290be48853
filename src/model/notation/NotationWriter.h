#pragma once

#include <string>

#include "model/Formula.h"

// Ambrel's own notation, written here for a classic set (CAmbrelSet::GetNotation)
// and for terms and formulas; the readers beside it read every one back to the
// same set.

// A term's notation in Ambrel's words, without a final blank ("2d20 Keep
// Lowest 1", "2d6 Reroll 1-2 Once"), and a formula's, which ends in a
// blank as every set's notation does ("d8 + 2d6 + 3 ").
std::string TermNotation(const DiceTerm& term);
std::string FormulaNotation(const Formula& formula);
