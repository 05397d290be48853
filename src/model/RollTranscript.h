#pragma once

#include <cstdint>

#include "framework/Translatable.h"

// The heading of each roll, %1 the set's name and %2 its notation; the
// transcript finds the rolls by it.
constexpr const char* kRollHeading = AMBREL_TEXT("RollEngine", "New Roll: %1 (%2)");

// Where a roll writes its transcript: a heading, a line for each die with
// the running total, and notes. Between long stretches of lines the roll asks
// whether to go on, so that a roll of millions of dice can be stopped.
class RollTranscript {
public:
    virtual ~RollTranscript() = default;
    virtual void Write(const char* text) = 0;
    // Each die's value as its line is written, for a log of the dice.
    virtual void Die(int32_t /*value*/) {}
    virtual bool KeepGoing() const { return true; }
};
