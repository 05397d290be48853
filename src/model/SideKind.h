#pragma once

#include <cstdint>

// Side kinds as numbered in sets, dialogs and files.
enum SideKind : int32_t {
    SIDE_D2 = 0,
    SIDE_D4 = 1,
    SIDE_D6 = 2,
    SIDE_D8 = 3,
    SIDE_D10 = 4,
    SIDE_D12 = 5,
    SIDE_D20 = 6,
    SIDE_D100 = 7,
    SIDE_FUDGE = 8,
    SIDE_OTHER = 9,
};

constexpr int kSideKindCount = 10;

// Sides thrown for each standard kind; Fudge dice are six-sided, Other has none of its own.
constexpr int32_t kStandardSides[kSideKindCount] = {2, 4, 6, 8, 10, 12, 20, 100, 6, 0};

// What the dialogs show for each kind.
constexpr const char* kSideKindLabels[kSideKindCount] = {
    "d2", "d4", "d6", "d8", "d10", "d12", "d20", "d100", "dFudge", "Other"};
