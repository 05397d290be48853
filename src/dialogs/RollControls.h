#pragma once

#include <QString>
#include <vector>

#include "dialogs/NumberBox.h"

class DialogFields;
class QCheckBox;
class QGridLayout;
class QRadioButton;

// The controls of a roll set that the add dialog and the property pages both
// show, built once here: each is registered with the dialog's fields under
// its control id and placed in the given grid the same way in both.
class RollControls {
public:
    // `owner` holds the button groups; the add dialog puts the arrows at the
    // right of a number box, the pages at the left.
    RollControls(DialogFields& fields, QWidget* owner, NumberBox::ArrowSide arrows);

    // A number box, named for a screen reader: its label is not its own.
    NumberBox* Number(int id, const QString& name);
    QCheckBox* Check(int id, const QString& text);

    struct Sides {
        std::vector<QRadioButton*> buttons;  // by side kind
        NumberBox* other;
    };
    // The nine standard kinds in three columns, "Other" and its box below.
    Sides SideButtons(QGridLayout* layout);

    struct Multiple {
        NumberBox* count;
        std::vector<QRadioButton*> modes;  // add, multiply, keep highest
        NumberBox* keep;
    };
    // "Number of times to roll:", its box, the three modes and the keep count.
    Multiple MultipleRolls(QGridLayout* layout);

    struct Constant {
        QCheckBox* add;
        NumberBox* value;
        QCheckBox* eachDie;
    };
    Constant ConstantValue(QGridLayout* layout);

    struct OpenEnded {
        QCheckBox* high;
        NumberBox* highThreshold;
        QCheckBox* low;
        NumberBox* lowThreshold;
        QCheckBox* doubles;
    };
    OpenEnded OpenEndedRolls(QGridLayout* layout);

    struct Pool {
        QCheckBox* count;
        NumberBox* from;
        QCheckBox* twice;
        NumberBox* twiceFrom;
        QCheckBox* cancel;
        NumberBox* cancelTo;
    };
    // "Count Successes": a pool of the dice, its two-counting and cancelling faces.
    Pool PoolChoices(QGridLayout* layout);

private:
    DialogFields& m_fields;
    QWidget* m_owner;
    NumberBox::ArrowSide m_arrows;
};
