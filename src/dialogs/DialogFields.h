#pragma once

#include <map>

#include "framework/DataExchange.h"

class QAbstractButton;
class QButtonGroup;
class QLineEdit;
class QWidget;

// The controls of a dialog by control id, for the data exchange.
class DialogFields : public FieldAccess {
public:
    void AddText(int id, QLineEdit* edit) { m_texts[id] = edit; }
    void AddCheck(int id, QAbstractButton* check) { m_checks[id] = check; }
    // Buttons of the group have ids 0, 1, 2 ... in tab order.
    // Tab enters the group at its checked button (at its first while none
    // is), and the arrow keys move within it, as in any radio group.
    void AddRadioGroup(int firstId, QButtonGroup* group);

    std::string GetText(int id) const override;
    void SetText(int id, const std::string& text) override;
    int GetCheck(int id) const override;
    void SetCheck(int id, int checked) override;
    int GetRadio(int firstId) const override;
    void SetRadio(int firstId, int index) override;
    void SetTextLimit(int id, size_t maxChars) override;

    // The widget that holds control `id`, to focus after a refusal.
    QWidget* Control(int id) const;

    // Shows the refusal's message, then puts the focus on the failing
    // control with its text selected.
    void ShowFailure(QWidget* dialog, const DataExchangeFailure& failure) const;

private:
    std::map<int, QLineEdit*> m_texts;
    std::map<int, QAbstractButton*> m_checks;
    std::map<int, QButtonGroup*> m_groups;
};
