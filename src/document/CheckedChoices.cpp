#include "document/CheckedChoices.h"

#include <map>

#include "framework/DataExchange.h"

namespace {

struct TextId {
    int id;
    TypedChoice choice;
};
constexpr TextId kTextIds[] = {
    {IDC_NAME, TypedChoice::Name},
    {IDC_OTHER_SIDES, TypedChoice::OtherSides},
    {IDC_ROLL_COUNT, TypedChoice::RollCount},
    {IDC_KEEP_COUNT, TypedChoice::KeepCount},
    {IDC_CONSTANT, TypedChoice::Constant},
    {IDC_HIGH_THRESHOLD, TypedChoice::HighThreshold},
    {IDC_LOW_THRESHOLD, TypedChoice::LowThreshold},
};

struct CheckId {
    int id;
    bool DiceChoices::*member;
};
constexpr CheckId kCheckIds[] = {
    {IDC_ADD_CONSTANT, &DiceChoices::addConstant}, {IDC_CONSTANT_EACH_DIE, &DiceChoices::constantEachDie},
    {IDC_OPEN_HIGH, &DiceChoices::openHigh},       {IDC_OPEN_LOW, &DiceChoices::openLow},
    {IDC_DOUBLES, &DiceChoices::doubles},
};

// The add dialog's fields over a set of choices. The fields that are not
// choices (the notation box, Count Successes) keep what was written in them.
class ChoiceFields : public FieldAccess {
public:
    explicit ChoiceFields(DiceChoices& choices) : m_choices(choices) {}

    std::string GetText(int id) const override
    {
        const std::string* text = Text(id);
        return text ? *text : m_texts.at(id);
    }
    void SetText(int id, const std::string& text) override
    {
        if (std::string* choice = Text(id))
            *choice = text;
        else
            m_texts[id] = text;
    }
    int GetCheck(int id) const override
    {
        const bool* check = Check(id);
        return check ? *check : m_checks.at(id);
    }
    void SetCheck(int id, int checked) override
    {
        if (bool* check = Check(id))
            *check = checked != 0;
        else
            m_checks[id] = checked;
    }
    int GetRadio(int firstId) const override
    {
        if (firstId == IDC_SIDE_D2)
            return m_choices.sideKind;
        if (firstId == IDC_ADD_ROLLS)
            return static_cast<int>(m_choices.mode);
        return m_checks.at(firstId);
    }
    void SetRadio(int firstId, int index) override
    {
        if (firstId == IDC_SIDE_D2)
            m_choices.sideKind = index;
        else if (firstId == IDC_ADD_ROLLS)
            m_choices.mode = static_cast<RollMode>(index);
        else
            m_checks[firstId] = index;
    }

private:
    std::string* Text(int id) const
    {
        for (const TextId& text : kTextIds)
            if (text.id == id)
                return &TypedText(m_choices, text.choice);
        return nullptr;
    }
    bool* Check(int id) const
    {
        for (const CheckId& check : kCheckIds)
            if (check.id == id)
                return &(m_choices.*check.member);
        return nullptr;
    }

    DiceChoices& m_choices;
    std::map<int, std::string> m_texts;
    std::map<int, int> m_checks;
};

void WriteDefaults(ChoiceFields& fields)
{
    AddRollValues defaults;
    DataExchange write(fields, false);
    defaults.DoDataExchange(write);
}

}  // namespace

DiceChoices DefaultChoices()
{
    DiceChoices choices;
    ChoiceFields fields(choices);
    WriteDefaults(fields);
    return choices;
}

std::variant<AddRollValues, ChoicesRefusal> CheckChoices(const DiceChoices& choices)
{
    // The fields start as the dialog shows them; then the choices are made.
    DiceChoices made;
    ChoiceFields fields(made);
    WriteDefaults(fields);
    made = choices;
    AddRollValues values;
    DataExchange read(fields, true);
    values.DoDataExchange(read);
    const auto failure = read.Failure();
    if (!failure)
        return values;
    ChoicesRefusal refusal{std::nullopt, failure->message};
    for (const TextId& text : kTextIds)
        if (text.id == failure->controlId)
            refusal.choice = text.choice;
    return refusal;
}
