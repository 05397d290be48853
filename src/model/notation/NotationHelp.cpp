/*
 * Holds the words of the help page on typed dice notation as constant data: a title, an opening, a
 * table of examples and a closing. Each row of the table pairs a notation with a sentence on what
 * it means. The title, opening and closing are reached by name through the header, while the table
 * stays private to this unit and goes out as a view through one function. The notations are the
 * same in any language, so their meanings are marked for translation and they are not.
 */
#include "model/notation/NotationHelp.h"

#include "framework/Translatable.h"

namespace NotationHelp {

// A const pointer at namespace scope is private to its source file by default; the extern
// declaration in the header, seen first, lets other files link to this name. The same goes for the
// opening and the closing.
const char* const kTitle = AMBREL_TEXT("NotationHelp", "Dice Notation");

// Adjacent literals are joined into one text, so the blank before a closing quote keeps the words
// apart across the lines.
const char* const kOpening =
    AMBREL_TEXT("NotationHelp",
                "Type dice in the Roll box on the tool bar (Ctrl+L) and press Enter to roll them into the "
                "transcript; Alt+Enter or Add as Set makes a roll set of them. Click an example to put it in "
                "the Roll box.");

// This text mirrors the scanner: TakeWord lowers the typed letters before comparing, and Fail
// counts columns from 1, so a refusal at index 4 reads as column 5. Change them together.
const char* const kClosing =
    AMBREL_TEXT("NotationHelp",
                "Letters may be upper or lower case, and blanks may go between the parts. The rules after the "
                "die may come in any order. A text that cannot be read is refused with what was expected and "
                "the column where, in the status bar.");

namespace {

// The forms of notation, simplest first.
const Example kNotationExamples[] = {
    {"3d6+2", AMBREL_TEXT("NotationHelp", "Three six-sided dice, and 2 added to the total; 3d6-2 takes 2 away.")},
    {"d20",
     AMBREL_TEXT("NotationHelp",
                 "One die of twenty sides. Any number of sides from 1 to 1000000 may follow the \"d\".")},
    {"d%", AMBREL_TEXT("NotationHelp", "A d100.")},
    {"4dF", AMBREL_TEXT("NotationHelp", "Four Fudge dice, each -1, 0 or +1.")},
    {"4d6k3", AMBREL_TEXT("NotationHelp", "Four d6, keeping the highest three (also 4d6kh3 or 4d6 Keep 3).")},
    {"3*d6", AMBREL_TEXT("NotationHelp", "Three d6 multiplied together instead of added.")},
    {"2(d6 + 1)", AMBREL_TEXT("NotationHelp", "Two d6 with 1 added to each die.")},
    {"d10!", AMBREL_TEXT("NotationHelp", "Open-ended: a die at its top face throws one more die, which is added.")},
    {"d100 Hi96 Lo5",
     AMBREL_TEXT("NotationHelp",
                 "Open-ended high and low: every die of 96 or more throws one more die; a first "
                 "die of 5 or less throws one more, and the dice after it are subtracted.")},
    {"d100 Dbls", AMBREL_TEXT("NotationHelp", "A d100 whose doubles (11, 22, ...) throw one more die.")},
    {"5(d10 + 2) Keep 3 Hi10",
     AMBREL_TEXT("NotationHelp", "Five d10, each with 2 added, open-ended at 10, keeping the highest three.")},
    {"2d20kl1", AMBREL_TEXT("NotationHelp", "Two d20, keeping the lowest (also 2d20 Keep Lowest 1).")},
    {"4d6dl1",
     AMBREL_TEXT("NotationHelp", "Four d6, dropping the lowest (also 4d6 Drop Lowest 1; dh1 drops the highest).")},
    {"1d8+2d6+3",
     AMBREL_TEXT("NotationHelp",
                 "Several kinds of dice in one roll, each term with its own rules; d20 - d4 takes a term away.")},
    {"Highest(d8!, d6!)", AMBREL_TEXT("NotationHelp", "The higher of two open-ended dice (Lowest() takes the lower).")},
    {"2d6ro<=2",
     AMBREL_TEXT("NotationHelp", "Two d6, each showing 1 or 2 thrown again once (also 2d6 Reroll 1-2 Once).")},
    {"d20r1", AMBREL_TEXT("NotationHelp", "A d20 thrown again until it shows more than 1 (also d20 Reroll 1 Always).")},
    {"1d20min10",
     AMBREL_TEXT("NotationHelp", "A d20 that counts at least 10 (also d20 Min 10; Max 5 counts at most 5).")},
    {"8d10>=6",
     AMBREL_TEXT(
         "NotationHelp",
         "A pool: eight d10, counting the dice of 6 or more (also 8d10 Count >= 6; Twice >= 10 counts a 10 as two).")},
    {"5d10>=8f1", AMBREL_TEXT("NotationHelp", "A pool whose dice of 1 each take a success away (also Cancel <= 1).")},
    {"10d10>=8!", AMBREL_TEXT("NotationHelp", "A pool whose tens each add one more die to it.")},
    {"6d6 Count 5-6",
     AMBREL_TEXT("NotationHelp", "A pool counting the dice of 5 or 6 (Count <= 2 counts the dice of 2 or less).")},
    {"5d10>=6 Pairs >= 10 Add 2",
     AMBREL_TEXT("NotationHelp", "A pool where every two dice of 10 add two more successes: two tens count four.")},
    {"2d6+1: 10+ Strong Hit, 7-9 Weak Hit, 6- Miss",
     AMBREL_TEXT("NotationHelp",
                 "Words for bands of totals: the roll says which, and the odds give each one's chance.")},
};

}  // namespace

// The span points into the static table and copies nothing, so it stays valid for the whole run.
// Its length comes from the array: a new row needs no count updated.
std::span<const Example> Examples() { return kNotationExamples; }

}  // namespace NotationHelp
