// The window at the table: rolling and editing from the keyboard, full names
// in every style, and results that can be read at a glance.

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QPrintPreviewWidget>
#include <QRadioButton>
#include <QCompleter>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolBar>
#include <QTreeView>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QStyle>
#include <QtTest>
#include <algorithm>

#include "GuiTestSupport.h"
#include "dialogs/AddRollDialog.h"
#include "framework/gui/QtText.h"
#include "document/AddRollValues.h"
#include "model/dice/DieGenerator.h"
#include "model/TestRoll.h"
#include "document/UpdateHints.h"
#include "views/panes/AmbrelView.h"
#include "views/mainwindow/MainFrame.h"
#include "views/panes/ResultView.h"
#include "views/mainwindow/RollBox.h"
#include "views/mainwindow/TypedOddsLine.h"
#include "views/windows/OddsWindow.h"
#include "views/windows/TestRollResults.h"

namespace {

// A shown frame holding `sets`, all selected, the list pane active.
void Fill(CMainFrame& frame, const std::vector<CAmbrelSet>& sets, int style = CAmbrelDoc::STYLE_REPORT)
{
    frame.OnFileNew();
    for (const CAmbrelSet& set : sets)
        frame.GetDocument().AddSet(set);
    frame.GetDocument().UpdateAllViews(nullptr, HINT_DOC_LOADED);
    frame.GetListView()->OnViewStyle(style);
    frame.GetDocument().SetModifiedFlag(false);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    frame.activateWindow();
    frame.GetListView()->CurrentView()->setFocus();
    frame.SetActivePane(CMainFrame::Pane::List);
}

// Clicks the item at `row`, which selects it alone and makes it current.
void ClickOnly(CMainFrame& frame, int row)
{
    QAbstractItemView* view = frame.GetListView()->CurrentView();
    const QRect item = view->visualRect(frame.GetListView()->Model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    QCOMPARE(frame.GetListView()->SelectedRows(), std::vector<int>{row});
    QCoreApplication::processEvents();
}

// The lines a label shows its text in, laid out at its width.
QStringList LinesOf(const QLabel* label)
{
    QString text = label->text();
    text.replace('\n', QChar::LineSeparator);
    QTextLayout layout(text, label->font());
    QTextOption option;
    option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label->contentsRect().width());
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

int Headings(CMainFrame& frame) { return static_cast<int>(frame.GetResultView()->Text().count("New Roll: ")); }

}  // namespace

class KeyboardAndDisplayTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UseTestPaths(); }

    void everyStyleShowsEveryFullName()
    {
        const std::vector<CAmbrelSet> sets = {NamedSet("Magic Missile"), NamedSet("Healing Potion of the Ancients"),
                                              NamedSet("d4")};
        for (int style : {CAmbrelDoc::STYLE_LARGE_ICONS, CAmbrelDoc::STYLE_SMALL_ICONS, CAmbrelDoc::STYLE_LIST}) {
            CMainFrame frame;
            Fill(frame, sets, style);
            QListView* view = frame.GetListView()->IconView();
            QCOMPARE(frame.GetListView()->CurrentView(), static_cast<QAbstractItemView*>(view));
            const QFontMetrics metrics = view->fontMetrics();
            for (int row = 0; row < 3; ++row) {
                const QString name = frame.GetListView()->Model()->TextAt(row, 0);
                const QRect item = view->visualRect(frame.GetListView()->Model()->index(row, 0));
                const int needed = metrics.horizontalAdvance(name);
                // Beside or under the icon the list asked for, and a focus frame's margin either side.
                const QSize icon = view->iconSize();
                const int margin = 2 * view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view);
                if (style == CAmbrelDoc::STYLE_LARGE_ICONS) {
                    // Wrapped under the icon: the lines it needs fit in the item.
                    const int room = item.width() - margin;
                    const int lines = (needed + room - 1) / room;
                    QVERIFY2(item.height() >= icon.height() + lines * metrics.lineSpacing(), qPrintable(name));
                } else {
                    QVERIFY2(item.width() >= needed + icon.width() + margin, qPrintable(name));
                }
            }
            // The first row starts at the top: no blank band above it, nothing cut off.
            const QRect first = view->visualRect(frame.GetListView()->Model()->index(0, 0));
            QVERIFY2(first.top() >= 0 && first.top() <= 2, qPrintable(QString::number(first.top())));
            // Under a large icon a name starts right below it.
            const QVariant alignment = frame.GetListView()->Model()->index(0, 0).data(Qt::TextAlignmentRole);
            QCOMPARE(alignment.isValid() ? alignment.toInt() : 0,
                     style == CAmbrelDoc::STYLE_LARGE_ICONS ? int(Qt::AlignHCenter | Qt::AlignTop) : 0);
        }
        // A name wider than its item ends in an ellipsis, in every style.
        QCOMPARE(CMainFrame().GetListView()->IconView()->textElideMode(), Qt::ElideRight);
    }

    void doubleClickOnEmptySpaceAfterARightClickEditStillRolls()
    {
        CMainFrame frame;
        Fill(frame, {NamedSet("one"), NamedSet("two")});
        QWidget* viewport = frame.GetListView()->CurrentView()->viewport();
        const QRect first = frame.GetListView()->CurrentView()->visualRect(frame.GetListView()->Model()->index(0, 0));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, first.center());
        ModalAnswers answers;
        answers.Then([](QDialog* sheet) { PressIn(sheet, Qt::Key_Escape); });
        QTest::mouseClick(viewport, Qt::RightButton, {}, first.center());
        QTRY_VERIFY(answers.Done());
        const QPoint empty(viewport->width() / 2, viewport->height() - 5);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, empty);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, empty);
        QCOMPARE(frame.GetListView()->SelectedRows(), std::vector<int>{0});
        QCOMPARE(Headings(frame), 1);
    }

    void keysRollDeleteEditAndRename()
    {
        CMainFrame frame;
        Fill(frame, {NamedSet("one"), NamedSet("two"), NamedSet("three")});
        QAbstractItemView* view = frame.GetListView()->CurrentView();
        ClickOnly(frame, 0);

        // Enter and the keypad's Enter roll as a double-click does; F5 from either pane.
        QTest::keyClick(view, Qt::Key_Return);
        QTest::keyClick(view, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(Headings(frame), 2);
        frame.GetCommands().nextPane->trigger();
        QTest::keyClick(frame.GetResultView(), Qt::Key_F5);
        QCOMPARE(Headings(frame), 3);
        frame.GetCommands().previousPane->trigger();

        // Shift+F10 and the Menu key open the property sheet of the first selected set.
        ModalAnswers answers;
        QStringList titles;
        for (int i = 0; i < 2; ++i)
            answers.Then([&titles](QDialog* sheet) {
                titles << sheet->windowTitle();
                PressIn(sheet, Qt::Key_Escape);
            });
        QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
        QTest::keyClick(view, Qt::Key_Menu);
        QCOMPARE(titles.size(), 2);

        // F2 renames in place; the change marks the document, and the Enter
        // that ends the edit rolls nothing.
        const int rolled = Headings(frame);
        QTest::keyClick(view, Qt::Key_F2);
        QPointer<QLineEdit> editor = view->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "Fireball");
        QTest::keyClick(editor, Qt::Key_Return);  // the view takes the name once the event loop runs
        QTRY_COMPARE(frame.GetDocument().Sets()[0].m_strName, std::string("Fireball"));
        QCOMPARE(frame.GetListView()->Model()->TextAt(0, 0), QString("Fireball"));
        QVERIFY(frame.isWindowModified());
        QCOMPARE(Headings(frame), rolled);

        // Eighty-one characters are refused with the sheet's message; an empty name changes nothing.
        answers.Press(QMessageBox::Ok);
        for (const QString& name : {QString(81, 'x'), QString()}) {
            QTest::keyClick(view, Qt::Key_F2);
            QPointer<QLineEdit> open = view->findChild<QLineEdit*>();
            QVERIFY(open);
            open->selectAll();
            QTest::keyClick(open, Qt::Key_Delete);
            QTest::keyClicks(open, name);
            QTest::keyClick(open, Qt::Key_Return);
            QTRY_VERIFY(!open || !open->isVisible());  // the view deletes its editor
            QCOMPARE(frame.GetDocument().Sets()[0].m_strName, std::string("Fireball"));
        }
        QCOMPARE(answers.seen.last(), QString("Ambrel|Please enter no more than 80 characters."));

        // Delete deletes the selected sets, in the list pane only.
        frame.activateWindow();
        QTRY_VERIFY(frame.isActiveWindow());
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(frame.GetDocument().Sets().GetCount(), 2);
    }

    void sortByAndTheStyleFromTheMenus()
    {
        CMainFrame frame;
        Fill(frame, {NamedSet("b", 2, 1), NamedSet("c", 3, 1), NamedSet("a", 1, 1)});
        const CMainFrame::Commands& c = frame.GetCommands();
        c.sortByName->trigger();
        QCOMPARE(frame.GetListView()->Model()->TextAt(0, 0), QString("a"));
        c.roll->trigger();
        c.sortByLastResult->trigger();
        QCOMPARE(frame.GetListView()->Model()->TextAt(2, 0), QString("c"));
        c.sortByNotation->trigger();  // "2d1 ", "3d1 ", "d1 "
        QCOMPARE(frame.GetListView()->Model()->TextAt(0, 0), QString("b"));
        // The shown style is the checked one, the document's style on opening included.
        QVERIFY(c.detailedList->isChecked());
        c.smallIcons->trigger();
        QVERIFY(c.smallIcons->isChecked());
        QVERIFY(!c.detailedList->isChecked());
        QVERIFY(frame.GetToolBar()->widgetForAction(c.smallIcons)->property("checked").toBool());
    }

    void tabComesBackToTheName()
    {
        CAddRollDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* cancel = dialog.findChild<QPushButton*>("cancelButton");
        cancel->setFocus();
        QTest::keyClick(cancel, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog.findChild<QLineEdit*>("edit1032"));

        // Tab enters a radio group at its checked button, and leaves it at once.
        for (const char* checked : {"side6", "side0", "side9"}) {
            dialog.findChild<QRadioButton*>(checked)->click();
            dialog.findChild<QLineEdit*>("edit1032")->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString(checked));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY2(!QApplication::focusWidget()->objectName().startsWith("side"),
                     qPrintable(QApplication::focusWidget()->objectName()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString(checked));
        }
    }

    void theTranscriptIsSelectedAndCopiedFromTheKeyboard()
    {
        CMainFrame frame;
        Fill(frame, {NamedSet("one")});
        frame.GetCommands().roll->trigger();
        frame.GetCommands().nextPane->trigger();
        CResultView* transcript = frame.GetResultView();
        transcript->Flush();
        QVERIFY(transcript->hasFocus());
        QVERIFY(transcript->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        QTest::keyClick(transcript, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(transcript, Qt::Key_Down);
        QTest::keyClick(transcript, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClick(transcript, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("New Roll: one (d6 )"));
    }

    void theTranscriptLinesUpAndMarksTheNewestRoll()
    {
        CMainFrame frame;
        Fill(frame, {NamedSet("one"), NamedSet("two")});
        CResultView* transcript = frame.GetResultView();
        // What lines the columns up is that every character takes the same
        // width, whatever the machine's monospace font (or its flags) is.
        const QFontMetrics metrics(transcript->font());
        for (const QString& text : {QString("i"), QString("W"), QString("1"), QString(" "), QString("#")})
            QCOMPARE(metrics.horizontalAdvance(text), metrics.horizontalAdvance("0"));
        ClickOnly(frame, 0);
        frame.GetCommands().roll->trigger();
        ClickOnly(frame, 1);
        frame.GetCommands().roll->trigger();
        transcript->Flush();
        auto headingBold = [&](const QString& heading) {
            for (QTextBlock block = transcript->document()->begin(); block.isValid(); block = block.next())
                if (block.text().startsWith(heading))
                    return block.begin().fragment().charFormat().fontWeight() == QFont::Bold;
            return false;
        };
        QVERIFY(!headingBold("New Roll: one"));
        QVERIFY(headingBold("New Roll: two"));
        // The newest roll is in view.
        QCOMPARE(transcript->verticalScrollBar()->value(), transcript->verticalScrollBar()->maximum());
    }

    void theActivePaneShows()
    {
        CMainFrame frame;
        Fill(frame, {NamedSet("one")});
        QAbstractItemView* list = frame.GetListView()->CurrentView();
        CResultView* transcript = frame.GetResultView();
        QCOMPARE(list->frameShape(), QFrame::Box);
        QVERIFY(transcript->frameShape() != QFrame::Box);
        const QColor activeSelection = list->palette().color(QPalette::Active, QPalette::Highlight);
        frame.GetCommands().nextPane->trigger();
        QCOMPARE(transcript->frameShape(), QFrame::Box);
        QVERIFY(list->frameShape() != QFrame::Box);
        QVERIFY(list->palette().color(QPalette::Active, QPalette::Highlight) != activeSelection);
        QCOMPARE(transcript->palette().color(QPalette::Active, QPalette::Highlight), activeSelection);
    }

    void resultsNameTheSetAndEnterClosesThemAfterTheDetails()
    {
        CAmbrelSet fireball = NamedSet("Fireball", 8);
        TestRollRun run(fireball);
        run.RollMore(TestRollRun::kRolls);
        TestRollResultsBox box(run);
        QCOMPARE(box.windowTitle(), QString("Results: Fireball (8d6)"));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto* details = box.findChild<QPushButton*>("detailsButton");
        QTest::mouseClick(details, Qt::LeftButton);
        QVERIFY(!box.Details()->isHidden());
        QVERIFY(box.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isDefault());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(box.result(), int(QDialog::Accepted));
    }

    void theProgressOfALongTestIsGoneBeforeTheResults()
    {
        CMainFrame frame;
        Fill(frame, {NamedSet("slow", 20000, 6)});
        frame.GetListView()->CurrentView()->setFocus();
        ModalAnswers answers;
        bool progressShown = true;
        answers.Then([&progressShown](QDialog* box) {
            progressShown = false;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (qobject_cast<QProgressDialog*>(widget) && widget->isVisible())
                    progressShown = true;
            box->accept();
        });
        CAmbrelSet slow = frame.GetDocument().Sets()[0];
        slow.m_bOpenHigh = 1;  // die by die: slow enough to show progress
        slow.m_nHighThreshold = 7;
        frame.GetDocument().ReplaceOptions(frame.GetDocument().Sets()[0], slow);
        frame.GetCommands().testRoll->trigger();
        QVERIFY(answers.Done());
        QVERIFY(!progressShown);
    }

    void fileErrorsSayWhichFileAndWhy()
    {
        CMainFrame frame;
        frame.OnFileNew();
        const QString missing = QDir::temp().filePath("ambrel-no-such-file.amb");
        ModalAnswers answers;
        QString detail;
        answers.Then([&detail](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(box);
            QCOMPARE(box->text(), QString("Failed to open document."));
            detail = AsRead(box->informativeText());
            box->accept();
        });
        QVERIFY(!frame.OpenDocumentFile(missing));
        QCOMPARE(detail, missing + ": No such file or directory");
    }

    // A message never breaks a path across lines; a long one loses its
    // middle, and the box offers it whole behind Show Details.
    void messagesKeepPathsWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("elided");
        QTest::newRow("short") << "party-copy/copy-of-the-notes.amb" << false;
        QTest::newRow("long") << "party-copy/the-notes-of-every-session-of-the-long-campaign/corrupt copy.amb" << true;
    }
    void messagesKeepPathsWhole()
    {
        QFETCH(QString, name);
        QFETCH(bool, elided);
        CMainFrame frame;
        frame.OnFileNew();
        const QString missing = QDir::temp().filePath(name);
        ModalAnswers answers;
        QStringList lines;
        QString whole;
        answers.Then([&](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(box);
            lines = LinesOf(box->findChild<QLabel*>("qt_msgbox_informativelabel"));
            whole = box->detailedText();
            box->accept();
        });
        QVERIFY(!frame.OpenDocumentFile(missing));
        QVERIFY2(lines.size() > 1, "the label wraps: the path must not be broken by it");
        const QString head = missing.left(kLongestShownPath / 3), tail = missing.right(20);
        const auto whole_line = std::find_if(lines.begin(), lines.end(), [&](const QString& line) {
            const QString read = AsRead(line).replace(QChar(0x00a0), ' ');
            return read.contains(head) && read.contains(tail);
        });
        QVERIFY2(whole_line != lines.end(), qPrintable(lines.join(" | ")));
        QCOMPARE(AsRead(*whole_line).contains(QChar(0x2026)), elided);
        QCOMPARE(whole, elided ? missing : QString());
    }

    void dialogsOpenCentredOnTheWindow()
    {
        CMainFrame frame;
        Fill(frame, {NamedSet("one")});
        frame.move(40, 30);
        ModalAnswers answers;
        QPoint offset(1000, 1000);
        answers.Then([&](QDialog* dialog) {
            offset = dialog->geometry().center() - frame.geometry().center();
            dialog->reject();
        });
        frame.GetCommands().about->trigger();
        QVERIFY(offset.manhattanLength() <= 4);

        // A dialog taller than the window keeps its top on the screen.
        frame.resize(900, 300);
        QRect placed;
        answers.Then([&](QDialog* dialog) {
            placed = dialog->geometry();
            dialog->reject();
        });
        frame.GetCommands().add->trigger();
        const QRect room = frame.screen()->availableGeometry();
        QVERIFY2(placed.top() >= room.top(), qPrintable(QString::number(placed.top())));
        // Centred on the window as far as the screen lets it be.
        const int left = std::clamp(frame.geometry().center().x() - placed.width() / 2, room.left(),
                                    std::max(room.left(), room.right() + 1 - placed.width()));
        QVERIFY2(std::abs(placed.left() - left) <= 4, qPrintable(QString("%1, %2").arg(placed.left()).arg(left)));
    }

    void printPreviewHasAClose()
    {
        CMainFrame frame;
        Fill(frame, {NamedSet("one")});
        ModalAnswers answers;
        bool closed = false;
        answers.Then([&closed, &frame](QDialog* dialog) {
            // It opens at least as large as the window, the whole page in view.
            QVERIFY(dialog->width() >= frame.width() && dialog->height() >= frame.height());
            QCOMPARE(dialog->findChild<QPrintPreviewWidget*>()->zoomMode(), QPrintPreviewWidget::FitInView);
            auto* close = dialog->findChild<QAction*>("closePreview");
            QVERIFY(close);
            close->trigger();
            closed = !dialog->isVisible();
        });
        frame.GetCommands().printPreview->trigger();
        QVERIFY(closed);
    }

    void lockPanesOnlyWhereThereAreLeds()
    {
        CMainFrame frame;
        frame.show();
        const bool leds = !QDir("/sys/class/leds").entryList({"*::capslock"}, QDir::Dirs).isEmpty();
        QCOMPARE(frame.statusBar()->findChild<QLabel*>("CAPPane")->isVisible(), leds);
    }

    void theRollBoxRollsWhatIsTypedWithoutTouchingTheDocument()
    {
        CMainFrame frame;
        Fill(frame, {NamedSet("kept")});
        PressIn(&frame, Qt::Key_L, Qt::ControlModifier);
        QLineEdit* box = frame.GetRollBox()->Edit();
        QTRY_VERIFY(box->hasFocus());
        // Keys go where a user's go: to whichever widget has the focus.
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        DieGenerator::Seed(4);
        QTest::keyClicks(focus, "3d6+2");
        QTest::keyClick(focus, Qt::Key_Return);
        const QString text = frame.GetResultView()->Text();
        QVERIFY2(text.startsWith("\nNew Roll: 3d6+2 (3d6 + 2 )\nRoll #0: "), qPrintable(text));
        QCOMPARE(frame.GetDocument().Sets().GetCount(), 1);
        QVERIFY(!frame.isWindowModified());
        QCOMPARE(frame.GetRollBox()->History(), QStringList({"3d6+2"}));
        // What was rolled is selected: what is typed next replaces it.
        QCOMPARE(box->selectedText(), QString("3d6+2"));
        QTest::keyClicks(box, "d20");
        QCOMPARE(box->text(), QString("d20"));

        // With the history's completion open, Enter rolls what is typed.
        box->clear();
        QTest::keyClicks(box, "3d6");
        auto* combo = frame.GetRollBox()->findChild<QComboBox*>("rollNotation");
        QTRY_VERIFY(combo->completer()->popup()->isVisible());
        QTest::keyClick(combo->completer()->popup(), Qt::Key_Return);
        QVERIFY(!combo->completer()->popup()->isVisible());
        QVERIFY2(frame.GetResultView()->Text().contains("New Roll: 3d6 (3d6 )"),
                 qPrintable(frame.GetResultView()->Text()));
        QCOMPARE(frame.GetRollBox()->History().first(), QString("3d6"));

        // The history is in the settings file, newest first, at most twenty.
        for (int i = 1; i <= 25; ++i) {
            box->setText(QString("d%1").arg(i));
            QTest::keyClick(box, Qt::Key_Return);
        }
        RollBox again;
        QCOMPARE(again.History().size(), RollBox::kHistorySize);
        QCOMPARE(again.History().first(), QString("d25"));
    }

    void theRollBoxSaysWhatItCannotReadAndRollsNothing()
    {
        CMainFrame frame;
        Fill(frame, {NamedSet("kept")});
        QLineEdit* box = frame.GetRollBox()->Edit();
        box->setFocus();
        QTest::keyClicks(box, "3x6");
        QCOMPARE(frame.statusBar()->currentMessage(), QString("Expected a die such as \"d6\" (column 2)."));
        auto* combo = frame.GetRollBox()->findChild<QComboBox*>("rollNotation");
        QVERIFY(combo->styleSheet().contains("border"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(frame.GetResultView()->Text(), QString());
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, "d6");
        QVERIFY(combo->styleSheet().isEmpty());
        QCOMPARE(frame.statusBar()->currentMessage(), QString());

        // A number out of range says which one and where, as the others do;
        // the frame goes with the next roll of what can be read.
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, "d0");
        QCOMPARE(frame.statusBar()->currentMessage(),
                 QString("The number of sides \"0\" is out of range (column 2). Please enter an integer between 1 and "
                         "1000000."));
        QVERIFY(combo->styleSheet().contains("border"));
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(combo->styleSheet().contains("border"));
        box->selectAll();
        QTest::keyClicks(box, "3d6");
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(combo->styleSheet().isEmpty());
        QCOMPARE(frame.statusBar()->currentMessage(), QString());
        QVERIFY(frame.GetResultView()->Text().contains("New Roll: 3d6 (3d6 )"));
    }

    // Odds as you type: the mean and range of what the Roll box holds, come
    // from a worker thread, gone for text that does not read, and the
    // chance of the Odds window's target where it has one.
    void theRollBoxGivesTheOddsOfWhatIsTyped()
    {
        CMainFrame frame;
        Fill(frame, {NamedSet("Twice", 2)});
        QLabel* line = frame.GetTypedOdds();
        PressIn(&frame, Qt::Key_L, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "3d6+2");
        QCOMPARE(line->text(), QString());  // not on the window's thread
        QTRY_COMPARE(line->text(), QString("3d6+2: mean 12.5, 5–20"));
        QTest::keyClicks(QApplication::focusWidget(), "x");
        QCOMPARE(line->text(), QString());
        QVERIFY(!frame.GetTypedOdds()->Busy());

        // Work on a set that takes seconds is dropped when the text changes again.
        QLineEdit* box = frame.GetRollBox()->Edit();
        box->selectAll();
        QTest::keyClicks(box, "1000000*d100");
        QVERIFY(frame.GetTypedOdds()->Busy());
        QElapsedTimer clock;
        clock.start();
        box->selectAll();
        QTest::keyClicks(box, "d6");
        QTRY_COMPARE(line->text(), QString("d6: mean 3.5, 1–6"));
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));

        // With a target in the Odds window, the chance of it.
        SelectOnly(frame, 0);
        frame.GetCommands().odds->trigger();
        auto* odds = frame.findChild<OddsWindow*>();
        QVERIFY(odds);
        odds->SetTarget(5);
        QCOMPARE(line->text(), QString("d6: mean 3.5, 1–6; at least 5: 33.3333%"));
        odds->SetTarget(std::nullopt);
        QCOMPARE(line->text(), QString("d6: mean 3.5, 1–6"));
        odds->close();
    }

    void altEnterOpensTheAddDialogFilledInFromTheNotation()
    {
        CMainFrame frame;
        Fill(frame, {NamedSet("kept")});
        QLineEdit* box = frame.GetRollBox()->Edit();
        box->setFocus();
        QTest::keyClicks(box, "4d6k3+1");
        ModalAnswers answers;
        answers.Then([](QDialog* dialog) {
            QCOMPARE(dialog->findChild<QLineEdit*>("edit1032")->text(), QString("4d6k3+1"));
            QCOMPARE(dialog->findChild<QLineEdit*>("edit1011")->text(), QString("4"));
            QCOMPARE(dialog->findChild<QLineEdit*>("edit1018")->text(), QString("3"));
            dialog->findChild<QLineEdit*>("edit1032")->setText("Stats");
            dialog->accept();
        });
        QTest::keyClick(box, Qt::Key_Return, Qt::AltModifier);
        QVERIFY(answers.Done());
        QCOMPARE(frame.GetDocument().Sets().GetCount(), 2);
        QCOMPARE(frame.GetDocument().Sets()[1].GetNotation(), std::string("4d6 + 1 Keep 3 "));
        QCOMPARE(frame.GetDocument().Sets()[1].m_strName, std::string("Stats"));

        // The button does the same.
        answers.Then([](QDialog* dialog) { dialog->reject(); });
        QTest::mouseClick(frame.GetRollBox()->findChild<QPushButton*>("addAsSet"), Qt::LeftButton);
        QVERIFY(answers.Done());
    }

    void theDeleteButtonIsADieCrossedOutInRed()
    {
        CMainFrame frame;
        const QImage icon = frame.GetCommands().diceDelete->icon().pixmap(16, 16).toImage();
        // The red stroke runs corner to corner, through the middle of the die.
        const QColor middle = icon.pixelColor(8, 8);
        QVERIFY2(middle.red() > 150 && middle.green() < 80 && middle.blue() < 80, qPrintable(middle.name()));
        const QColor die = icon.pixelColor(12, 8);
        QVERIFY2(die.red() > 200 && die.green() > 200, qPrintable(die.name()));
    }
};

QTEST_MAIN(KeyboardAndDisplayTest)
#include "KeyboardAndDisplayTest.moc"
