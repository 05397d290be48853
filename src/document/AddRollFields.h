#pragma once

#include <map>
#include <optional>
#include <string>

#include "document/AddRollValues.h"
#include "framework/DataExchange.h"

// The add dialog's fields without a dialog: texts, check boxes and radio
// groups by control id, starting as the dialog shows them. A command line
// or a typed notation fills them in as a user would the dialog, and Read
// takes the values with the dialog's own checks and messages.
class AddRollFields : public FieldAccess {
public:
    AddRollFields();

    std::string GetText(int id) const override { return m_texts.at(id); }
    void SetText(int id, const std::string& text) override { m_texts[id] = text; }
    int GetCheck(int id) const override { return m_checks.at(id); }
    void SetCheck(int id, int checked) override { m_checks[id] = checked; }
    int GetRadio(int firstId) const override { return m_checks.at(firstId); }
    void SetRadio(int firstId, int index) override { m_checks[firstId] = index; }

    // The values as OK would take them, or the dialog's refusal.
    std::optional<DataExchangeFailure> Read(AddRollValues& values);

private:
    std::map<int, std::string> m_texts;
    std::map<int, int> m_checks;
};
