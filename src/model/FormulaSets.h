#pragma once

#include <cstdint>

#include "model/AmbrelSet.h"
#include "model/Formula.h"

// Between a formula's terms and classic sets: a term whose options a classic
// set can say is rolled, and its odds computed, as that set; a formula set
// keeps in its classic fields the classic set nearest to it, for readers
// that know no formulas.

// The term as a classic set of its dice and rules (no constant on the total).
CAmbrelSet TermAsSet(const DiceTerm& term);
// The same into the classic fields of `set` (its name and formula stay).
void SetClassicFields(CAmbrelSet& set, const DiceTerm& term);
// A classic set's dice and rules as a term; its constant on the total, which
// a term has not, goes to `totalConstant`.
DiceTerm TermOfSet(const CAmbrelSet& set, int32_t& totalConstant);
// Whether a formula says no more than one classic set can: then it is one.
bool FormulaIsClassic(const Formula& formula);
// The classic set nearest to a formula: its first term's dice, where that
// keeps the lowest or drops dice the dice it would keep added, and the
// formula's constant where the term has none on each die.
void SetNearestClassic(CAmbrelSet& set, const Formula& formula);
