#include "dialogs/DialogFields.h"

#include <QCoreApplication>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>

#include "framework/gui/ModalHook.h"
#include "framework/gui/QtText.h"

std::string DialogFields::GetText(int id) const { return FromQString(m_texts.at(id)->text()); }

void DialogFields::SetText(int id, const std::string& text) { m_texts.at(id)->setText(ToQString(text)); }

int DialogFields::GetCheck(int id) const { return m_checks.at(id)->isChecked() ? 1 : 0; }

void DialogFields::SetCheck(int id, int checked) { m_checks.at(id)->setChecked(checked != 0); }

namespace {

void TabToChecked(QButtonGroup* group)
{
    const QList<QAbstractButton*> buttons = group->buttons();
    QAbstractButton* entry = group->checkedButton() ? group->checkedButton() : buttons.value(0);
    for (QAbstractButton* button : buttons)
        button->setFocusPolicy(button == entry ? Qt::StrongFocus : Qt::ClickFocus);
}

}  // namespace

void DialogFields::AddRadioGroup(int firstId, QButtonGroup* group)
{
    m_groups[firstId] = group;
    TabToChecked(group);
    QObject::connect(group, &QButtonGroup::buttonToggled, group, [group] { TabToChecked(group); });
}

int DialogFields::GetRadio(int firstId) const { return m_groups.at(firstId)->checkedId(); }

void DialogFields::SetRadio(int firstId, int index)
{
    QButtonGroup* group = m_groups.at(firstId);
    if (QAbstractButton* button = group->button(index)) {
        button->setChecked(true);
        return;
    }
    // No button for this index: none is checked.
    const bool exclusive = group->exclusive();
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(false);
    group->setExclusive(exclusive);
}

void DialogFields::SetTextLimit(int id, size_t maxChars)
{
    QLineEdit* edit = m_texts.at(id);
    // Text already longer is shown whole; the limit stops further typing.
    if (edit->text().size() <= static_cast<qsizetype>(maxChars))
        edit->setMaxLength(static_cast<int>(maxChars));
}

QWidget* DialogFields::Control(int id) const
{
    if (auto it = m_texts.find(id); it != m_texts.end())
        return it->second;
    if (auto it = m_checks.find(id); it != m_checks.end())
        return it->second;
    if (auto it = m_groups.find(id); it != m_groups.end() && it->second->checkedButton())
        return it->second->checkedButton();
    return nullptr;
}

void DialogFields::ShowFailure(QWidget* dialog, const DataExchangeFailure& failure) const
{
    Modal::Message(dialog, QCoreApplication::translate("DialogFields", "Ambrel"), ToQString(failure.message),
                   QMessageBox::Warning);
    if (QWidget* control = Control(failure.controlId)) {
        control->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->selectAll();
    }
}
