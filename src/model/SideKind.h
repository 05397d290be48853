#pragma once

#include <cstdint>
#include <string_view>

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

// The one table of die kinds: what each kind throws, what the dialogs show
// for it and the word that names it on a command line and in typed notation.
struct DieKind {
    SideKind kind;
    int32_t sides;  // Fudge dice are six-sided; Other has no count of its own
    const char* label;  // in the dialogs
    const char* word;  // "d6", "dF"; none for Other, which is "dN"
};

constexpr DieKind kDieKinds[kSideKindCount] = {
    {SIDE_D2, 2, "d2", "d2"},          {SIDE_D4, 4, "d4", "d4"},         {SIDE_D6, 6, "d6", "d6"},
    {SIDE_D8, 8, "d8", "d8"},          {SIDE_D10, 10, "d10", "d10"},     {SIDE_D12, 12, "d12", "d12"},
    {SIDE_D20, 20, "d20", "d20"},      {SIDE_D100, 100, "d100", "d100"}, {SIDE_FUDGE, 6, "dFudge", "dF"},
    {SIDE_OTHER, 0, "Other", nullptr},
};

// The kind a count of sides makes: a standard kind where one has that many
// sides, Other for any other count (Fudge dice are asked for by kind).
SideKind KindOfSides(int32_t sides);

// The side count a die of `kind` throws (Fudge dice six); Other, or a kind
// out of range, throws `otherSides`.
int32_t SidesOfKind(int32_t kind, uint32_t otherSides);

// The kind a word names ("d6", "D6", "dF", "df"), ignoring letter case;
// nullptr for anything else.
const DieKind* KindOfWord(std::string_view word);
