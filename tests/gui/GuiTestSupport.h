#pragma once

// Helpers for driving Ambrel's real windows in headless tests.

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>
#include <QApplication>
#include <QLocale>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <deque>
#include <functional>

#include "document/AmbrelDoc.h"
#include "framework/gui/ModalHook.h"
#include "document/UpdateHints.h"
#include "views/panes/AmbrelView.h"
#include "views/mainwindow/MainFrame.h"
#include "views/windows/OddsWindow.h"

// A message as a user reads it: without the word joiners that keep a
// path on one line.
inline QString AsRead(QString text) { return text.remove(QChar(0x2060)); }

// Answers the modal dialogs that come up, in order, with the given actions.
// A test never waits on a dialog: one nobody planned for fails the test and
// is rejected, so is one whose answer failed a check, and a modal window that
// stays open for seconds without passing through here fails the test too.
class ModalAnswers {
public:
    using Answer = std::function<void(QDialog*)>;

    ModalAnswers()
    {
        Modal::SetHook([this](QDialog* dialog) {
            seen.append(Describe(dialog));
            if (m_answers.empty()) {
                unexpected.append(Describe(dialog));
                if (failOnUnexpected)
                    QTest::qFail(qPrintable("a dialog nobody planned for: " + Describe(dialog)), __FILE__, __LINE__);
                dialog->reject();
                return;
            }
            Answer answer = std::move(m_answers.front());
            m_answers.pop_front();
            answer(dialog);
            if (dialog->isVisible() && (QTest::currentTestFailed() || (m_answers.empty() && closeLeftOpen)))
                dialog->reject();
        });
        QObject::connect(&m_watchdog, &QTimer::timeout, [this] { CloseStuckModal(); });
        m_watchdog.start(500);
    }
    ~ModalAnswers() { Modal::SetHook(nullptr); }

    ModalAnswers& Then(Answer answer)
    {
        m_answers.push_back(std::move(answer));
        return *this;
    }
    // Presses a message box's button.
    ModalAnswers& Press(QMessageBox::StandardButton button)
    {
        return Then([button](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(box);
            box->button(button)->click();
        });
    }
    // Picks a file in a file dialog.
    ModalAnswers& ChooseFile(const QString& path)
    {
        return Then([path](QDialog* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            QVERIFY(files);
            files->selectFile(path);
            static_cast<QDialog*>(files)->accept();
        });
    }
    bool Done() const { return m_answers.empty(); }

    // Caption and text of every dialog shown, "caption|text".
    QStringList seen;
    QStringList unexpected;
    bool closeLeftOpen = true;
    // Tests that check `unexpected` themselves turn this off.
    bool failOnUnexpected = true;

    static QString Describe(QDialog* dialog)
    {
        if (auto* box = qobject_cast<QMessageBox*>(dialog))
            return box->windowTitle() + "|" + AsRead(box->text());
        return dialog->windowTitle() + "|";
    }

private:
    // A modal window that no answer closes (one shown without Modal::Exec,
    // say) would hold the test until its time-out.
    void CloseStuckModal()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || qobject_cast<QProgressDialog*>(modal)) {
            m_stuck = nullptr;
            m_stuckTicks = 0;
            return;
        }
        if (modal != m_stuck) {
            m_stuck = modal;
            m_stuckTicks = 0;
            return;
        }
        if (++m_stuckTicks < 20)
            return;
        QTest::qFail(qPrintable("a modal window stayed open: " + modal->windowTitle()), __FILE__, __LINE__);
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

    std::deque<Answer> m_answers;
    QTimer m_watchdog;
    QWidget* m_stuck = nullptr;
    int m_stuckTicks = 0;
};

// Presses Cancel on the first progress dialog that shows while it lives.
class ProgressCanceller {
public:
    ProgressCanceller()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* progress = qobject_cast<QProgressDialog*>(widget); progress && progress->isVisible()) {
                    sawProgress = true;
                    progress->cancel();
                }
        });
        m_timer.start(20);
    }
    bool sawProgress = false;

private:
    QTimer m_timer;
};

inline RollSetArray SetArrayOf(const std::vector<CAmbrelSet>& sets)
{
    RollSetArray array;
    for (const CAmbrelSet& set : sets)
        array.Append(set);
    return array;
}

// A frame whose document holds `sets`, as if just opened (every item
// selected, nothing modified), with the list pane active.
inline void FillFrame(CMainFrame& frame, const std::vector<CAmbrelSet>& sets)
{
    frame.OnFileNew();
    frame.GetDocument().ReplaceAll(SetArrayOf(sets), CAmbrelDoc::STYLE_REPORT);
    frame.GetDocument().SetModifiedFlag(false);
    frame.SetActivePane(CMainFrame::Pane::List);
}

// Writes a document of the given sets to `path`.
inline void WriteDocument(const QString& path, const std::vector<CAmbrelSet>& sets, int32_t style = 1)
{
    CAmbrelDoc document;
    document.ReplaceAll(SetArrayOf(sets), style);
    const std::string bytes = document.Store();
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Selects exactly `rows` of the list, then lets the event loop turn, as it
// turns between a user's clicks: the commands follow the selection then.
inline void SelectRows(CMainFrame& frame, const std::vector<int>& rows)
{
    QItemSelection selection;
    for (int row : rows)
        selection.select(frame.GetListView()->Model()->index(row, 0), frame.GetListView()->Model()->index(row, 0));
    frame.GetListView()->SelectionModel()->select(selection,
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QCoreApplication::processEvents();
}

inline void SelectOnly(CMainFrame& frame, int row) { SelectRows(frame, {row}); }

// Opens the odds of the selected sets and waits for all of them.
inline OddsWindow* OpenOdds(CMainFrame& frame)
{
    frame.GetCommands().odds->trigger();
    auto* window = frame.findChild<OddsWindow*>();
    if (!window)
        return nullptr;
    QDeadlineTimer deadline(10000);
    while (!window->Done() && !deadline.hasExpired())
        QTest::qWait(5);
    return window->Done() ? window : nullptr;
}

inline CAmbrelSet NamedSet(const char* name, int dice = 1, int sides = 6)
{
    CAmbrelSet set;
    set.Init({.name = name, .sides = sides, .count = dice});
    return set;
}

inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A key as a user's keyboard sends it: once `window` is the active window,
// to the control in it that has the focus.
inline void PressIn(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTRY_COMPARE(QApplication::activeWindow(), window->window());
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus, "no control has the focus");
    QTest::keyClick(focus, key, modifiers);
}

// Keeps settings and desktop files of a test run away from the user's own.
inline void UseTestPaths()
{
    // Numbers as an American user writes them, whatever the machine's locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QStandardPaths::setTestModeEnabled(true);
    for (auto location : {QStandardPaths::GenericConfigLocation, QStandardPaths::GenericDataLocation})
        QDir(QStandardPaths::writableLocation(location)).removeRecursively();
}
