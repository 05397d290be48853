#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QScreen>
#include <QtTest>
#include <QSignalSpy>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QLineSeries>

#include "views/windows/DistributionChart.h"

#include "GuiTestSupport.h"
#include "model/dice/DieGenerator.h"
#include "model/TestRoll.h"
#include "app/AmbrelApp.h"
#include "views/panes/AmbrelView.h"
#include "views/mainwindow/MainFrame.h"
#include "views/panes/ResultView.h"
#include "views/windows/TestRollResults.h"

class TestRollWindowTest : public QObject {
    Q_OBJECT
private:
    // Answers each results box with Enter, keeping its title and text.
    static ModalAnswers& CollectResults(ModalAnswers& answers, QStringList& texts, int boxes,
                                        QStringList* titles = nullptr)
    {
        for (int i = 0; i < boxes; ++i)
            answers.Then([&texts, titles](QDialog* dialog) {
                auto* box = qobject_cast<TestRollResultsBox*>(dialog);
                QVERIFY(box);
                if (titles)
                    *titles << box->windowTitle();
                texts << box->Text();
                PressIn(box, Qt::Key_Return);
            });
        return answers;
    }

private slots:
    void initTestCase()
    {
        UseTestPaths();
        // Counts are written the user's way ("10.000" in German): these tests read English ones.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void sevenOneSidedDiceHaveMeanSeven()
    {
        CMainFrame frame;
        // A one-sided die can only give 1, so each roll totals 7 and the mean is 7.0000 whatever
        // the seed.
        FillFrame(frame, {NamedSet("seven", 7, 1)});
        ModalAnswers answers;
        QStringList texts, titles;
        CollectResults(answers, texts, 1, &titles);
        frame.GetCommands().testRoll->trigger();
        QCOMPARE(texts, QStringList({"The mean of the rolls is: 7.0000"}));
        QCOMPARE(titles, QStringList({"Results: seven (7d1)"}));
        QVERIFY(answers.unexpected.isEmpty());
    }

    void meanIsTheCoresForTheSameSeedAndNothingElseChanges()
    {
        CMainFrame frame;
        FillFrame(frame, {NamedSet("d6")});
        // Clears the flag after the frame is filled, so that the check at the end speaks of the
        // test roll alone.
        frame.GetDocument().SetModifiedFlag(false);
        DieGenerator::Seed(2026);
        ModalAnswers answers;
        QStringList texts;
        CollectResults(answers, texts, 1);
        frame.GetCommands().testRoll->trigger();

        CAmbrelSet copy = NamedSet("d6");
        // Seeding again with the same number restarts the sequence, so this run draws the very
        // dice the command drew. Another draw between seeding and rolling, or another number of
        // rolls, would make the means differ.
        DieGenerator::Seed(2026);
        TestRollRun run(copy);
        run.RollMore(TestRollRun::kRolls);
        QCOMPARE(texts, QStringList({QString::fromStdString(TestRollRun::FormatMean(run.Mean()))}));
        // The set in the document does take the last roll's total, while the list's text below
        // still shows the old one.
        QCOMPARE(frame.GetDocument().Sets()[0].m_nLastResult, run.Set().m_nLastResult);
        QCOMPARE(frame.GetListView()->Model()->TextAt(0, RollListModel::COL_LAST_RESULT),
                 QString("0"));  // the list is not rewritten
        QCOMPARE(frame.GetResultView()->Text(), QString());  // nothing reaches the transcript
        QVERIFY(!frame.isWindowModified());
    }

    void twoSelectedSetsGiveTwoBoxesInListOrder()
    {
        CMainFrame frame;
        FillFrame(frame, {NamedSet("two", 2, 1), NamedSet("three", 3, 1)});
        frame.GetListView()->SortByColumn(0);  // "three" before "two"
        ModalAnswers answers;
        QStringList texts;
        // Starts at -1, a value the handler does not leave behind, so the final comparison with 0
        // also proves that the handler ran.
        int32_t secondWhileFirstShown = -1;
        answers.Then([&](QDialog* dialog) {
            // Sorting changes the order of the view only: index 0 of the document is still "two",
            // though its box comes second.
            secondWhileFirstShown = frame.GetDocument().Sets()[0].m_nLastResult;  // "two"
            texts << static_cast<TestRollResultsBox*>(dialog)->Text();
            dialog->accept();
        });
        CollectResults(answers, texts, 1);
        frame.GetCommands().testRoll->trigger();
        QCOMPARE(texts, QStringList({"The mean of the rolls is: 3.0000", "The mean of the rolls is: 2.0000"}));
        QCOMPARE(secondWhileFirstShown, 0);  // not rolled before the first box closed
    }

    void nothingSelectedShowsNothing()
    {
        CMainFrame frame;
        FillFrame(frame, {NamedSet("one")});
        frame.GetListView()->SelectionModel()->clearSelection();
        ModalAnswers answers;
        frame.GetCommands().testRoll->trigger();
        QVERIFY(answers.seen.isEmpty());
    }

    void detailsSayWhenTheExtraDiceLimitCutRollsShort()
    {
        CAmbrelSet endless = NamedSet("endless");
        endless.m_bOpenHigh = 1;
        // Every face is at least 1, so each die thrown calls for another and only the limit ends a
        // roll. Three rolls are enough, and keep the cost near 30,000 dice.
        endless.m_nHighThreshold = 1;
        TestRollRun capped(endless);
        capped.RollMore(3);
        TestRollResultsBox box(capped);
        auto* note = box.findChild<QLabel*>("cappedNote");
        QVERIFY(note);
        QCOMPARE(note->text(), QString("3 of the 3 rolls stopped after 10000 extra dice."));

        CAmbrelSet plain = NamedSet("plain");
        TestRollRun run(plain);
        run.RollMore(TestRollRun::kRolls);
        TestRollResultsBox quiet(run);
        // Without a capped roll the label is not created at all, rather than created and hidden.
        QVERIFY(!quiet.findChild<QLabel*>("cappedNote"));
    }

    void detailsShowTheSpread()
    {
        CAmbrelSet twoDice = NamedSet("2d6", 2);
        // A fixed seed makes the extremes below repeatable. Totals 2 and 12 each have a chance of
        // 1 in 36, so about 278 of 10,000 rolls give each of them.
        DieGenerator::Seed(7);
        TestRollRun run(twoDice);
        run.RollMore(TestRollRun::kRolls);
        TestRollResultsBox box(run);
        // Asks isHidden, since isVisible is false for every child of a box not yet shown and would
        // prove nothing here.
        QVERIFY(box.Details()->isHidden());
        box.show();
        QTest::mouseClick(box.DetailsButton(), Qt::LeftButton);
        QVERIFY(box.Details()->isVisible());
        QCOMPARE(run.Minimum(), 2);
        QCOMPARE(run.Maximum(), 12);
        // The sampled bars, and the exact odds over them with the exact mean.
        QSignalSpy exact(&box, &TestRollResultsBox::exactOddsShown);
        // The exact odds arrive after the click, once the event loop runs, so the mean and the
        // second series can be read only after this wait.
        QTRY_COMPARE(exact.count(), 1);
        QCOMPARE(box.ExactMean()->text(), QString("7"));
        QCOMPARE(box.Chart()->chart()->series().size(), 2);
        auto* bars = static_cast<QAreaSeries*>(box.Chart()->chart()->series().first());
        double sampled = 0;
        const QList<QPointF> outline = bars->upperSeries()->points();
        // The outline has four points to a bar, and index 1 is a top corner of the first. Steps of
        // four therefore take each bar's height once.
        for (int i = 1; i < outline.size(); i += 4)
            sampled += outline[i].y();
        QCOMPARE(qRound(sampled), 100);  // percent: every roll in some bar
        auto* curve = static_cast<QLineSeries*>(box.Chart()->chart()->series().last());
        // 2d6 has the 11 totals 2 to 12, a point each. Index 5 is total 7, which 6 of 36 throws
        // give: 16.67%.
        QCOMPARE(curve->count(), 11);
        QCOMPARE(curve->at(5).y(), 100.0 / 6);  // 7 is the likeliest total
        // A legend says which is which, and the box how many rolls it made.
        QVERIFY(box.Chart()->chart()->legend()->isVisible());
        QCOMPARE(bars->name(), QString("10,000 rolls"));
        QCOMPARE(curve->name(), QString("exact"));
        QVERIFY(box.findChild<QLabel*>("rollCount"));
        QCOMPARE(box.findChild<QLabel*>("rollCount")->text(), QString("10,000"));
    }

    // With more totals than bars, bars and curve gather the same totals, so a
    // fair sample stands about as tall as the odds it was drawn from.
    void barsAndCurveShareOneScale()
    {
        CAmbrelSet many = NamedSet("many", 1000, 100);
        DieGenerator::Seed(11);
        TestRollRun run(many);
        run.RollMore(TestRollRun::kRolls);
        TestRollResultsBox box(run);
        QSignalSpy exact(&box, &TestRollResultsBox::exactOddsShown);
        QTRY_COMPARE_WITH_TIMEOUT(exact.count(), 1, 20000);
        QVERIFY(box.Chart()->BinWidth() > 1);
        auto* bars = static_cast<QAreaSeries*>(box.Chart()->chart()->series().first());
        auto* curve = static_cast<QLineSeries*>(box.Chart()->chart()->series().last());
        double tallestBar = 0, tallestCurve = 0;
        for (const QPointF& point : bars->upperSeries()->points())
            tallestBar = std::max(tallestBar, point.y());
        for (const QPointF& point : curve->points())
            tallestCurve = std::max(tallestCurve, point.y());
        QVERIFY2(tallestBar > 0.8 * tallestCurve && tallestBar < 1.25 * tallestCurve,
                 qPrintable(QString("bars %1, curve %2").arg(tallestBar).arg(tallestCurve)));
        // The box with its details, its frame included, fits the screen.
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QTest::mouseClick(box.DetailsButton(), Qt::LeftButton);
        QTRY_VERIFY2(box.screen()->availableGeometry().contains(box.frameGeometry()),
                     qPrintable(QString("%1,%2 %3x%4")
                                    .arg(box.frameGeometry().x())
                                    .arg(box.frameGeometry().y())
                                    .arg(box.frameGeometry().width())
                                    .arg(box.frameGeometry().height())));
    }

    // Shown low on the screen, the box grows with its details and moves up so
    // that all of it stays on the screen, its frame too.
    void detailsKeepTheBoxOnTheScreen()
    {
        CAmbrelSet fireball = NamedSet("Fireball", 8);
        TestRollRun run(fireball);
        run.RollMore(TestRollRun::kRolls);
        TestRollResultsBox box(run);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QRect room = box.screen()->availableGeometry();
        box.move(room.left(), room.bottom() + 1 - box.frameGeometry().height());
        QTRY_COMPARE(box.frameGeometry().bottom(), room.bottom());
        QVERIFY(box.frameGeometry().height() > box.height());  // the frame is there to keep on screen
        QTest::mouseClick(box.DetailsButton(), Qt::LeftButton);
        QTRY_VERIFY(box.height() > box.Details()->height());
        QTRY_VERIFY2(room.contains(box.frameGeometry()),
                     qPrintable(QString("bottom %1 of %2").arg(box.frameGeometry().bottom()).arg(room.bottom())));
    }

    void cancellingALongTestShowsNoBox()
    {
        CMainFrame frame;
        frame.show();
        // Every die of an open-ended set is looked at one by one: 10,000 rolls
        // of a million of them outlast the half second before progress shows
        // on any machine, however many cores share the rolls.
        CAmbrelSet million;
        million.Init({.name = "million", .count = 1000000, .openHigh = true, .high = 6});
        FillFrame(frame, {million, NamedSet("after", 1, 1)});
        ProgressCanceller canceller;
        ModalAnswers answers;
        frame.GetCommands().testRoll->trigger();
        QVERIFY(canceller.sawProgress);
        QVERIFY2(answers.seen.isEmpty(), "no box for the cancelled set or the ones after it");
    }

    void cancelStopsTheRollUnderWay()
    {
        CMainFrame frame;
        frame.show();
        // A file may hold 4,294,967,295 dice: every d2 here earns another, so
        // each die is looked at and one roll outlasts the half second before
        // progress shows. Cancel ends that roll, not just the test after it.
        CAmbrelSet billions;
        billions.Init({.name = "billions", .sides = 2, .openHigh = true, .high = 1});
        billions.m_nRollCount = -1;
        FillFrame(frame, {billions});
        ProgressCanceller canceller;
        ModalAnswers answers;
        frame.GetCommands().testRoll->trigger();
        QVERIFY(canceller.sawProgress);
        QVERIFY(answers.seen.isEmpty());
        QCOMPARE(frame.GetDocument().Sets()[0].m_nLastResult, 0);  // no roll was finished to keep
    }
};

// Makes the application object and runs the private slots in the order they are declared,
// initTestCase first. The class is declared in a source file, so its generated moc code has to be
// included below it.
QTEST_MAIN(TestRollWindowTest)
#include "TestRollWindowTest.moc"
