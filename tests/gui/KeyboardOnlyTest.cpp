// Every window and dialog with the keyboard alone: Tab reaches each control
// in reading order and shows where the focus is, Escape closes from any
// control, and Enter does the default.

#include <QAbstractItemView>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include "GuiTestSupport.h"
#include "KeyboardWalk.h"
#include "views/mainwindow/MainFrame.h"
#include "views/mainwindow/RollBox.h"
#include "views/panes/ResultView.h"
#include "model/notation/NotationHelp.h"
#include "views/windows/NotationHelpWindow.h"
#include "views/windows/OddsWindow.h"

using namespace KeyboardWalk;

namespace {

// A frame on screen and active, holding `sets`, the first selected.
void ShowFrame(CMainFrame& frame, const std::vector<CAmbrelSet>& sets)
{
    FillFrame(frame, sets);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    SelectOnly(frame, 0);
    frame.GetListView()->CurrentView()->setFocus();
}

// The frame active again with the list focused, as a window manager leaves
// it once a dialog closes (the offscreen platform leaves no window active).
void BackTo(CMainFrame& frame)
{
    frame.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&frame));
    frame.GetListView()->CurrentView()->setFocus();
}

// Opens a dialog of the frame by `open` and hands it to `answer` once shown.
void WithDialog(const std::function<void()>& open, const std::function<void(QDialog*)>& answer)
{
    ModalAnswers answers;
    answers.Then([&answer](QDialog* dialog) {
        // A user's keys go to the dialog once it is the active window.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(dialog));
        answer(dialog);
    });
    open();
    QVERIFY(answers.Done());
}

// Escape, pressed after `tabs` Tabs, closes the dialog `open` shows, as Cancel.
void EscapeClosesAfter(const std::function<void()>& open, qsizetype tabs)
{
    bool closed = false;
    WithDialog(open, [&](QDialog* dialog) {
        for (qsizetype i = 0; i < tabs; ++i)
            Press(Qt::Key_Tab);
        const QString at = Describe(QApplication::focusWidget());
        Press(Qt::Key_Escape);
        // A message box answers Escape with the button that turns it down (Cancel).
        auto* box = qobject_cast<QMessageBox*>(dialog);
        closed = !dialog->isVisible() &&
            (box ? box->buttonRole(box->clickedButton()) == QMessageBox::RejectRole
                 : dialog->result() == QDialog::Rejected);
        QVERIFY2(closed, qPrintable("Escape from " + at));
    });
    QVERIFY(closed);
}

// Checks the dialog `open` shows: its Tab order, then Escape from every
// stop. Returns how many stops it has.
qsizetype CheckDialog(const std::function<void()>& open, const std::function<void(QDialog*)>& prepare = {})
{
    qsizetype count = 0;
    WithDialog(open, [&](QDialog* dialog) {
        if (prepare)
            prepare(dialog);
        count = CheckTabOrder(dialog).size();
        dialog->reject();
    });
    for (qsizetype i = 0; i < count && !QTest::currentTestFailed(); ++i)
        EscapeClosesAfter(open, i);
    return count;
}

OddsWindow* OpenOddsWindow(CMainFrame& frame)
{
    Press(Qt::Key_D, Qt::ControlModifier);
    auto* window = frame.findChild<OddsWindow*>();
    if (!window)
        return nullptr;
    QDeadlineTimer deadline(10000);
    while (!window->Done() && !deadline.hasExpired())
        QTest::qWait(5);
    while (QApplication::activeWindow() != window && !deadline.hasExpired())
        QTest::qWait(5);
    if (!window->Done() || QApplication::activeWindow() != window)
        return nullptr;
    return window;
}

}  // namespace

class KeyboardOnlyTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UseTestPaths(); }

    void theMainWindowFromTheRollBoxToTheTranscript()
    {
        CMainFrame frame;
        ShowFrame(frame, {NamedSet("Fireball", 8), NamedSet("Stats", 3)});
        Press(Qt::Key_L, Qt::ControlModifier);
        QVERIFY(frame.GetRollBox()->Edit()->hasFocus());
        const QList<QWidget*> stops = CheckTabOrder(&frame);
        QVERIFY(!QTest::currentTestFailed());
        // Enter in the list rolls the selected set.
        frame.GetListView()->CurrentView()->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_Return);
        QVERIFY(frame.GetResultView()->Text().contains("New Roll: Fireball"));
        QVERIFY(stops.contains(static_cast<QWidget*>(frame.GetResultView())));
    }

    void theAddDialog()
    {
        CMainFrame frame;
        ShowFrame(frame, {NamedSet("Fireball", 8)});
        const auto open = [&] { frame.GetCommands().add->trigger(); };
        QVERIFY(CheckDialog(open) > 5);
        // Enter from the name adds the set the dialog describes.
        WithDialog(open, [](QDialog* dialog) {
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog->findChild<QLineEdit*>("edit1032")));
            QTest::keyClicks(QApplication::focusWidget(), "Typed");
            Press(Qt::Key_Return);
            QCOMPARE(dialog->result(), int(QDialog::Accepted));
        });
        QCOMPARE(frame.GetDocument().Sets().GetCount(), 2);
    }

    void everyPageOfThePropertySheet()
    {
        CMainFrame frame;
        ShowFrame(frame, {NamedSet("Fireball", 8)});
        const auto open = [&] {
            BackTo(frame);
            Press(Qt::Key_F10, Qt::ShiftModifier);
        };
        for (int page = 0; page < 5 && !QTest::currentTestFailed(); ++page) {
            // Ctrl+Tab turns the pages, as it does in any tabbed dialog.
            CheckDialog(open, [page](QDialog* dialog) {
                for (int i = 0; i < page; ++i)
                    Press(Qt::Key_Tab, Qt::ControlModifier);
                QCOMPARE(dialog->findChild<QTabWidget*>()->currentIndex(), page);
            });
        }
        // Enter is OK: the name typed is kept.
        WithDialog(open, [](QDialog* dialog) {
            auto* name = dialog->findChild<QLineEdit*>("edit1033");
            QVERIFY(name);
            Press(Qt::Key_Tab);  // from the tabs to the name
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(name));
            name->selectAll();
            QTest::keyClicks(name, "Renamed");
            Press(Qt::Key_Return);
            QCOMPARE(dialog->result(), int(QDialog::Accepted));
        });
        QCOMPARE(frame.GetDocument().Sets()[0].m_strName, std::string("Renamed"));
    }

    void testRollResultsWithTheirDetails()
    {
        CMainFrame frame;
        ShowFrame(frame, {NamedSet("Fireball", 8)});
        const auto open = [&] { frame.GetCommands().testRoll->trigger(); };
        CheckDialog(open, [](QDialog* dialog) {
            // Show Details from the keyboard: Tab to it, Space presses it.
            auto* details = dialog->findChild<QPushButton*>("detailsButton");
            for (int i = 0; i < 10 && QApplication::focusWidget() != details; ++i)
                Press(Qt::Key_Tab);
            Press(Qt::Key_Space);
            QVERIFY(details->isChecked());
        });
        // Enter is OK, with the details shown or not.
        WithDialog(open, [](QDialog* dialog) {
            Press(Qt::Key_Return);
            QCOMPARE(dialog->result(), int(QDialog::Accepted));
        });
    }

    void theAboutBox()
    {
        CMainFrame frame;
        ShowFrame(frame, {NamedSet("Fireball", 8)});
        const auto open = [&] { frame.GetCommands().about->trigger(); };
        CheckDialog(open);
        WithDialog(open, [](QDialog* dialog) {
            Press(Qt::Key_Return);
            QCOMPARE(dialog->result(), int(QDialog::Accepted));
        });
    }

    // A question of the window's, Qt's message box: its buttons in a row,
    // Escape for Cancel, Enter for the default, Save.
    void aMessageBox()
    {
        CMainFrame frame;
        ShowFrame(frame, {NamedSet("Fireball", 8)});
        frame.GetDocument().SetModifiedFlag(true);
        const auto open = [&] {
            BackTo(frame);
            Press(Qt::Key_N, Qt::ControlModifier);
        };
        QVERIFY(CheckDialog(open) >= 3);
        QVERIFY(frame.isWindowModified());  // Cancel kept the document
        QTemporaryDir dir;
        ModalAnswers answers;
        answers.Then([](QDialog* dialog) {
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(dialog));
            Press(Qt::Key_Return);
        });
        answers.ChooseFile(dir.filePath("kept.amb"));
        BackTo(frame);
        Press(Qt::Key_N, Qt::ControlModifier);
        QVERIFY(answers.Done());
        QVERIFY(QFileInfo::exists(dir.filePath("kept.amb")));
    }

    // Help > Dice Notation (F1): Tab reaches each example, Enter puts it in
    // the Roll box, Escape closes the page from any control.
    void theNotationHelpPage()
    {
        CMainFrame frame;
        ShowFrame(frame, {NamedSet("Fireball", 8)});
        const auto open = [&]() -> NotationHelpWindow* {
            BackTo(frame);
            Press(Qt::Key_F1);
            auto* page = frame.findChild<NotationHelpWindow*>();
            for (int i = 0; page && QApplication::activeWindow() != page && i < 1000; ++i)
                QTest::qWait(5);
            return page && QApplication::activeWindow() == page ? page : nullptr;
        };
        QPointer<NotationHelpWindow> page = open();
        QVERIFY(page);
        QCOMPARE(page->windowTitle(), QString("Dice Notation"));
        const qsizetype count = CheckTabOrder(page).size();
        QVERIFY(!QTest::currentTestFailed());
        // From the top of the page, Tab reaches the first example; Enter follows it.
        page->Page()->setFocus(Qt::OtherFocusReason);
        page->Page()->moveCursor(QTextCursor::Start);
        Press(Qt::Key_Tab);
        QVERIFY(page->Page()->textCursor().hasSelection());
        QCOMPARE(page->Page()->textCursor().selectedText(), QString(NotationHelp::Examples()[0].notation));
        Press(Qt::Key_Return);
        QCOMPARE(frame.GetRollBox()->Edit()->text(), QString(NotationHelp::Examples()[0].notation));
        QTRY_VERIFY(frame.GetRollBox()->Edit()->hasFocus());
        Press(Qt::Key_Return);  // and it rolls
        QVERIFY(frame.GetResultView()->Text().contains("New Roll: 3d6+2 (3d6 + 2 )"));
        page->close();
        QTRY_VERIFY(page.isNull());
        for (qsizetype i = 0; i < count; ++i) {
            QPointer<NotationHelpWindow> again = open();
            QVERIFY(again);
            for (qsizetype k = 0; k < i; ++k)
                Press(Qt::Key_Tab);
            const QString at = Describe(QApplication::focusWidget());
            Press(Qt::Key_Escape);
            QTRY_VERIFY2(again.isNull(), qPrintable("Escape from " + at));
        }
    }

    // The Odds window of one set and of several: Tab moves between its
    // controls (the arrows within the table), Escape closes it from each.
    void theOddsWindow_data()
    {
        QTest::addColumn<int>("sets");
        QTest::newRow("one set") << 1;
        QTest::newRow("several sets") << 2;
    }
    void theOddsWindow()
    {
        QFETCH(int, sets);
        CMainFrame frame;
        ShowFrame(frame, {NamedSet("Fireball", 8), NamedSet("Stats", 3)});
        SelectRows(frame, sets == 1 ? std::vector<int>{0} : std::vector<int>{0, 1});
        frame.GetListView()->CurrentView()->setFocus();
        qsizetype count = 0;
        {
            QPointer<OddsWindow> window = OpenOddsWindow(frame);
            QVERIFY(window);
            count = CheckTabOrder(window).size();
            QVERIFY(!QTest::currentTestFailed());
            // Within the table the arrows move from row to row.
            auto* table = window->findChild<QTableView*>("oddsTable");
            table->setFocus(Qt::TabFocusReason);
            const int row = table->currentIndex().row();
            QVERIFY(row > 0);
            Press(Qt::Key_Down);
            QCOMPARE(table->currentIndex().row(), row + 1);
            window->close();
        }
        for (qsizetype i = 0; i < count; ++i) {
            BackTo(frame);
            QPointer<OddsWindow> window = OpenOddsWindow(frame);
            QVERIFY(window);
            for (qsizetype k = 0; k < i; ++k)
                Press(Qt::Key_Tab);
            const QString at = Describe(QApplication::focusWidget());
            Press(Qt::Key_Escape);
            QVERIFY2(window.isNull() || !window->isVisible(), qPrintable("Escape from " + at));
            QTRY_VERIFY(window.isNull());
        }
    }
};

QTEST_MAIN(KeyboardOnlyTest)
#include "KeyboardOnlyTest.moc"
