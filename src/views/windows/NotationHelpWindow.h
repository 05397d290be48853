#pragma once

#include <QDialog>

class QTextBrowser;

// Help > Dice Notation (F1): the notation the Roll box reads, in the user's
// language, with examples that are links: following one (a click, or Tab
// and Enter) asks for it in the Roll box. A window of its own beside the
// main window; Escape or Close closes it.
class NotationHelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit NotationHelpWindow(QWidget* parent = nullptr);
    ~NotationHelpWindow() override;

    QTextBrowser* Page() const { return m_page; }
    // The page as HTML, each example a link "roll:" + the notation.
    static QString Html();

signals:
    void exampleChosen(const QString& notation);

private:
    QTextBrowser* m_page;
};
