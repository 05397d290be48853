#include "document/TypedNotation.h"

#include <cctype>
#include <cstdint>
#include <map>
#include <optional>

#include "document/AddRollFields.h"
#include "document/FormulaReader.h"
#include "document/NotationScanner.h"
#include "framework/Translatable.h"
#include "model/SideKind.h"

namespace TypedNotation {

const char* const kForms =
    "NdS (S sides; dF Fudge, d% a d100), N*dS to multiply, N(dS + C) for a constant on each die,\n"
    "+ C or - C for one on the total, Keep K (or kK, khK) to keep the highest K, HiT and LoT for\n"
    "open-ended rolls, ! for open-ended at the top face, Dbls for d100 doubles. Examples: 3d6+2,\n"
    "4d6k3, d%, 4dF, d10!, 2(d6 + 1), d100 Hi96 Lo5 Dbls.\n"
    "Several terms joined by + and -, each with its own dice: 1d8+2d6+3, d20 - d4; the highest or\n"
    "lowest of terms: Highest(d8!, d6!). Keep Lowest K (klK), Drop Lowest K (dlK), Drop Highest K\n"
    "(dhK); Reroll A-B Once (roA, ro<=B) or Always (rA, r<=B); Min N and Max N for each die.\n"
    "Examples: 2d20kl1, 4d6dl1, 2d6ro<=2, 1d20min10, 2d20 Keep Lowest 1 + 5.\n"
    "Pools count successes: Count >= T (>=T), Count <= T, Count A-B; Twice >= X (a die from X counts\n"
    "two); Cancel <= Y (fY: each die up to Y takes one away). Examples: 8d10>=6, 5d10>=8f1, 10d10>=8!.";

namespace {

// Reads one notation from left to right, filling the add dialog's fields
// as a user would; the first thing it cannot read ends it with a refusal.
class Reader : public NotationScanner {
public:
    Reader(std::string_view text, AddRollFields& fields) : NotationScanner(text), m_fields(fields) {}

    // What was typed for a field and where, for a refusal of its value.
    struct TypedValue {
        std::string text;
        size_t at;
    };
    const std::map<int, TypedValue>& TypedValues() const { return m_typed; }

    // False, with a refusal, on the first thing it cannot read.
    bool Run()
    {
        SkipBlanks();
        if (auto count = Digits())
            Typed(IDC_ROLL_COUNT, *count);
        SkipBlanks();
        if (Take('*')) {
            m_multiply = true;
            m_fields.SetRadio(IDC_ADD_ROLLS, static_cast<int>(RollMode::Multiply));
            SkipBlanks();
        }
        const bool eachDie = Take('(');
        SkipBlanks();
        if (!Die())
            return false;
        if (eachDie) {
            SkipBlanks();
            if (AtConstant() && !Constant(true))
                return false;
            SkipBlanks();
            if (!Take(')')) {
                Fail(AMBREL_TEXT("TypedNotation", "Expected \")\""));
                return false;
            }
        }
        while (SkipBlanks(), m_pos < m_text.size()) {
            if (!Suffix())
                return false;
        }
        // "!" rerolls at the top face: the die's highest value, constant on each die included.
        // Fudge dice are banded after the constant: their top is +1 whatever it is.
        const int64_t shift = eachDie && !m_fudge ? m_constantValue : 0;
        if (m_bang && !High(std::to_string(m_top + shift), *m_bang))
            return false;
        return true;
    }

private:
    // A field filled from a number typed at `at` (the last digits read, by default).
    void Typed(int controlId, const std::string& text, std::optional<size_t> at = std::nullopt)
    {
        m_fields.SetText(controlId, text);
        m_typed[controlId] = {text, at.value_or(DigitsAt())};
    }

    // The die: "d" and a count of sides, "dF" or "d%", and "!" for open-ended at the top face.
    bool Die()
    {
        if (!TakeWord("d"))
            return Fail(AMBREL_TEXT("TypedNotation", "Expected a die such as \"d6\""));
        SkipBlanks();
        int64_t top = 0;
        if (auto sides = Digits()) {
            m_fields.SetRadio(IDC_SIDE_D2, SIDE_OTHER);
            Typed(IDC_OTHER_SIDES, *sides);
            // "d6" is the d6 kind, "d7" Other: the kind follows from the count.
            const std::optional<uint64_t> count = Value(*sides);
            if (count && *count <= INT32_MAX) {
                const SideKind kind = KindOfSides(static_cast<int32_t>(*count));
                if (kind != SIDE_OTHER)
                    m_fields.SetRadio(IDC_SIDE_D2, kind);
                top = static_cast<int64_t>(*count);
            }
        } else if (TakeWord("f")) {
            m_fields.SetRadio(IDC_SIDE_D2, SIDE_FUDGE);
            m_fudge = true;
            top = 1;  // after the bands, a Fudge die shows -1, 0 or +1
        } else if (Take('%')) {
            m_fields.SetRadio(IDC_SIDE_D2, SIDE_D100);
            top = kDieKinds[SIDE_D100].sides;
        } else {
            return Fail(AMBREL_TEXT("TypedNotation", "Expected the number of sides after \"d\""));
        }
        m_top = top;
        return true;
    }

    // What may follow the die, in any order: a constant, Keep, Hi, Lo, Dbls, "!".
    bool Suffix()
    {
        const size_t start = m_pos;
        if (AtConstant())
            return Constant(false);
        if (Take('!')) {
            if (m_bang || m_high)
                return Twice("Hi", start);
            m_bang = start;
            return true;
        }
        if (TakeWord("keep") || TakeWord("kh") || TakeWord("k")) {
            if (m_keep)
                return Twice("Keep", start);
            if (m_multiply)
                return Fail(AMBREL_TEXT("TypedNotation", "\"*\" and \"Keep\" cannot be used together"), start);
            m_keep = true;
            auto count = Number("Keep");
            if (!count)
                return false;
            m_fields.SetRadio(IDC_ADD_ROLLS, static_cast<int>(RollMode::KeepHighest));
            Typed(IDC_KEEP_COUNT, *count);
            return true;
        }
        if (TakeWord("hi")) {
            auto threshold = Number("Hi");
            return threshold && High(*threshold, start);
        }
        if (TakeWord("lo")) {
            if (m_low)
                return Twice("Lo", start);
            m_low = true;
            auto threshold = Number("Lo");
            if (!threshold)
                return false;
            m_fields.SetCheck(IDC_OPEN_LOW, 1);
            Typed(IDC_LOW_THRESHOLD, *threshold);
            return true;
        }
        if (TakeWord("dbls")) {
            if (m_doubles)
                return Twice("Dbls", start);
            m_doubles = true;
            m_fields.SetCheck(IDC_DOUBLES, 1);
            return true;
        }
        return Fail(AMBREL_TEXT("TypedNotation", "Unexpected \"%1\""), m_text.substr(m_pos, 1));
    }

    bool High(const std::string& threshold, size_t start)
    {
        if (m_high || (m_bang && *m_bang != start))
            return Twice("Hi", start);
        m_high = true;
        m_fields.SetCheck(IDC_OPEN_HIGH, 1);
        Typed(IDC_HIGH_THRESHOLD, threshold, m_bang && *m_bang == start ? start : DigitsAt());
        return true;
    }

    bool AtConstant() const { return m_pos < m_text.size() && (m_text[m_pos] == '+' || m_text[m_pos] == '-'); }

    // "+ 2", "- 2" or "+ -2", within the 32-bit signed range the file holds
    // (beyond it a constant would wrap into another). The dialog keeps a
    // constant as 32 bits: -2 is typed there as 4294967294, and so it is
    // written here.
    bool Constant(bool eachDie)
    {
        const size_t start = m_pos;
        if (m_constant)
            return Twice(Translatable::Translated(kContext, AMBREL_TEXT("TypedNotation", "The constant")), start);
        m_constant = true;
        bool negative = m_text[m_pos++] == '-';
        const std::string sign = negative ? "-" : "+";
        SkipBlanks();
        if (!negative && Take('-')) {
            negative = true;
            SkipBlanks();
        }
        const size_t numberAt = m_pos;
        auto digits = Digits();
        if (!digits)
            return Fail(AMBREL_TEXT("TypedNotation", "Expected a number after \"%1\""), sign);
        std::string text = *digits;
        const auto value = Value(text);
        const uint64_t largest = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
        if (!value || *value > largest)
            return Fail(AMBREL_TEXT("TypedNotation", "The constant must be between -2147483648 and 2147483647"),
                        numberAt);
        m_constantValue = negative ? -static_cast<int64_t>(*value) : static_cast<int64_t>(*value);
        if (negative)
            text = std::to_string(static_cast<uint32_t>(0u - static_cast<uint32_t>(*value)));
        m_fields.SetCheck(IDC_ADD_CONSTANT, 1);
        Typed(IDC_CONSTANT, text, numberAt);
        m_fields.SetCheck(IDC_CONSTANT_EACH_DIE, eachDie ? 1 : 0);
        return true;
    }

    std::optional<std::string> Number(const std::string& after)
    {
        SkipBlanks();
        auto digits = Digits();
        if (!digits)
            Fail(AMBREL_TEXT("TypedNotation", "Expected a number after \"%1\""), after);
        return digits;
    }

    AddRollFields& m_fields;
    int64_t m_top = 0;  // the die's top face, for "!"
    int64_t m_constantValue = 0;  // as typed, with its sign
    std::optional<size_t> m_bang;  // where "!" was typed
    bool m_fudge = false;
    bool m_multiply = false, m_keep = false, m_high = false, m_low = false, m_doubles = false, m_constant = false;
    std::map<int, TypedValue> m_typed;
};

// What a refused field holds, as a refusal names it.
const char* FieldName(int controlId)
{
    switch (controlId) {
    case IDC_ROLL_COUNT:
        return AMBREL_TEXT("TypedNotation", "The number of dice");
    case IDC_OTHER_SIDES:
        return AMBREL_TEXT("TypedNotation", "The number of sides");
    case IDC_KEEP_COUNT:
        return AMBREL_TEXT("TypedNotation", "The number of dice to keep");
    case IDC_HIGH_THRESHOLD:
        return AMBREL_TEXT("TypedNotation", "The threshold of \"Hi\"");
    case IDC_LOW_THRESHOLD:
        return AMBREL_TEXT("TypedNotation", "The threshold of \"Lo\"");
    case IDC_CONSTANT:
        return AMBREL_TEXT("TypedNotation", "The constant");
    default:
        return nullptr;
    }
}

}  // namespace

std::variant<AddRollValues, Refusal> Read(std::string_view text, std::optional<std::string_view> name)
{
    AddRollFields fields;
    Reader classic(text, fields);
    const bool read = classic.Run();
    std::optional<Formula> formula;
    if (!read) {
        // Not a classic set: perhaps a formula. Where neither reads, the
        // reader that got further says why.
        FormulaReading reading = ReadFormula(text);
        if (reading.refusal && reading.stoppedAt > classic.RefusedAt())
            return Refusal{*reading.refusal};
        if (reading.refusal)
            return Refusal{*classic.Refused()};
        formula = std::move(reading.formula);
        fields = AddRollFields();
    }
    if (!name) {
        const size_t first = text.find_first_not_of(" \t");
        const size_t last = text.find_last_not_of(" \t");
        name = first == std::string_view::npos ? std::string_view() : text.substr(first, last - first + 1);
        // A formula may be longer than a name may be: its name is cut short.
        if (formula && name->size() > kMaxNameChars)
            name = name->substr(0, kMaxNameChars);
    }
    fields.SetText(IDC_NAME, std::string(*name));
    AddRollValues values;
    if (auto refused = fields.Read(values)) {
        // A number out of the dialog's range: which one, and where it was typed.
        const auto typed = classic.TypedValues().find(refused->controlId);
        const char* field = FieldName(refused->controlId);
        if (formula || typed == classic.TypedValues().end() || !field)
            return Refusal{refused->message};
        return Refusal{Translatable::Translated(
            NotationScanner::kContext, AMBREL_TEXT("TypedNotation", "%1 \"%2\" is out of range (column %3). %4"),
            {Translatable::Translated(NotationScanner::kContext, field), typed->second.text,
             std::to_string(typed->second.at + 1), refused->message})};
    }
    if (formula)
        values.m_formula = std::move(*formula);
    return values;
}

}  // namespace TypedNotation
