#pragma once

#include <QLineEdit>
#include <QWidget>

class QToolButton;

// A box for an unsigned number: typing accepts digits only (pasted text is
// checked when the dialog is confirmed), and a pair of arrows beside it, or
// the Up and Down keys in it, step the number by one.
class NumberBox : public QWidget {
    Q_OBJECT
public:
    enum class ArrowSide { Right, Left };

    explicit NumberBox(ArrowSide side = ArrowSide::Right, QWidget* parent = nullptr);

    QLineEdit* Edit() const { return m_edit; }
    QToolButton* UpArrow() const { return m_up; }
    QToolButton* DownArrow() const { return m_down; }

    // Adds `delta` to the number in the box, staying within 0 .. 4294967295;
    // text that is not a number counts as 0.
    void Step(int delta);

private:
    QLineEdit* m_edit;
    QToolButton* m_up;
    QToolButton* m_down;
};
