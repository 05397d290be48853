#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

// A box for dice notation with what it reads as beneath it, updated as the
// user types: the set in Ambrel's words, or why the text cannot be read.
// The dialogs make sets the other boxes cannot say from it.
class NotationBox : public QWidget {
    Q_OBJECT
public:
    explicit NotationBox(QWidget* parent = nullptr);

    QLineEdit* Edit() const { return m_edit; }
    QLabel* Feedback() const { return m_feedback; }
    // Whether the box holds text, which then decides the set.
    bool Used() const { return m_used; }

signals:
    void usedChanged(bool used);

private:
    void Update();

    QLineEdit* m_edit;
    QLabel* m_feedback;
    bool m_used = false;
};
