#include "dialogs/RollControls.h"

#include "document/PoolValues.h"

#include <QCoreApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "dialogs/DialogFields.h"
#include "document/AddRollValues.h"
#include "model/SideKind.h"

RollControls::RollControls(DialogFields& fields, QWidget* owner, NumberBox::ArrowSide arrows)
    : m_fields(fields), m_owner(owner), m_arrows(arrows)
{
}

NumberBox* RollControls::Number(int id, const QString& name)
{
    auto* box = new NumberBox(m_arrows);
    box->setObjectName(QString("box%1").arg(id));
    box->Edit()->setObjectName(QString("edit%1").arg(id));
    box->Edit()->setAccessibleName(name);
    // Wide enough for the largest count, 4294967295.
    box->Edit()->setFixedWidth(m_owner->fontMetrics().horizontalAdvance("0000000000") + 8);
    m_fields.AddText(id, box->Edit());
    return box;
}

QCheckBox* RollControls::Check(int id, const QString& text)
{
    auto* check = new QCheckBox(text);
    check->setObjectName(QString("check%1").arg(id));
    m_fields.AddCheck(id, check);
    return check;
}

// The die kinds' labels that are words, for the translators: the others are
// dice notation ("d6"), the same in every language.
[[maybe_unused]] constexpr const char* kTranslatedKindLabels[] = {QT_TRANSLATE_NOOP("RollControls", "dFudge"),
                                                                  QT_TRANSLATE_NOOP("RollControls", "Other")};

RollControls::Sides RollControls::SideButtons(QGridLayout* layout)
{
    Sides sides;
    auto* group = new QButtonGroup(m_owner);
    for (int kind = 0; kind < kSideKindCount; ++kind) {
        auto* button = new QRadioButton(QCoreApplication::translate("RollControls", kDieKinds[kind].label));
        button->setObjectName(QString("side%1").arg(kind));
        group->addButton(button, kind);
        sides.buttons.push_back(button);
        if (kind < SIDE_OTHER)
            layout->addWidget(button, kind % 3, kind / 3);
        else
            layout->addWidget(button, 3, 0);
    }
    m_fields.AddRadioGroup(IDC_SIDE_D2, group);
    sides.other = Number(IDC_OTHER_SIDES, QCoreApplication::translate("RollControls", "Number of sides"));
    layout->addWidget(sides.other, 3, 1, 1, 2, Qt::AlignLeft);
    return sides;
}

RollControls::Multiple RollControls::MultipleRolls(QGridLayout* layout)
{
    Multiple multiple;
    auto* label = new QLabel(QCoreApplication::translate("RollControls", "Number of times to roll:"));
    multiple.count = Number(IDC_ROLL_COUNT, QCoreApplication::translate("RollControls", "Number of times to roll"));
    label->setBuddy(multiple.count->Edit());
    layout->addWidget(label, 0, 0, 1, 2);
    layout->addWidget(multiple.count, 1, 0, 1, 2, Qt::AlignLeft);
    auto* group = new QButtonGroup(m_owner);
    const QString texts[] = {QCoreApplication::translate("RollControls", "Add Rolls"),
                             QCoreApplication::translate("RollControls", "Multiply Rolls"),
                             QCoreApplication::translate("RollControls", "Keep highest ")};
    for (int mode = 0; mode < 3; ++mode) {
        auto* button = new QRadioButton(texts[mode]);
        button->setObjectName(QString("mode%1").arg(mode));
        group->addButton(button, mode);
        multiple.modes.push_back(button);
        layout->addWidget(button, 2 + mode, 0);
    }
    m_fields.AddRadioGroup(IDC_ADD_ROLLS, group);
    multiple.keep =
        Number(IDC_KEEP_COUNT, QCoreApplication::translate("RollControls", "Number of highest dice to keep"));
    layout->addWidget(multiple.keep, 4, 1, Qt::AlignLeft);
    return multiple;
}

RollControls::Constant RollControls::ConstantValue(QGridLayout* layout)
{
    Constant constant{Check(IDC_ADD_CONSTANT, QCoreApplication::translate("RollControls", "Add")),
                      Number(IDC_CONSTANT, QCoreApplication::translate("RollControls", "Constant")),
                      Check(IDC_CONSTANT_EACH_DIE, QCoreApplication::translate("RollControls", "To each die rolled"))};
    layout->addWidget(constant.add, 0, 0);
    layout->addWidget(constant.value, 0, 1, Qt::AlignLeft);
    layout->addWidget(constant.eachDie, 1, 1);
    return constant;
}

RollControls::OpenEnded RollControls::OpenEndedRolls(QGridLayout* layout)
{
    // Each threshold is named by its check box.
    const QString high = QCoreApplication::translate("RollControls", "When greater than or equal to"),
                  low = QCoreApplication::translate("RollControls", "When less than or equal to");
    OpenEnded open{Check(IDC_OPEN_HIGH, high), Number(IDC_HIGH_THRESHOLD, high), Check(IDC_OPEN_LOW, low),
                   Number(IDC_LOW_THRESHOLD, low),
                   Check(IDC_DOUBLES, QCoreApplication::translate("RollControls", "On double values (d100 only)"))};
    layout->addWidget(open.high, 0, 0, 1, 2);
    layout->addWidget(open.highThreshold, 1, 1, Qt::AlignLeft);
    layout->addWidget(open.low, 2, 0, 1, 2);
    layout->addWidget(open.lowThreshold, 3, 1, Qt::AlignLeft);
    layout->addWidget(open.doubles, 4, 0, 1, 2);
    layout->setColumnMinimumWidth(0, 12);
    return open;
}

RollControls::Pool RollControls::PoolChoices(QGridLayout* layout)
{
    const QString count = QCoreApplication::translate("RollControls", "Count each die at or above"),
                  twice = QCoreApplication::translate("RollControls", "Count two for a die at or above"),
                  cancel = QCoreApplication::translate("RollControls", "Take one away for a die at or below");
    Pool pool{Check(IDC_COUNT_SUCCESSES, count), Number(IDC_COUNT_FROM, count),   Check(IDC_COUNT_TWICE, twice),
              Number(IDC_TWICE_FROM, twice),     Check(IDC_COUNT_CANCEL, cancel), Number(IDC_CANCEL_TO, cancel)};
    layout->addWidget(pool.count, 0, 0);
    layout->addWidget(pool.from, 0, 1, Qt::AlignLeft);
    layout->addWidget(pool.twice, 1, 0);
    layout->addWidget(pool.twiceFrom, 1, 1, Qt::AlignLeft);
    layout->addWidget(pool.cancel, 2, 0);
    layout->addWidget(pool.cancelTo, 2, 1, Qt::AlignLeft);
    return pool;
}
