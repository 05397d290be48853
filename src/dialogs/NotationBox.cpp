#include "dialogs/NotationBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <variant>

#include "document/TypedNotation.h"
#include "framework/gui/QtText.h"

NotationBox::NotationBox(QWidget* parent) : QWidget(parent), m_edit(new QLineEdit), m_feedback(new QLabel)
{
    m_edit->setObjectName("notationEdit");
    m_edit->setPlaceholderText(tr("such as 2d20kl1, 1d8+2d6+3 or 4d6 Drop Lowest 1"));
    m_edit->setAccessibleName(tr("Dice notation"));
    m_feedback->setObjectName("notationFeedback");
    m_feedback->setWordWrap(true);
    m_feedback->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
    layout->addWidget(m_feedback);
    connect(m_edit, &QLineEdit::textChanged, this, &NotationBox::Update);
    Update();
}

void NotationBox::Update()
{
    const QString text = m_edit->text().trimmed();
    const bool used = !text.isEmpty();
    if (!used) {
        m_feedback->setText(tr("Leave empty to use the other choices."));
    } else {
        const auto read = TypedNotation::Read(FromQString(m_edit->text()));
        if (const auto* refusal = std::get_if<TypedNotation::Refusal>(&read))
            m_feedback->setText(ToQString(refusal->message));
        else
            m_feedback->setText(
                tr("Reads as: %1").arg(ToQString(std::get<AddRollValues>(read).MakeSet().GetNotation()).trimmed()));
    }
    m_edit->setAccessibleDescription(m_feedback->text());
    if (used != m_used) {
        m_used = used;
        emit usedChanged(used);
    }
}
