#pragma once

#include <QDialog>
#include <optional>

#include "dialogs/DialogFields.h"
#include "document/AddRollValues.h"

class QButtonGroup;
class QLineEdit;
class NumberBox;

// "Add New Dice Roll": collects the values of a new roll set. It starts from
// the defaults (or from values read from typed notation) and touches neither
// the document nor any set.
class CAddRollDialog : public QDialog {
    Q_OBJECT
public:
    explicit CAddRollDialog(QWidget* parent = nullptr, const AddRollValues& initial = {});

    // The values read by the last successful OK.
    const AddRollValues& Values() const { return m_values; }

    // The widget of a control id, for tests and for focusing.
    QWidget* Control(int id) const { return m_fields.Control(id); }

    void accept() override;

private:
    AddRollValues m_values;
    DialogFields m_fields;
};

// The Add command's dialog: the values of the new set after OK, nothing
// after Cancel. The caller adds the set to the document.
std::optional<AddRollValues> AskNewRollSet(QWidget* parent, const AddRollValues& initial = {});
