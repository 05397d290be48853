#pragma once

#include <QPlainTextEdit>
#include <QTextCursor>
#include <string>

#include "framework/Document.h"

class CAmbrelDoc;
class QPrinter;

// The transcript: the right pane. Read-only text that every roll made with
// the document appends to; it is never cleared and never saved with the
// document. Texts arrive one line at a time during a roll and reach the
// widget in one batch, after the roll, so that a roll of a million dice does
// not stall the window. Past kLimit characters the oldest lines are dropped.
class CResultView : public QPlainTextEdit, public View {
    Q_OBJECT
public:
    static constexpr qsizetype kLimit = 0xFFFFF;  // 1,048,575 characters

    explicit CResultView(CAmbrelDoc* document, QWidget* parent = nullptr);
    ~CResultView() override;

    void OnInitialUpdate();
    void OnUpdate(View* sender, int hint, const char* payload) override;

    // Moves any texts still waiting into the widget.
    void Flush();

    // What the transcript shows, with LF line ends.
    QString Text();

    void Print(QPrinter* printer);

private:
    void SelectableByKeyboard();
    // What a screen reader hears of the newest roll: its heading and its last line.
    void DescribeNewestRoll();
    void EmboldenNewestHeading(int insertedAt, const QString& inserted);

    CAmbrelDoc* m_document;
    // The newest heading, shown in bold.
    QTextCursor m_boldHeading;
    std::string m_pending;  // Windows-1252, CR LF line ends
    bool m_flushQueued = false;
    // The pending text lost its oldest lines: it replaces the shown text.
    bool m_pendingReplacesAll = false;
};
