#include "dialogs/AddRollDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/NumberBox.h"
#include "document/AmbrelDoc.h"
#include "framework/ModalHook.h"
#include "model/SideKind.h"

namespace {

NumberBox* AddNumberBox(DialogFields& fields, int id, int width)
{
    auto* box = new NumberBox(NumberBox::ArrowSide::Right);
    box->setObjectName(QString("box%1").arg(id));
    box->Edit()->setObjectName(QString("edit%1").arg(id));
    box->Edit()->setFixedWidth(width);
    fields.AddText(id, box->Edit());
    return box;
}

QCheckBox* AddCheckBox(DialogFields& fields, int id, const QString& text)
{
    auto* check = new QCheckBox(text);
    check->setObjectName(QString("check%1").arg(id));
    fields.AddCheck(id, check);
    return check;
}

}  // namespace

CAddRollDialog::CAddRollDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("addRollDialog");
    setWindowTitle(tr("Add New Dice Roll"));
    const int boxWidth = fontMetrics().horizontalAdvance("0000000000") + 8;

    // Roll Name
    auto* nameGroup = new QGroupBox(tr("Roll Name"));
    auto* name = new QLineEdit;
    name->setObjectName("edit1032");
    m_fields.AddText(IDC_NAME, name);
    auto* nameLayout = new QVBoxLayout(nameGroup);
    nameLayout->addWidget(name);

    // Sides: three columns of standard dice, "Other" and its box below.
    auto* sidesGroup = new QGroupBox(tr("Sides"));
    auto* sides = new QButtonGroup(this);
    auto* sidesLayout = new QGridLayout(sidesGroup);
    std::vector<QRadioButton*> sideButtons;
    for (int kind = 0; kind < kSideKindCount; ++kind) {
        auto* button = new QRadioButton(tr(kSideKindLabels[kind]));
        button->setObjectName(QString("side%1").arg(kind));
        sides->addButton(button, kind);
        sideButtons.push_back(button);
        if (kind < SIDE_OTHER)
            sidesLayout->addWidget(button, kind % 3, kind / 3);
    }
    m_fields.AddRadioGroup(IDC_SIDE_D2, sides);
    NumberBox* otherSides = AddNumberBox(m_fields, IDC_OTHER_SIDES, boxWidth);
    sidesLayout->addWidget(sideButtons[SIDE_OTHER], 3, 0);
    sidesLayout->addWidget(otherSides, 3, 1, 1, 2, Qt::AlignLeft);

    // Constant Value
    auto* constantGroup = new QGroupBox(tr("Constant Value"));
    QCheckBox* addConstant = AddCheckBox(m_fields, IDC_ADD_CONSTANT, tr("Add"));
    NumberBox* constant = AddNumberBox(m_fields, IDC_CONSTANT, boxWidth);
    QCheckBox* eachDie = AddCheckBox(m_fields, IDC_CONSTANT_EACH_DIE, tr("To each die rolled"));
    auto* constantLayout = new QGridLayout(constantGroup);
    constantLayout->addWidget(addConstant, 0, 0);
    constantLayout->addWidget(constant, 0, 1, Qt::AlignLeft);
    constantLayout->addWidget(eachDie, 1, 1);
    constantLayout->setColumnStretch(1, 1);

    // Multiple Rolls
    auto* multipleGroup = new QGroupBox(tr("Multiple Rolls"));
    auto* countLabel = new QLabel(tr("Number of times to roll:"));
    NumberBox* count = AddNumberBox(m_fields, IDC_ROLL_COUNT, boxWidth);
    countLabel->setBuddy(count->Edit());
    auto* modes = new QButtonGroup(this);
    const QString modeTexts[] = {tr("Add Rolls"), tr("Multiply Rolls"), tr("Keep highest ")};
    std::vector<QRadioButton*> modeButtons;
    for (int mode = 0; mode < 3; ++mode) {
        auto* button = new QRadioButton(modeTexts[mode]);
        button->setObjectName(QString("mode%1").arg(mode));
        modes->addButton(button, mode);
        modeButtons.push_back(button);
    }
    m_fields.AddRadioGroup(IDC_ADD_ROLLS, modes);
    NumberBox* keep = AddNumberBox(m_fields, IDC_KEEP_COUNT, boxWidth);
    auto* multipleLayout = new QGridLayout(multipleGroup);
    multipleLayout->addWidget(countLabel, 0, 0, 1, 2);
    multipleLayout->addWidget(count, 1, 0, 1, 2, Qt::AlignLeft);
    multipleLayout->addWidget(modeButtons[0], 2, 0);
    multipleLayout->addWidget(modeButtons[1], 3, 0);
    multipleLayout->addWidget(modeButtons[2], 4, 0);
    multipleLayout->addWidget(keep, 4, 1, Qt::AlignLeft);
    multipleLayout->setColumnStretch(1, 1);

    // Open-Ended Rolls
    auto* openGroup = new QGroupBox(tr("Open-Ended Rolls: Re-Roll and Add"));
    QCheckBox* openHigh = AddCheckBox(m_fields, IDC_OPEN_HIGH, tr("When greater than or equal to"));
    NumberBox* high = AddNumberBox(m_fields, IDC_HIGH_THRESHOLD, boxWidth);
    QCheckBox* openLow = AddCheckBox(m_fields, IDC_OPEN_LOW, tr("When less than or equal to"));
    NumberBox* low = AddNumberBox(m_fields, IDC_LOW_THRESHOLD, boxWidth);
    QCheckBox* doubles = AddCheckBox(m_fields, IDC_DOUBLES, tr("On double values (d100 only)"));
    auto* openLayout = new QGridLayout(openGroup);
    openLayout->addWidget(openHigh, 0, 0, 1, 2);
    openLayout->addWidget(high, 1, 1, Qt::AlignLeft);
    openLayout->addWidget(openLow, 2, 0, 1, 2);
    openLayout->addWidget(low, 3, 1, Qt::AlignLeft);
    openLayout->addWidget(doubles, 4, 0, 1, 2);
    openLayout->setColumnMinimumWidth(0, 12);
    openLayout->setColumnStretch(1, 1);

    auto* ok = new QPushButton(tr("OK"));
    ok->setObjectName("okButton");
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName("cancelButton");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* groups = new QVBoxLayout;
    for (QGroupBox* group : {nameGroup, sidesGroup, constantGroup, multipleGroup, openGroup})
        groups->addWidget(group);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(groups, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab order follows the dialog from top to bottom, then OK and Cancel.
    QWidget* order[] = {name,          sideButtons[SIDE_D6], otherSides->Edit(), addConstant,
                        constant->Edit(), eachDie,           count->Edit(),      modeButtons[0],
                        keep->Edit(),  openHigh,             high->Edit(),       openLow,
                        low->Edit(),   doubles,              ok,                 cancel};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    DataExchange write(m_fields, false);
    m_values.DoDataExchange(write);
    name->setFocus();
}

void CAddRollDialog::accept()
{
    DataExchange read(m_fields, true);
    m_values.DoDataExchange(read);
    if (read.Failed()) {
        m_fields.ShowFailure(this, *read.Failure());
        return;
    }
    QDialog::accept();
}

void RunAddCommand(CAmbrelDoc& document, QWidget* parent)
{
    CAddRollDialog dialog(parent);
    if (Modal::Exec(&dialog) == QDialog::Accepted)
        document.AddSet(dialog.Values());
}
