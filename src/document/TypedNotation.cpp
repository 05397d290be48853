#include "document/TypedNotation.h"

#include <optional>

#include "document/CheckedChoices.h"
#include "model/notation/ClassicReader.h"
#include "model/notation/FormulaReader.h"
#include "framework/Translatable.h"

namespace TypedNotation {

namespace {

// What a refused choice holds, as a refusal names it.
const char* ChoiceName(TypedChoice choice)
{
    switch (choice) {
    case TypedChoice::RollCount:
        return AMBREL_TEXT("TypedNotation", "The number of dice");
    case TypedChoice::OtherSides:
        return AMBREL_TEXT("TypedNotation", "The number of sides");
    case TypedChoice::KeepCount:
        return AMBREL_TEXT("TypedNotation", "The number of dice to keep");
    case TypedChoice::HighThreshold:
        return AMBREL_TEXT("TypedNotation", "The threshold of \"Hi\"");
    case TypedChoice::LowThreshold:
        return AMBREL_TEXT("TypedNotation", "The threshold of \"Lo\"");
    case TypedChoice::Constant:
        return AMBREL_TEXT("TypedNotation", "The constant");
    case TypedChoice::Name:
        break;
    }
    return nullptr;
}

}  // namespace

std::variant<AddRollValues, Refusal> Read(std::string_view text, std::optional<std::string_view> name)
{
    DiceChoices choices = DefaultChoices();
    ClassicReader classic(text, choices);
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
        choices = DefaultChoices();
    }
    if (!name) {
        const size_t first = text.find_first_not_of(" \t");
        const size_t last = text.find_last_not_of(" \t");
        name = first == std::string_view::npos ? std::string_view() : text.substr(first, last - first + 1);
        // A formula may be longer than a name may be: its name is cut short.
        if (formula && name->size() > kMaxNameChars)
            name = name->substr(0, kMaxNameChars);
    }
    choices.name = std::string(*name);
    auto checked = CheckChoices(choices);
    if (const auto* refused = std::get_if<ChoicesRefusal>(&checked)) {
        // A number out of the dialog's range: which one, and where it was typed.
        const auto typed = refused->choice ? classic.TypedValues().find(*refused->choice) : classic.TypedValues().end();
        const char* field = refused->choice ? ChoiceName(*refused->choice) : nullptr;
        if (formula || typed == classic.TypedValues().end() || !field)
            return Refusal{refused->message};
        return Refusal{Translatable::Translated(
            NotationScanner::kContext, AMBREL_TEXT("TypedNotation", "%1 \"%2\" is out of range (column %3). %4"),
            {Translatable::Translated(NotationScanner::kContext, field), typed->second.text,
             std::to_string(typed->second.at + 1), refused->message})};
    }
    AddRollValues values = std::get<AddRollValues>(std::move(checked));
    if (formula)
        values.m_formula = std::move(*formula);
    return values;
}

}  // namespace TypedNotation
