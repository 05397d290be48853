// Undo and redo of every change to the document, and roll sets moved through
// the clipboard, driven through the window's own commands.

#include <QAbstractItemView>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

#include "GuiTestSupport.h"
#include "document/AddRollValues.h"
#include "document/UpdateHints.h"
#include "views/panes/AmbrelView.h"
#include "views/mainwindow/MainFrame.h"
#include "views/mainwindow/SetClipboard.h"

namespace {

// Reads the names through the list's model, so they come in the order the rows are shown, sorting
// included.
QStringList ListNames(CMainFrame& frame)
{
    QStringList names;
    for (int row = 0; row < frame.GetListView()->Model()->rowCount(); ++row)
        names << frame.GetListView()->Model()->TextAt(row, RollListModel::COL_NAME);
    return names;
}

// Reads the names from the document itself, in file order. Checked beside ListNames, it tells a
// change that reached only the list from one that reached the document too.
QStringList DocumentNames(CMainFrame& frame)
{
    QStringList names;
    for (int i = 0; i < frame.GetDocument().Sets().GetCount(); ++i)
        names << QString::fromStdString(frame.GetDocument().Sets()[i].m_strName);
    return names;
}

// Turns the selected rows into names, so an expectation still fits after rows have moved.
QStringList SelectedNames(CMainFrame& frame)
{
    QStringList names;
    for (int row : frame.GetListView()->SelectedRows())
        names << frame.GetListView()->Model()->TextAt(row, RollListModel::COL_NAME);
    return names;
}

}  // namespace

// Each test builds its own frames and triggers their actions, then compares the list, the document
// and the command texts. The clipboard belongs to the whole application, so a test that pastes
// puts its own contents there first.
class UndoAndClipboardTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test, so the paths are set before any frame exists.
    void initTestCase() { UseTestPaths(); }

    // Thousands of sets deleted, put back and pasted: each step tells of its
    // selection once, not once a row (which made such steps quadratic).
    void bulkStepsChangeTheSelectionOnce()
    {
        std::vector<CAmbrelSet> sets;
        QStringList names;
        // Padding to four digits makes text order equal number order: Set 0000 to Set 2999.
        for (int i = 0; i < 3000; ++i) {
            names << QString("Set %1").arg(i, 4, 10, QChar('0'));
            sets.push_back(NamedSet(qPrintable(names.back())));
        }
        CMainFrame frame;
        FillFrame(frame, sets);
        const CMainFrame::Commands& c = frame.GetCommands();
        QSignalSpy told(frame.GetListView(), &CAmbrelView::selectionChanged);
        // Clears the spy first, so only this action's signals count, and runs the event loop
        // before counting, so queued signals are included. The limit of two does not grow with the
        // number of rows.
        auto step = [&](QAction* action) {
            told.clear();
            action->trigger();
            QCoreApplication::processEvents();
            QVERIFY2(told.count() <= 2, qPrintable(action->objectName() + ": " + QString::number(told.count())));
        };

        // Every other set: a thousand and a half places to go back to.
        std::vector<int> everyOther;
        // Rows 0, 2, up to 2998 are 1500 separate gaps, so the undo cannot put the sets back as
        // one block. Set 0001 is then the first one left.
        for (int row = 0; row < 3000; row += 2)
            everyOther.push_back(row);
        SelectRows(frame, everyOther);
        step(c.diceDelete);
        QCOMPARE(ListNames(frame).size(), 1500);
        QCOMPARE(DocumentNames(frame).first(), QString("Set 0001"));
        step(c.undo);
        QCOMPARE(ListNames(frame), names);
        QCOMPARE(DocumentNames(frame), names);
        QCOMPARE(frame.GetListView()->SelectedRows(), everyOther);

        // All of them, cut and pasted into another window.
        frame.GetListView()->CurrentView()->selectAll();
        step(c.cut);
        QCOMPARE(ListNames(frame).size(), 0);
        step(c.undo);
        QCOMPARE(ListNames(frame), names);
        step(c.redo);
        QVERIFY(DocumentNames(frame).isEmpty());
        CMainFrame second;
        FillFrame(second, {NamedSet("Mine")});
        // Created after the frame is filled, so the signals of filling it are not counted.
        QSignalSpy toldSecond(second.GetListView(), &CAmbrelView::selectionChanged);
        second.GetCommands().paste->trigger();
        QCoreApplication::processEvents();
        QVERIFY(toldSecond.count() <= 2);
        // One set was there and 3000 are appended after it, which makes 3001 and puts Set 2999
        // last.
        QCOMPARE(DocumentNames(second).size(), 3001);
        QCOMPARE(DocumentNames(second).last(), QString("Set 2999"));
        QCOMPARE(second.GetListView()->SelectedRows().size(), size_t{3001});  // the pasted ones join the selection
        QCoreApplication::processEvents();
        QCOMPARE(second.GetCommands().undo->text(), QString("&Undo Paste 3000 Roll Sets"));
        // The whole paste is a single step: one undo takes out all 3000 sets and leaves the
        // window's own.
        second.GetCommands().undo->trigger();
        QCOMPARE(DocumentNames(second), QStringList({"Mine"}));
    }

    // Sorting makes row numbers differ from document positions, so an undo that mixed up the two
    // would put sets back in the wrong places.
    void aDeleteIsUndoneToTheSamePlacesSelected()
    {
        CMainFrame frame;
        FillFrame(frame, {NamedSet("d"), NamedSet("b"), NamedSet("e"), NamedSet("a"), NamedSet("c")});
        frame.GetListView()->SortByColumn(RollListModel::COL_NAME);  // a b c d e; the file keeps d b e a c
        const CMainFrame::Commands& c = frame.GetCommands();
        QVERIFY(!c.undo->isEnabled());
        // Rows 1, 3 and 4 are document positions 1, 0 and 2. The undo has to restore d, b and e at
        // the front of the document, while the list shows them between a and c again.
        SelectRows(frame, {1, 3, 4});  // b d e
        c.diceDelete->trigger();
        QCOMPARE(ListNames(frame), QStringList({"a", "c"}));
        QCOMPARE(DocumentNames(frame), QStringList({"a", "c"}));
        QVERIFY(frame.isWindowModified());
        QCOMPARE(c.undo->text(), QString("&Undo Delete 3 Roll Sets"));

        c.undo->trigger();
        QCOMPARE(ListNames(frame), QStringList({"a", "b", "c", "d", "e"}));
        QCOMPARE(DocumentNames(frame), QStringList({"d", "b", "e", "a", "c"}));
        QCOMPARE(SelectedNames(frame), QStringList({"b", "d", "e"}));
        QVERIFY2(!frame.isWindowModified(), "back at the state it was opened in");
        QCOMPARE(c.redo->text(), QString("&Redo Delete 3 Roll Sets"));

        c.redo->trigger();
        QCOMPARE(ListNames(frame), QStringList({"a", "c"}));
        // After the redo, row 0 is a. Deleting a single set puts its name in the command text,
        // where several sets give a count.
        SelectRows(frame, {0});
        c.diceDelete->trigger();
        QCOMPARE(c.undo->text(), QString("&Undo Delete a"));
    }

    void editsRenamesAddsAndStylesAreUndoneAndRedone()
    {
        CMainFrame frame;
        FillFrame(frame, {NamedSet("Fireball", 8)});
        const CMainFrame::Commands& c = frame.GetCommands();
        // This reference is read after the edit, its undo and its redo, so those must change the
        // set in place. It is not read once sets are added or removed.
        const CAmbrelSet& fireball = frame.GetDocument().Sets()[0];
        frame.GetDocument().RecordResult(fireball, 31);

        // The property sheet's OK: every option comes back, the list follows.
        ModalAnswers answers;
        // The answer is queued before the sheet opens, because a modal dialog holds its caller
        // until it closes. Writing 10 into edit1011 turns 8d6 into 10d6.
        answers.Then([](QDialog* sheet) {
            sheet->findChild<QTabWidget*>()->setCurrentIndex(2);  // Multiple Rolls
            sheet->findChild<QLineEdit*>("edit1011")->setText("10");
            sheet->accept();
        });
        SelectRows(frame, {0});
        frame.GetListView()->EditFirstSelected();
        // The notation ends with a space, and the comparison is exact.
        QCOMPARE(fireball.GetNotation(), std::string("10d6 "));
        QCOMPARE(c.undo->text(), QString("&Undo Edit Fireball"));
        c.undo->trigger();
        QCOMPARE(fireball.GetNotation(), std::string("8d6 "));
        QCOMPARE(frame.GetListView()->Model()->TextAt(0, RollListModel::COL_NOTATION), QString("8d6 "));
        QCOMPARE(fireball.m_nLastResult, 31);  // a roll's result is not undone
        QCOMPARE(c.redo->text(), QString("&Redo Edit Fireball"));
        c.redo->trigger();
        QCOMPARE(fireball.GetNotation(), std::string("10d6 "));

        // Adding through the dialog.
        answers.Then([](QDialog* dialog) {
            dialog->findChild<QLineEdit*>("edit1032")->setText("Arrow");
            dialog->accept();
        });
        c.add->trigger();
        QCOMPARE(ListNames(frame), QStringList({"Fireball", "Arrow"}));
        QCOMPARE(c.undo->text(), QString("&Undo Add Arrow"));
        c.undo->trigger();
        QCOMPARE(ListNames(frame), QStringList({"Fireball"}));
        // No answer is queued for this redo, so it has to bring Arrow back without opening the
        // dialog.
        c.redo->trigger();
        QCOMPARE(ListNames(frame), QStringList({"Fireball", "Arrow"}));

        // The display style.
        c.largeIcons->trigger();
        QCOMPARE(c.undo->text(), QString("&Undo Change View"));
        c.undo->trigger();
        // Undoing the view change must restore both the style shown and the checked menu command.
        QCOMPARE(frame.GetListView()->ShownStyle(), int(CAmbrelDoc::STYLE_REPORT));
        QVERIFY(c.detailedList->isChecked());

        // Renaming in place.
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QAbstractItemView* view = frame.GetListView()->CurrentView();
        // F2 edits the current item, not the selection, so Arrow in row 1 is made current first.
        view->setCurrentIndex(frame.GetListView()->Model()->index(1, 0));
        QTest::keyClick(view, Qt::Key_F2);
        // The view deletes its editor once editing ends; a QPointer then turns null instead of
        // dangling.
        QPointer<QLineEdit> editor = view->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->setText("Longbow");
        QTest::keyClick(editor, Qt::Key_Return);
        // Qt's delegates commit on Return through a queued call, so the new name is waited for
        // instead of read at once.
        QTRY_COMPARE(ListNames(frame), QStringList({"Fireball", "Longbow"}));
        QCOMPARE(c.undo->text(), QString("&Undo Rename Arrow"));
        c.undo->trigger();
        QCOMPARE(ListNames(frame), QStringList({"Fireball", "Arrow"}));
    }

    // The mark compares the place in the history with the place last saved. The delete moves from
    // step 0 to step 1, and the save makes step 1 the clean one. Undo to step 0 therefore counts
    // as modified, and redo to step 1 does not.
    void theModifiedMarkFollowsTheHistoryAcrossASave()
    {
        // Declared before the frame and so destroyed after it, which keeps the directory in place
        // as long as the frame lives.
        QTemporaryDir dir;
        const QString path = dir.filePath("sets.amb");
        WriteDocument(path, {NamedSet("one")});
        CMainFrame frame;
        QVERIFY(frame.OpenDocumentFile(path));
        // Undo and redo follow the active pane, so the list has to be active for them to reach the
        // document's history.
        frame.SetActivePane(CMainFrame::Pane::List);
        const CMainFrame::Commands& c = frame.GetCommands();
        QVERIFY2(!c.undo->isEnabled(), "opening starts an empty history");

        SelectRows(frame, {0});
        c.diceDelete->trigger();
        QVERIFY(frame.isWindowModified());
        c.save->trigger();
        QVERIFY(!frame.isWindowModified());
        c.undo->trigger();
        QVERIFY2(frame.isWindowModified(), "undone past the save");
        c.redo->trigger();
        QVERIFY2(!frame.isWindowModified(), "back at the saved state");

        // A new document drops the history in both directions, although the delete could still
        // have been undone just before.
        frame.OnFileNew();
        QVERIFY(!c.undo->isEnabled() && !c.redo->isEnabled());
    }

    void setsCopiedInOneWindowPasteIntoAnother()
    {
        CMainFrame first;
        CAmbrelSet fireball = NamedSet("Fireball", 8);
        // An option beyond the plain dice, so both the text form and the comparison of options
        // after the paste have something to lose.
        fireball.m_bOpenHigh = 1;
        fireball.m_nHighThreshold = 6;
        FillFrame(first, {fireball, NamedSet("Arrow"), NamedSet("Stats", 4)});
        const CMainFrame::Commands& c1 = first.GetCommands();
        SelectRows(first, {});
        QVERIFY2(!c1.copy->isEnabled() && !c1.cut->isEnabled(), "nothing selected");
        // Rows 0 and 2 leave out Arrow between them, so copying must follow the selection and not
        // a range.
        SelectRows(first, {0, 2});
        QVERIFY(c1.copy->isEnabled());
        c1.copy->trigger();
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QVERIFY(data->hasFormat(SetClipboard::kMimeType));
        // Beside the program's own format there is plain text, one line a set: name, tab, notation
        // without its trailing space.
        QCOMPARE(data->text(), QString("Fireball\t8d6 Hi6\nStats\t4d6\n"));

        CMainFrame second;
        FillFrame(second, {NamedSet("mine")});
        const CMainFrame::Commands& c2 = second.GetCommands();
        QVERIFY(c2.paste->isEnabled());
        c2.paste->trigger();
        QCOMPARE(ListNames(second), QStringList({"mine", "Fireball", "Stats"}));
        QCOMPARE(SelectedNames(second), QStringList({"mine", "Fireball", "Stats"}));  // selected, as Add selects
        QVERIFY(second.GetDocument().Sets()[1].SameOptions(first.GetDocument().Sets()[0]));
        QCOMPARE(c2.undo->text(), QString("&Undo Paste 2 Roll Sets"));
        c2.undo->trigger();
        QCOMPARE(ListNames(second), QStringList({"mine"}));

        // Cut is a copy and a delete, undone as one step.
        SelectRows(first, {1});
        c1.cut->trigger();
        QCOMPARE(ListNames(first), QStringList({"Fireball", "Stats"}));
        QCOMPARE(c1.undo->text(), QString("&Undo Cut Arrow"));
        // The cut replaced the earlier clipboard contents, so only Arrow arrives here.
        c2.paste->trigger();
        QCOMPARE(ListNames(second), QStringList({"mine", "Arrow"}));
        // Each window has a history of its own: the paste in the second does not stand in the way
        // of this undo, which puts Arrow back between its old neighbours.
        c1.undo->trigger();
        QCOMPARE(ListNames(first), QStringList({"Fireball", "Arrow", "Stats"}));
    }

    void textPastesOneSetALineOrNothingWithTheLineThatFailed()
    {
        CMainFrame frame;
        FillFrame(frame, {});
        const CMainFrame::Commands& c = frame.GetCommands();
        QApplication::clipboard()->setText("just words");
        // Paste is offered for text only if it can be read as dice.
        QVERIFY(!c.paste->isEnabled());

        // The tab separates name from notation, the blank line is skipped, and a line without a
        // tab becomes its own name. So 3d6+2 keeps that spelling as the name, while its notation
        // is written out with spaces.
        QApplication::clipboard()->setText("Fireball\t8d6\n\n3d6+2\n");
        QVERIFY(c.paste->isEnabled());
        c.paste->trigger();
        QCOMPARE(ListNames(frame), QStringList({"Fireball", "3d6+2"}));
        QCOMPARE(frame.GetDocument().Sets()[1].GetNotation(), std::string("3d6 + 2 "));

        // The first two lines are good and the third is not. Since a paste takes all lines or
        // none, the two good ones must not be added either.
        QApplication::clipboard()->setText("d6\nd20 + 5\nRoll #0: 3\n");
        ModalAnswers answers;
        answers.Press(QMessageBox::Ok);
        c.paste->trigger();
        QCOMPARE(answers.seen, QStringList({"Ambrel|Line 3: Expected a die such as \"d6\" (column 1)."}));
        QCOMPARE(ListNames(frame), QStringList({"Fireball", "3d6+2"}));  // nothing pasted
    }

    void theTranscriptKeepsItsOwnEditCommands()
    {
        CMainFrame frame;
        FillFrame(frame, {NamedSet("one")});
        const CMainFrame::Commands& c = frame.GetCommands();
        SelectRows(frame, {0});
        c.diceDelete->trigger();
        // The delete stays in the document's history while the transcript is active. The commands
        // merely stop offering it, and the text falls back to the bare word until the list is
        // active again.
        c.nextPane->trigger();
        QVERIFY2(!c.undo->isEnabled(), "the transcript has nothing to undo");
        QCOMPARE(c.undo->text(), QString("&Undo"));
        QVERIFY(!c.redo->isEnabled());
        c.previousPane->trigger();
        QVERIFY(c.undo->isEnabled());
        // The order counts: the lists are compared in sequence, and Qt treats the first shortcut
        // as the primary one.
        QCOMPARE(
            c.redo->shortcuts(),
            QList<QKeySequence>({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
        QCOMPARE(c.redo->statusTip(), QString("Redo the previously undone action"));
    }
};

// Supplies main with the application object. The moc file is included after it because a Q_OBJECT
// class defined in a .cpp file needs its generated code in the same file.
QTEST_MAIN(UndoAndClipboardTest)
#include "UndoAndClipboardTest.moc"
