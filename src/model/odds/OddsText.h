#pragma once

#include <string>

#include "framework/Translatable.h"

// Texts about odds that the Odds window (translated) and ambrel-cli (in
// English) both say, written once.
namespace OddsText {

// Two sets compared: "Fireball beats Lightning Bolt 57.1200%, ties 4.0000%,
// loses 38.8800%", or that it is not known; "(estimated)" follows where it is.
constexpr const char* kVersus = AMBREL_TEXT("OddsText", "%1 beats %2 %3, ties %4, loses %5");
constexpr const char* kVersusUnknown = AMBREL_TEXT("OddsText", "%1 against %2: not known");
constexpr const char* kEstimated = AMBREL_TEXT("OddsText", "%1 (estimated)");

// How little the table leaves out ("0.0000001%") and the chart ("0.01%"),
// from the bounds that decide it, with as many decimals as it takes.
std::string TableLeftOut();
std::string ChartLeftOut();

}  // namespace OddsText
