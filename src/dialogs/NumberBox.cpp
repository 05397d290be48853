#include "dialogs/NumberBox.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "framework/FieldValidation.h"

namespace {

class DigitsEdit : public QLineEdit {
public:
    explicit DigitsEdit(NumberBox* box) : m_box(box) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
            m_box->Step(event->key() == Qt::Key_Up ? 1 : -1);
            return;
        }
        // Typed characters other than digits are refused; keys with Ctrl
        // (paste, select all ...) and editing keys pass.
        const QString text = event->text();
        const bool typed = !text.isEmpty() && text[0].isPrint() &&
            !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (typed && !text[0].isDigit()) {
            event->ignore();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

private:
    NumberBox* m_box;
};

QToolButton* MakeArrow(Qt::ArrowType arrow)
{
    auto* button = new QToolButton;
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setFixedWidth(16);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return button;
}

}  // namespace

NumberBox::NumberBox(ArrowSide side, QWidget* parent) : QWidget(parent)
{
    m_edit = new DigitsEdit(this);
    m_up = MakeArrow(Qt::UpArrow);
    m_down = MakeArrow(Qt::DownArrow);
    m_up->setAccessibleName(tr("One more"));
    m_down->setAccessibleName(tr("One less"));
    connect(m_up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });

    auto* arrows = new QVBoxLayout;
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    arrows->addWidget(m_up);
    arrows->addWidget(m_down);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (side == ArrowSide::Left)
        layout->addLayout(arrows);
    layout->addWidget(m_edit, 1);
    if (side == ArrowSide::Right)
        layout->addLayout(arrows);
    setFocusProxy(m_edit);
    const int height = m_edit->sizeHint().height();
    m_up->setFixedHeight(height / 2);
    m_down->setFixedHeight(height - height / 2);
}

void NumberBox::Step(int delta)
{
    const int64_t value = FieldValidation::ParseUnsigned(m_edit->text().toStdString()).value_or(0);
    const int64_t stepped = std::clamp<int64_t>(value + delta, 0, UINT32_MAX);
    m_edit->setText(QString::number(stepped));
    m_edit->selectAll();
}
