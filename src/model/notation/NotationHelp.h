#pragma once

#include <span>

// The help page on typed dice notation (Help > Dice Notation in the window,
// DICE NOTATION in the man page): an opening, examples a user can click to
// put in the Roll box, each with what it means, and a closing. Every text is
// marked for translation (context "NotationHelp"). A new form of notation
// gets a row in kNotationExamples, and the man page's section the same lines
// (a test holds the page to this table).
namespace NotationHelp {

struct Example {
    const char* notation;  // as typed, and as it goes into the Roll box
    const char* meaning;
};

extern const char* const kTitle;
extern const char* const kOpening;
extern const char* const kClosing;
std::span<const Example> Examples();

}  // namespace NotationHelp
