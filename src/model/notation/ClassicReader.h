#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "model/notation/DiceChoices.h"
#include "model/notation/NotationScanner.h"

// Reads a classic set's notation from left to right ("4d6 Keep 3 ", "3d6+2",
// "d%", "d10!", "2(d6 + 1)"), making the add dialog's choices as a user
// would; the first thing it cannot read ends it with a refusal.
class ClassicReader : public NotationScanner {
public:
    // Fills `choices`, which start as the dialog shows them.
    ClassicReader(std::string_view text, DiceChoices& choices) : NotationScanner(text), m_choices(choices) {}

    // What was typed for a choice and where, for a refusal of its value.
    struct TypedValue {
        std::string text;
        size_t at;
    };
    const std::map<TypedChoice, TypedValue>& TypedValues() const { return m_typed; }

    // False, with a refusal, on the first thing it cannot read.
    bool Run();

private:
    // A choice filled from a number typed at `at` (the last digits read, by default).
    void Typed(TypedChoice choice, const std::string& text, std::optional<size_t> at = std::nullopt);

    // The die: "d" and a count of sides, "dF" or "d%", and "!" for open-ended at the top face.
    bool Die();

    // What may follow the die, in any order: a constant, Keep, Hi, Lo, Dbls, "!".
    bool Suffix();

    bool High(const std::string& threshold, size_t start);

    bool AtConstant() const { return m_pos < m_text.size() && (m_text[m_pos] == '+' || m_text[m_pos] == '-'); }

    // "+ 2", "- 2" or "+ -2", within the 32-bit signed range the file holds
    // (beyond it a constant would wrap into another). The dialog keeps a
    // constant as 32 bits: -2 is typed there as 4294967294, and so it is
    // written here.
    bool Constant(bool eachDie);

    std::optional<std::string> Number(const std::string& after);

    DiceChoices& m_choices;
    int64_t m_top = 0;  // the die's top face, for "!"
    int64_t m_constantValue = 0;  // as typed, with its sign
    std::optional<size_t> m_bang;  // where "!" was typed
    bool m_fudge = false;
    bool m_multiply = false, m_keep = false, m_high = false, m_low = false, m_doubles = false, m_constant = false;
    std::map<TypedChoice, TypedValue> m_typed;
};
