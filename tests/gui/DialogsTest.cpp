#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QtTest>

#include "GuiTestSupport.h"
#include "dialogs/AddRollDialog.h"
#include "dialogs/NumberBox.h"
#include "dialogs/PropertyPages.h"
#include "dialogs/PropertySheet.h"
#include "document/UpdateHints.h"
#include "support/RecordingView.h"
#include "document/PoolValues.h"
#include "document/TypedNotation.h"
#include "model/SideKind.h"
#include "views/panes/AmbrelView.h"
#include "views/mainwindow/MainFrame.h"

namespace {

QLineEdit* Edit(QWidget* dialog, int id) { return dialog->findChild<QLineEdit*>(QString("edit%1").arg(id)); }
QCheckBox* Check(QWidget* dialog, int id) { return dialog->findChild<QCheckBox*>(QString("check%1").arg(id)); }
QRadioButton* Side(QWidget* dialog, int kind) { return dialog->findChild<QRadioButton*>(QString("side%1").arg(kind)); }
QRadioButton* Mode(QWidget* dialog, int mode) { return dialog->findChild<QRadioButton*>(QString("mode%1").arg(mode)); }

// Replaces a box's text the way a user does: select all, type.
void Type(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Puts text in a box as a paste would, past the digit filter.
void Paste(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    edit->insert(text);
}

void PressOk(QDialog* dialog)
{
    if (auto* ok = dialog->findChild<QPushButton*>("okButton")) {
        QTest::mouseClick(ok, Qt::LeftButton);
        return;
    }
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

void PressCancel(QDialog* dialog)
{
    if (auto* cancel = dialog->findChild<QPushButton*>("cancelButton")) {
        QTest::mouseClick(cancel, Qt::LeftButton);
        return;
    }
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
}

// Shows the tab at `index` as a click on the tab bar would.
void ShowTab(QDialog* sheet, int index)
{
    QTabBar* bar = sheet->findChild<QTabWidget*>()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

}  // namespace

class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UseTestPaths(); }

    void addDialogOpensWithTheDefaults()
    {
        CAddRollDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QString("Add New Dice Roll"));
        QVERIFY(Side(&dialog, 2)->isChecked());
        QVERIFY(Mode(&dialog, 0)->isChecked());
        QCOMPARE(Edit(&dialog, IDC_OTHER_SIDES)->text(), QString("6"));
        QCOMPARE(Edit(&dialog, IDC_ROLL_COUNT)->text(), QString("1"));
        QCOMPARE(Edit(&dialog, IDC_KEEP_COUNT)->text(), QString("1"));
        for (int id : {IDC_CONSTANT, IDC_HIGH_THRESHOLD, IDC_LOW_THRESHOLD})
            QCOMPARE(Edit(&dialog, id)->text(), QString("0"));
        for (int id : {IDC_ADD_CONSTANT, IDC_CONSTANT_EACH_DIE, IDC_OPEN_HIGH, IDC_OPEN_LOW, IDC_DOUBLES})
            QVERIFY(!Check(&dialog, id)->isChecked());
        QCOMPARE(Edit(&dialog, IDC_NAME)->text(), QString());
        QCOMPARE(Edit(&dialog, IDC_NAME)->maxLength(), 80);
        QCOMPARE(QApplication::focusWidget(), Edit(&dialog, IDC_NAME));
        QVERIFY(Check(&dialog, IDC_OPEN_HIGH)->text() == "When greater than or equal to");
        QVERIFY(dialog.findChild<QPushButton*>("okButton")->isDefault());

        // Enter presses OK.
        QTest::keyClick(Edit(&dialog, IDC_NAME), Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const AddRollValues& v = dialog.Values();
        QCOMPARE(v.m_nSideKind, SIDE_D6);
        QCOMPARE(v.m_nRollCount, 1u);
        QCOMPARE(v.m_nOtherSides, 6u);
        QCOMPARE(v.m_nRollMode, RollMode::Add);
        QCOMPARE(v.m_strName, std::string());
    }

    void addDialogRefusesBadValues_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("message");
        QTest::newRow("count 0") << int(IDC_ROLL_COUNT) << "0" << false
                                 << "Please enter an integer between 1 and 1000000.";
        QTest::newRow("count 1000001") << int(IDC_ROLL_COUNT) << "1000001" << false
                                       << "Please enter an integer between 1 and 1000000.";
        QTest::newRow("empty Other with d6")
            << int(IDC_OTHER_SIDES) << "" << false << "Please enter a positive integer.";
        QTest::newRow("pasted letter") << int(IDC_KEEP_COUNT) << "1x" << true << "Please enter a positive integer.";
        QTest::newRow("high past range") << int(IDC_HIGH_THRESHOLD) << "1000001" << false
                                         << "Please enter an integer between 0 and 1000000.";
    }

    void addDialogRefusesBadValues()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        QFETCH(bool, paste);
        QFETCH(QString, message);
        CAddRollDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        if (paste)
            Paste(Edit(&dialog, id), text);
        else
            Type(Edit(&dialog, id), text);
        ModalAnswers answers;
        answers.Press(QMessageBox::Ok);
        PressOk(&dialog);
        QCOMPARE(answers.seen, QStringList({"Ambrel|" + message}));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.focusWidget(), Edit(&dialog, id));
        QCOMPARE(Edit(&dialog, id)->selectedText(), Edit(&dialog, id)->text());
        PressCancel(&dialog);
    }

    void nameBoxStopsAtEightyCharacters()
    {
        CAddRollDialog dialog;
        dialog.show();
        Type(Edit(&dialog, IDC_NAME), QString(81, 'n'));
        QCOMPARE(Edit(&dialog, IDC_NAME)->text(), QString(80, 'n'));
        ModalAnswers answers;
        PressOk(&dialog);
        QVERIFY(answers.seen.isEmpty());
        QCOMPARE(dialog.Values().m_strName, std::string(80, 'n'));
    }

    void longerNameFromAFileIsShownWholeAndRefused()
    {
        CAmbrelSet set;
        set.m_strName = std::string(81, 'n');
        ModalAnswers answers;
        answers.Then([](QDialog* sheet) {
            QCOMPARE(Edit(sheet, IDC_PAGE_NAME)->text(), QString(81, 'n'));
            PressOk(sheet);
            QVERIFY(sheet->isVisible());
            QCOMPARE(sheet->focusWidget(), Edit(sheet, IDC_PAGE_NAME));
            PressCancel(sheet);
        });
        answers.Press(QMessageBox::Ok);
        QVERIFY(!EditProperties(set, nullptr));
        QCOMPARE(answers.seen.at(1), QString("Ambrel|Please enter no more than 80 characters."));
    }

    void typingAcceptsDigitsOnlyAndArrowsStep()
    {
        CAddRollDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QLineEdit* count = Edit(&dialog, IDC_ROLL_COUNT);
        Type(count, "1a2-3 ");
        QCOMPARE(count->text(), QString("123"));
        QTest::keyClick(count, Qt::Key_Up);
        QCOMPARE(count->text(), QString("124"));
        QTest::keyClick(count, Qt::Key_Down);
        QTest::keyClick(count, Qt::Key_Down);
        QCOMPARE(count->text(), QString("122"));
        auto* box = dialog.findChild<NumberBox*>(QString("box%1").arg(IDC_ROLL_COUNT));
        QTest::mouseClick(box->UpArrow(), Qt::LeftButton);
        QCOMPARE(count->text(), QString("123"));
        Type(Edit(&dialog, IDC_CONSTANT), "0");
        QTest::keyClick(Edit(&dialog, IDC_CONSTANT), Qt::Key_Down);
        QCOMPARE(Edit(&dialog, IDC_CONSTANT)->text(), QString("0"));  // never below 0
    }

    void addDialogReportsTheCountBeforeTheOtherBox()
    {
        CAddRollDialog dialog;
        dialog.show();
        Type(Edit(&dialog, IDC_ROLL_COUNT), "0");
        Type(Edit(&dialog, IDC_OTHER_SIDES), "");
        ModalAnswers answers;
        answers.Press(QMessageBox::Ok).Press(QMessageBox::Ok);
        PressOk(&dialog);
        Type(Edit(&dialog, IDC_ROLL_COUNT), "2");
        PressOk(&dialog);
        QCOMPARE(answers.seen,
                 QStringList({"Ambrel|Please enter an integer between 1 and 1000000.",
                              "Ambrel|Please enter a positive integer."}));
        QCOMPARE(dialog.focusWidget(), Edit(&dialog, IDC_OTHER_SIDES));
    }

    void addCommandAppendsTheSetFromTheDialog()
    {
        CMainFrame frame;
        frame.OnFileNew();
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        frame.GetDocument().AddSet(AddRollValues{});
        frame.GetListView()->SelectionModel()->clearSelection();
        ModalAnswers answers;
        answers.Then([](QDialog* dialog) {
            Type(Edit(dialog, IDC_NAME), "Twenty");
            QTest::mouseClick(Side(dialog, 9), Qt::LeftButton);
            Type(Edit(dialog, IDC_OTHER_SIDES), "20");
            Type(Edit(dialog, IDC_ROLL_COUNT), "3");
            QTest::mouseClick(Mode(dialog, 2), Qt::LeftButton);
            Type(Edit(dialog, IDC_KEEP_COUNT), "2");
            QTest::mouseClick(Check(dialog, IDC_ADD_CONSTANT), Qt::LeftButton);
            Type(Edit(dialog, IDC_CONSTANT), "5");
            PressOk(dialog);
        });
        frame.GetCommands().add->trigger();
        QVERIFY(answers.unexpected.isEmpty());
        CAmbrelDoc& doc = frame.GetDocument();
        QCOMPARE(doc.Sets().GetCount(), 2);
        const CAmbrelSet& added = doc.Sets()[1];
        QCOMPARE(added.m_nSideKind, SIDE_D20);  // Other with 20 is a d20
        QCOMPARE(added.GetNotation(), std::string("3d20 + 5 Keep 2 "));
        RollListModel* model = frame.GetListView()->Model();
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->TextAt(1, 0), QString("Twenty"));
        QCOMPARE(frame.GetListView()->SelectedRows(), std::vector<int>{1});
        QVERIFY(frame.isWindowModified());

        // Cancel after edits changes nothing and the next dialog has the defaults.
        answers.Then([](QDialog* dialog) {
            Type(Edit(dialog, IDC_NAME), "nope");
            PressCancel(dialog);
        });
        answers.Then([](QDialog* dialog) {
            QCOMPARE(Edit(dialog, IDC_NAME)->text(), QString());
            PressCancel(dialog);
        });
        frame.GetCommands().add->trigger();
        frame.GetCommands().add->trigger();
        QCOMPARE(doc.Sets().GetCount(), 2);
    }

    // The notation box makes what the boxes above cannot say; while it holds
    // text they are greyed, and its feedback follows the typing.
    void addDialogMakesASetOfTermsFromItsNotationBox()
    {
        CAddRollDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* notation = dialog.findChild<QLineEdit*>("notationEdit");
        auto* feedback = dialog.findChild<QLabel*>("notationFeedback");
        QVERIFY(notation && feedback);
        QVERIFY(Side(&dialog, 2)->isEnabled());
        Type(notation, "2d20kl1 + ");
        QCOMPARE(feedback->text(), QString("Expected a die such as \"d6\" (column 11)."));
        QVERIFY(!Side(&dialog, 2)->isEnabled());
        // OK with text that cannot be read says why and stays on the box.
        ModalAnswers answers;
        answers.Press(QMessageBox::Ok);
        PressOk(&dialog);
        QCOMPARE(answers.seen, QStringList({"Ambrel|Expected a die such as \"d6\" (column 11)."}));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.focusWidget(), notation);
        QTest::keyClick(notation, Qt::Key_End);
        QTest::keyClicks(notation, "5");
        QCOMPARE(feedback->text(), QString("Reads as: 2d20 Keep Lowest 1 + 5"));
        Type(Edit(&dialog, IDC_NAME), "Disadvantage");
        PressOk(&dialog);
        QVERIFY(!dialog.isVisible());
        const CAmbrelSet made = dialog.Values().MakeSet();
        QCOMPARE(made.m_strName, std::string("Disadvantage"));
        QVERIFY(made.HasFormula());
        QCOMPARE(made.GetNotation(), std::string("2d20 Keep Lowest 1 + 5 "));
        // Emptied, the box gives the choice back to the boxes above.
        CAddRollDialog again(nullptr, dialog.Values());
        auto* shown = again.findChild<QLineEdit*>("notationEdit");
        QCOMPARE(shown->text(), QString("2d20kl1 + 5"));  // as the user typed it
        QVERIFY(!Side(&again, 2)->isEnabled());
        shown->clear();
        QVERIFY(Side(&again, 2)->isEnabled());
    }

    // A pool made and edited with the boxes alone: Count Successes in the
    // add dialog, its page in the sheet; what cannot count is refused.
    void poolsAreMadeAndEditedWithoutNotation()
    {
        CAddRollDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(Side(&dialog, SIDE_D10), Qt::LeftButton);
        Type(Edit(&dialog, IDC_ROLL_COUNT), "8");
        QTest::mouseClick(Check(&dialog, IDC_COUNT_SUCCESSES), Qt::LeftButton);
        QTest::mouseClick(Check(&dialog, IDC_COUNT_TWICE), Qt::LeftButton);
        Type(Edit(&dialog, IDC_NAME), "Pool");
        // Keeping dice cannot go with counting them: said, and the dialog stays.
        QTest::mouseClick(Mode(&dialog, 2), Qt::LeftButton);
        ModalAnswers answers;
        answers.Press(QMessageBox::Ok);
        PressOk(&dialog);
        QCOMPARE(answers.seen.size(), 1);
        QVERIFY2(answers.seen[0].contains("Counting successes cannot go with keeping"), qPrintable(answers.seen[0]));
        QVERIFY(dialog.isVisible());
        QTest::mouseClick(Mode(&dialog, 0), Qt::LeftButton);
        PressOk(&dialog);
        QVERIFY(!dialog.isVisible());
        CAmbrelSet pool = dialog.Values().MakeSet();
        QCOMPARE(pool.GetNotation(), std::string("8d10 Count >= 6 Twice >= 10 "));

        // The sheet shows it on its pages, not as notation, and edits it there.
        answers.Then([](QDialog* sheet) {
            QCOMPARE(Edit(sheet, IDC_PAGE_NOTATION) ? Edit(sheet, IDC_PAGE_NOTATION)->text() : QString(), QString());
            ShowTab(sheet, 5);
            QVERIFY(Check(sheet, IDC_COUNT_SUCCESSES)->isChecked());
            Type(Edit(sheet, IDC_COUNT_FROM), "7");
            QTest::mouseClick(Check(sheet, IDC_COUNT_CANCEL), Qt::LeftButton);
            PressOk(sheet);
        });
        QVERIFY(EditProperties(pool, nullptr));
        QCOMPARE(pool.GetNotation(), std::string("8d10 Count >= 7 Twice >= 10 Cancel <= 1 "));
        QVERIFY(answers.unexpected.isEmpty());
    }

    void sheetEditsASetOfTermsOnItsNotationPage()
    {
        CAmbrelSet set = std::get<AddRollValues>(TypedNotation::Read("1d8 + 2d6 + 3")).MakeSet();
        set.m_strName = "Longsword";
        ModalAnswers answers;
        answers.Then([](QDialog* sheet) {
            auto* tabs = sheet->findChild<QTabWidget*>();
            QCOMPARE(tabs->tabText(tabs->currentIndex()), QString("Notation"));
            QVERIFY2(!tabs->widget(1)->isEnabled(), "the Sides page only shows the nearest classic set");
            auto* notation = Edit(sheet, IDC_PAGE_NOTATION);
            QCOMPARE(notation->text(), QString("d8 + 2d6 + 3"));
            Type(notation, "1d8 + 2d6 Reroll 1-2 Once + 3");
            PressOk(sheet);
        });
        QVERIFY(EditProperties(set, nullptr));
        QCOMPARE(set.GetNotation(), std::string("d8 + 2d6 Reroll 1-2 Once + 3 "));
        QCOMPARE(set.m_strName, std::string("Longsword"));
        // With the notation cleared the set is the classic one of the pages.
        answers.Then([](QDialog* sheet) {
            Edit(sheet, IDC_PAGE_NOTATION)->clear();
            ShowTab(sheet, 2);
            Type(Edit(sheet, IDC_ROLL_COUNT), "3");
            PressOk(sheet);
        });
        QVERIFY(EditProperties(set, nullptr));
        QVERIFY(!set.HasFormula());
        QCOMPARE(set.GetNotation(), std::string("3d8 + 3 "));
        QVERIFY(answers.unexpected.isEmpty());
    }

    void sheetLoadsTheSetAndNormalisesOnOk()
    {
        CAmbrelSet set;
        set.m_strName = "Odd";
        set.m_nSideKind = SIDE_D6;
        set.m_nSides = 7;
        set.m_bMultiplyRolls = 1;
        set.m_bKeepHighest = 1;
        set.m_nLastResult = 12;
        ModalAnswers answers;
        answers.Then([](QDialog* sheet) {
            QCOMPARE(sheet->windowTitle(), QString("Dice Roll Set Properties"));
            QStringList tabs;
            auto* tabWidget = sheet->findChild<QTabWidget*>();
            for (int i = 0; i < tabWidget->count(); ++i)
                tabs << tabWidget->tabText(i);
            QCOMPARE(tabs,
                     QStringList(
                         {"Name", "Sides", "Multiple Rolls", "Constant", "Open Ended", "Count Successes", "Notation"}));
            QCOMPARE(Edit(sheet, IDC_PAGE_NAME)->text(), QString("Odd"));
            auto* buttons = sheet->findChild<QDialogButtonBox*>();
            QVERIFY(!buttons->button(QDialogButtonBox::Apply)->isEnabled());
            ShowTab(sheet, 2);
            QVERIFY2(Mode(sheet, 2)->isChecked(), "keep highest wins");
            PressOk(sheet);
        });
        QVERIFY(EditProperties(set, nullptr));
        QCOMPARE(set.m_nSides, 6);  // a d6 holds six sides
        QCOMPARE(set.m_bKeepHighest, 1);
        QCOMPARE(set.m_bMultiplyRolls, 0);
        QCOMPARE(set.m_nLastResult, 12);
    }

    void sheetOtherStoresKindNineAndPagesNeverShownExchangeNothing()
    {
        CAmbrelSet d20;
        d20.Init({.name = "d20", .sides = 20});
        d20.m_nConstant = 5000000;  // beyond the Constant page's range, never shown
        d20.m_bAddConstant = 1;
        ModalAnswers answers;
        answers.Then([](QDialog* sheet) {
            ShowTab(sheet, 1);
            QVERIFY(Side(sheet, 6)->isChecked());
            QCOMPARE(Edit(sheet, IDC_OTHER_SIDES)->text(), QString("20"));
            QTest::mouseClick(Side(sheet, 9), Qt::LeftButton);
            PressOk(sheet);
        });
        QVERIFY(EditProperties(d20, nullptr));
        QCOMPARE(d20.m_nSideKind, SIDE_OTHER);
        QCOMPARE(d20.m_nSides, 20);
        QCOMPARE(d20.m_nConstant, 5000000);

        // Leaving the Constant page with that constant is refused.
        answers.Then([](QDialog* sheet) {
            ShowTab(sheet, 3);
            QCOMPARE(Edit(sheet, IDC_CONSTANT)->text(), QString("5000000"));
            ShowTab(sheet, 4);
            QCOMPARE(sheet->findChild<QTabWidget*>()->currentIndex(), 3);
            QCOMPARE(sheet->focusWidget(), Edit(sheet, IDC_CONSTANT));
            PressCancel(sheet);
        });
        answers.Press(QMessageBox::Ok);
        QVERIFY(!EditProperties(d20, nullptr));
        QVERIFY(answers.seen.contains("Ambrel|Please enter an integer between 0 and 1000000."));
    }

    void multiplePageReportsTheKeepCountFirst()
    {
        CAmbrelSet set;
        ModalAnswers answers;
        answers.Then([](QDialog* sheet) {
            ShowTab(sheet, 2);
            Type(Edit(sheet, IDC_ROLL_COUNT), "0");
            Type(Edit(sheet, IDC_KEEP_COUNT), "0");
            PressOk(sheet);
            QVERIFY(sheet->isVisible());
            QCOMPARE(sheet->focusWidget(), Edit(sheet, IDC_KEEP_COUNT));
            PressCancel(sheet);
        });
        answers.Press(QMessageBox::Ok);
        QVERIFY(!EditProperties(set, nullptr));
        QCOMPARE(answers.seen.at(1), QString("Ambrel|Please enter an integer between 1 and 1000000."));
    }

    void cancelAfterEditsOnEveryPageLeavesTheSet()
    {
        CAmbrelSet set;
        set.Init({.name = "Keep",
                  .sides = 10,
                  .count = 5,
                  .constant = 2,
                  .constantEachDie = true,
                  .add = false,
                  .keepHighest = true,
                  .keep = 3,
                  .openHigh = true,
                  .high = 10});
        const CAmbrelSet before = set;
        ModalAnswers answers;
        answers.Then([](QDialog* sheet) {
            Type(Edit(sheet, IDC_PAGE_NAME), "Changed");
            ShowTab(sheet, 1);
            QTest::mouseClick(Side(sheet, 0), Qt::LeftButton);
            ShowTab(sheet, 2);
            Type(Edit(sheet, IDC_ROLL_COUNT), "9");
            ShowTab(sheet, 3);
            QTest::mouseClick(Check(sheet, IDC_ADD_CONSTANT), Qt::LeftButton);
            ShowTab(sheet, 4);
            QTest::mouseClick(Check(sheet, IDC_DOUBLES), Qt::LeftButton);
            PressCancel(sheet);
        });
        QVERIFY(!EditProperties(set, nullptr));
        QVERIFY(answers.unexpected.isEmpty());
        QVERIFY(set.SameOptions(before));
    }

    void sheetWithNoModeAndAStrangeKind()
    {
        CAmbrelSet set;
        set.m_nSideKind = 42;
        set.m_nSides = 13;
        ModalAnswers answers;
        answers.Then([](QDialog* sheet) { PressOk(sheet); });
        QVERIFY(EditProperties(set, nullptr));
        QCOMPARE(set.m_nSideKind, 42);  // Sides page never shown
        QCOMPARE(set.m_nSides, 13);
        QCOMPARE(set.m_bAddRolls + set.m_bMultiplyRolls + set.m_bKeepHighest, 0);

        answers.Then([](QDialog* sheet) {
            ShowTab(sheet, 1);
            for (int kind = 0; kind < 10; ++kind)
                QVERIFY(!Side(sheet, kind)->isChecked());
            PressOk(sheet);
        });
        QVERIFY(EditProperties(set, nullptr));
        QCOMPARE(set.m_nSideKind, -1);
        QCOMPARE(set.m_nSides, 13);
    }

    void rightClickEditsTheFirstSelectedSetAndRewritesItsItem()
    {
        CMainFrame frame;
        frame.OnFileNew();
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        AddRollValues values;
        values.m_strName = "first";
        frame.GetDocument().AddSet(values);
        values.m_strName = "second";
        frame.GetDocument().AddSet(values);
        frame.GetDocument().SetModifiedFlag(false);
        ModalAnswers answers;
        answers.Then([](QDialog* sheet) {
            Type(Edit(sheet, IDC_PAGE_NAME), "renamed");
            PressOk(sheet);
        });
        CAmbrelView* list = frame.GetListView();
        QWidget* viewport = list->CurrentView()->viewport();
        const QRect second = list->CurrentView()->visualRect(list->Model()->index(1, 0));
        QTest::mouseClick(viewport, Qt::RightButton, {}, second.center());
        QTRY_VERIFY(answers.Done());
        QVERIFY(answers.unexpected.isEmpty());
        QCOMPARE(list->Model()->TextAt(0, 0), QString("renamed"));  // the first selected, not the one under the mouse
        QCOMPARE(frame.GetDocument().Sets()[0].m_strName, std::string("renamed"));
        QVERIFY(frame.isWindowModified());
    }
};

QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
