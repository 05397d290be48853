#pragma once

#include <cstdint>
#include <string_view>

#include "framework/Translatable.h"

// The words a set may give its totals ("10+ Strong Hit, 7-9 Weak Hit, 6-
// Miss"): a fixed vocabulary, numbered in files, so that a document reads
// in the user's language. The English words are also how notation writes
// and reads them.
struct OutcomeWord {
    int32_t id;
    const char* text;
};

inline constexpr OutcomeWord kOutcomeWords[] = {
    {1, AMBREL_TEXT("OutcomeWords", "Success")},
    {2, AMBREL_TEXT("OutcomeWords", "Failure")},
    {3, AMBREL_TEXT("OutcomeWords", "Partial Success")},
    {4, AMBREL_TEXT("OutcomeWords", "Critical Success")},
    {5, AMBREL_TEXT("OutcomeWords", "Critical Failure")},
    {6, AMBREL_TEXT("OutcomeWords", "Strong Hit")},
    {7, AMBREL_TEXT("OutcomeWords", "Weak Hit")},
    {8, AMBREL_TEXT("OutcomeWords", "Miss")},
    {9, AMBREL_TEXT("OutcomeWords", "Hit")},
    {10, AMBREL_TEXT("OutcomeWords", "Raise")},
    {11, AMBREL_TEXT("OutcomeWords", "Botch")},
    {12, AMBREL_TEXT("OutcomeWords", "Bad Outcome")},
    {13, AMBREL_TEXT("OutcomeWords", "Hard Success")},
    {14, AMBREL_TEXT("OutcomeWords", "Extreme Success")},
    {15, AMBREL_TEXT("OutcomeWords", "Fumble")},
    {16, AMBREL_TEXT("OutcomeWords", "Exceptional Success")},
    {17, AMBREL_TEXT("OutcomeWords", "Dramatic Failure")},
    {18, AMBREL_TEXT("OutcomeWords", "Terrible")},
    {19, AMBREL_TEXT("OutcomeWords", "Poor")},
    {20, AMBREL_TEXT("OutcomeWords", "Mediocre")},
    {21, AMBREL_TEXT("OutcomeWords", "Average")},
    {22, AMBREL_TEXT("OutcomeWords", "Fair")},
    {23, AMBREL_TEXT("OutcomeWords", "Good")},
    {24, AMBREL_TEXT("OutcomeWords", "Great")},
    {25, AMBREL_TEXT("OutcomeWords", "Superb")},
    {26, AMBREL_TEXT("OutcomeWords", "Fantastic")},
    {27, AMBREL_TEXT("OutcomeWords", "Epic")},
    {28, AMBREL_TEXT("OutcomeWords", "Legendary")},
    {29, AMBREL_TEXT("OutcomeWords", "Glitch")},
    {30, AMBREL_TEXT("OutcomeWords", "Critical Glitch")},
};

// Words that the dice say rather than the total, given without a band:
// Critical Success (two or more dice at their highest value), Botch (no
// success counted and a counted die at its lowest), Glitch (more than half
// the counted dice at their lowest) and Critical Glitch (a glitch with no
// success).
enum DiceWord : int32_t { kCriticalWord = 4, kBotchWord = 11, kGlitchWord = 29, kCriticalGlitchWord = 30 };
inline bool IsDiceWord(int32_t id)
{
    return id == kCriticalWord || id == kBotchWord || id == kGlitchWord || id == kCriticalGlitchWord;
}
// Whether the word needs dice that count successes.
inline bool NeedsPool(int32_t id) { return id != kCriticalWord && IsDiceWord(id); }

// The word of `id`, or nullptr for a number no word has.
inline const OutcomeWord* OutcomeWordOf(int32_t id)
{
    for (const OutcomeWord& word : kOutcomeWords)
        if (word.id == id)
            return &word;
    return nullptr;
}
