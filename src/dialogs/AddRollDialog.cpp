#include "dialogs/AddRollDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <initializer_list>
#include <vector>

#include "dialogs/NotationBox.h"
#include "dialogs/RollControls.h"
#include "framework/gui/ModalHook.h"
#include "model/SideKind.h"

namespace {

// The choices down the left; beside them the pool's and the notation, with
// the buttons below: the dialog keeps its height, and the reading order is
// the Tab order.
void LayOut(QDialog& dialog, std::initializer_list<QGroupBox*> choices, std::initializer_list<QGroupBox*> beside,
            QPushButton* ok, QPushButton* cancel)
{
    auto* groups = new QVBoxLayout;
    for (QGroupBox* group : choices)
        groups->addWidget(group);
    auto* buttons = new QVBoxLayout;
    auto* okCancel = new QHBoxLayout;
    okCancel->addStretch(1);
    okCancel->addWidget(ok);
    okCancel->addWidget(cancel);
    for (QGroupBox* group : beside)
        buttons->addWidget(group);
    buttons->addStretch(1);
    buttons->addLayout(okCancel);
    auto* layout = new QHBoxLayout(&dialog);
    layout->addLayout(groups, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Tab order follows the dialog from top to bottom, then OK and Cancel, and
// from Cancel back to the name. Every button of a radio group is in the
// order; Tab stops only at the checked one.
std::vector<QWidget*> ReadingOrder(QWidget* name, const RollControls::Sides& sides,
                                   const RollControls::Constant& constant, const RollControls::Multiple& multiple,
                                   const RollControls::OpenEnded& open, const RollControls::Pool& pool,
                                   QWidget* notation, QWidget* ok, QWidget* cancel)
{
    std::vector<QWidget*> order = {name};
    order.insert(order.end(), sides.buttons.begin(), sides.buttons.end());
    order.insert(order.end(),
                 {sides.other->Edit(), constant.add, constant.value->Edit(), constant.eachDie, multiple.count->Edit()});
    order.insert(order.end(), multiple.modes.begin(), multiple.modes.end());
    order.insert(order.end(),
                 {multiple.keep->Edit(), open.high, open.highThreshold->Edit(), open.low, open.lowThreshold->Edit(),
                  open.doubles, pool.count, pool.from->Edit(), pool.twice, pool.twiceFrom->Edit(), pool.cancel,
                  pool.cancelTo->Edit(), notation, ok, cancel, name});
    return order;
}

}  // namespace

CAddRollDialog::CAddRollDialog(QWidget* parent, const AddRollValues& initial) : QDialog(parent), m_values(initial)
{
    setObjectName("addRollDialog");
    setWindowTitle(tr("Add New Dice Roll"));
    RollControls controls(m_fields, this, NumberBox::ArrowSide::Right);

    // Roll Name
    auto* nameGroup = new QGroupBox(tr("Roll Name"));
    auto* name = new QLineEdit;
    name->setObjectName("edit1032");
    m_fields.AddText(IDC_NAME, name);
    auto* nameLayout = new QVBoxLayout(nameGroup);
    nameLayout->addWidget(name);

    auto* sidesGroup = new QGroupBox(tr("Sides"));
    const RollControls::Sides sides = controls.SideButtons(new QGridLayout(sidesGroup));

    auto* constantGroup = new QGroupBox(tr("Constant Value"));
    auto* constantLayout = new QGridLayout(constantGroup);
    const RollControls::Constant constant = controls.ConstantValue(constantLayout);
    constantLayout->setColumnStretch(1, 1);

    auto* multipleGroup = new QGroupBox(tr("Multiple Rolls"));
    auto* multipleLayout = new QGridLayout(multipleGroup);
    const RollControls::Multiple multiple = controls.MultipleRolls(multipleLayout);
    multipleLayout->setColumnStretch(1, 1);

    auto* openGroup = new QGroupBox(tr("Open-Ended Rolls: Re-Roll and Add"));
    auto* openLayout = new QGridLayout(openGroup);
    const RollControls::OpenEnded open = controls.OpenEndedRolls(openLayout);
    openLayout->setColumnStretch(1, 1);

    auto* poolGroup = new QGroupBox(tr("Count Successes"));
    auto* poolLayout = new QGridLayout(poolGroup);
    const RollControls::Pool pool = controls.PoolChoices(poolLayout);
    poolLayout->setColumnStretch(1, 1);

    // Sets the boxes above cannot say (several terms, keep lowest, rerolls,
    // minimums) are typed; text here decides the set, and greys the boxes.
    auto* notationGroup = new QGroupBox(tr("Dice Notation"));
    auto* notation = new NotationBox;
    m_fields.AddText(IDC_NOTATION, notation->Edit());
    auto* notationLayout = new QVBoxLayout(notationGroup);
    notationLayout->addWidget(notation);
    const auto greyChoices = [=](bool used) {
        for (QGroupBox* group : {sidesGroup, constantGroup, multipleGroup, openGroup, poolGroup})
            group->setEnabled(!used);
    };
    connect(notation, &NotationBox::usedChanged, this, greyChoices);

    auto* ok = new QPushButton(tr("OK"));
    ok->setObjectName("okButton");
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName("cancelButton");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    notationGroup->setMinimumWidth(280);
    LayOut(*this, {nameGroup, sidesGroup, constantGroup, multipleGroup, openGroup}, {poolGroup, notationGroup}, ok,
           cancel);
    const std::vector<QWidget*> order =
        ReadingOrder(name, sides, constant, multiple, open, pool, notation->Edit(), ok, cancel);
    for (size_t i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    DataExchange write(m_fields, false);
    m_values.DoDataExchange(write);
    greyChoices(notation->Used());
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

std::optional<AddRollValues> AskNewRollSet(QWidget* parent, const AddRollValues& initial)
{
    CAddRollDialog dialog(parent, initial);
    if (Modal::Exec(&dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.Values();
}
