// The Odds window, opened and followed through the main window.

#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QScreen>
#include <QSet>
#include <QtTest>

#include <QSpinBox>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>

#include "GuiTestSupport.h"
#include "document/UpdateHints.h"
#include "views/panes/AmbrelView.h"
#include "views/windows/DistributionChart.h"
#include "views/mainwindow/MainFrame.h"
#include "views/windows/OddsWindow.h"

namespace {

// Opens the odds of the selected set and waits for them.
OddsWindow* OpenOdds(CMainFrame& frame)
{
    frame.GetCommands().odds->trigger();
    auto* window = frame.findChild<OddsWindow*>();
    if (!window)
        return nullptr;
    QDeadlineTimer deadline(10000);
    while (!window->Result() && !deadline.hasExpired())
        QTest::qWait(5);
    return window->Result() ? window : nullptr;
}

}  // namespace

class OddsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UseTestPaths(); }

    void showsTheOddsOfTheFirstSelectedSet()
    {
        CMainFrame frame;
        FillFrame(frame, {NamedSet("Coin", 1, 2), NamedSet("Fireball", 8)});
        SelectOnly(frame, 1);
        QCOMPARE(frame.GetCommands().odds->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
        OddsWindow* window = OpenOdds(frame);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("Odds: Fireball (8d6)"));
        QVERIFY(!window->findChild<QProgressBar*>("oddsBusy")->isVisible());
        QCOMPARE(window->findChild<QLabel*>("oddsSummary")->text(),
                 QString("Mean 28   Standard deviation 4.8305   Minimum 8   Median 28   Maximum 48"));
        const Odds& odds = *window->Result();
        QCOMPARE(odds.outcomes.size(), size_t{41});

        // The table, as Copy puts it on the clipboard.
        window->findChild<QPushButton*>("oddsCopy")->click();
        const QStringList lines = QApplication::clipboard()->text().split('\n');
        QCOMPARE(lines[0], QString("Total\tProbability\tAt least\tAt most"));
        QCOMPARE(lines[1], QString("8\t0.0001%\t100.0000%\t0.0001%"));

        // The chart shows exactly, at least or at most, and tells about a total.
        window->SetShow(OddsWindow::Show::AtLeast);
        QVERIFY(window->findChild<QRadioButton*>("show1")->isChecked());
        const QList<QPointF> atLeast = window->Chart()->chart()->series().isEmpty()
            ? QList<QPointF>()
            : static_cast<QAreaSeries*>(window->Chart()->chart()->series().first())->upperSeries()->points();
        QVERIFY(!atLeast.isEmpty());
        QVERIFY(atLeast[1].y() > 99.99);  // the first bar: at least its total is all but certain
    }

    // A total to reach, typed as a user would: its chance beside the box, a
    // dashed line on the chart between the totals below it and the rest.
    void aTargetShowsItsChanceAndIsMarkedOnTheChart()
    {
        CMainFrame frame;
        FillFrame(frame, {NamedSet("Twice", 2)});
        SelectOnly(frame, 0);
        OddsWindow* window = OpenOdds(frame);
        QVERIFY(window);
        auto* box = window->findChild<QSpinBox*>("oddsTarget");
        auto* chance = window->findChild<QLabel*>("oddsTargetChance");
        QCOMPARE(box->text(), QString("none"));
        QVERIFY(chance->text().isEmpty());
        QVERIFY(!window->Chart()->Marker());

        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "10");
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(chance->text(), QString("at least 10: 16.6667%"));  // 6 of 36 throws of 2d6
        QLineSeries* marker = window->Chart()->Marker();
        QVERIFY(marker);
        QCOMPARE(marker->name(), QString("DC 10"));
        QCOMPARE(marker->points().first().x(), 9.5);
        QVERIFY(window->Chart()->chart()->legend()->isVisible());

        // It stays through another view of the odds, and goes when cleared.
        window->SetShow(OddsWindow::Show::AtMost);
        QVERIFY(window->Chart()->Marker());
        QCOMPARE(window->Chart()->Marker()->points().last().y(), 100.0);
        window->SetTarget(std::nullopt);
        QVERIFY(!window->Chart()->Marker());
        QVERIFY(chance->text().isEmpty());
    }

    // The summary gives the totals a set can roll; chart and table say
    // where they stop short of them.
    void theSummaryAndTheChartTellTheTruthAtTheEdges()
    {
        CMainFrame frame;
        FillFrame(frame, {NamedSet("Horde", 100), NamedSet("Many", 1000, 100)});
        frame.show();
        SelectOnly(frame, 0);
        OddsWindow* window = OpenOdds(frame);
        QVERIFY(window);
        const QString summary = window->findChild<QLabel*>("oddsSummary")->text();
        QVERIFY2(summary.contains("Minimum 100 ") && summary.endsWith("Maximum 600"), qPrintable(summary));
        const Odds::Shown shown = window->Result()->ShownOutcomes();
        const QString note = window->findChild<QLabel*>("oddsWhy")->text();
        const Odds::Shown charted = window->Result()->ShownOutcomes(Odds::kChartLeftOutAtMost);
        const auto& outcomes = window->Result()->outcomes;
        QCOMPARE(note,
                 QString("Totals %1–%2 shown; the rest together below 0.0000001%.\n"
                         "The chart shows totals %3–%4, which hold all but less than 0.01%.")
                     .arg(outcomes[shown.first].first)
                     .arg(outcomes[shown.last].first)
                     .arg(outcomes[charted.first].first)
                     .arg(outcomes[charted.last].first));
        QVERIFY(outcomes[charted.first].first > outcomes[shown.first].first);
        QCOMPARE(window->Chart()->TotalAxis()->min(), outcomes[charted.first].first - 0.5);
        QVERIFY(window->findChild<QLabel*>("oddsWhy")->isVisibleTo(window));

        // At least and at most end at 100%; their ticks are whole quarters.
        for (auto show : {OddsWindow::Show::AtLeast, OddsWindow::Show::AtMost}) {
            window->SetShow(show);
            QCOMPARE(window->Chart()->ProbabilityAxis()->max(), 100.0);
        }
        window->close();

        // 1,000 d100: every total is below 0.05%, and still no two tick labels alike.
        SelectOnly(frame, 1);
        window = OpenOdds(frame);
        QVERIFY(window);
        QValueAxis* axis = window->Chart()->ProbabilityAxis();
        QStringList labels;
        for (double tick = axis->tickAnchor(); tick <= axis->max() + 1e-12; tick += axis->tickInterval())
            labels << QString::asprintf(axis->labelFormat().toLatin1().constData(), tick);
        QVERIFY2(labels.size() >= 3, qPrintable(labels.join(' ')));
        QCOMPARE(QSet<QString>(labels.begin(), labels.end()).size(), labels.size());
        QVERIFY2(axis->max() < 0.1, "the axis fits the bars, not 150%");
        // The chart carries its set and what it shows, for a saved picture.
        QCOMPARE(window->Chart()->chart()->title(), QString("Many (1000d100): Exactly"));
    }

    void escapeClosesTheWindowWhichOpensCentredOnTheMainWindow()
    {
        CMainFrame frame;
        FillFrame(frame, {NamedSet("Stats", 3)});
        frame.resize(700, 500);
        frame.move(50, 50);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        SelectOnly(frame, 0);
        QPointer<OddsWindow> window = OpenOdds(frame);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
        QVERIFY((window->geometry().center() - frame.geometry().center()).manhattanLength() < 40);
        QVERIFY(window->screen()->availableGeometry().contains(window->geometry()));
        QTest::keyClick(window.data(), Qt::Key_Escape);
        QTRY_VERIFY(window.isNull());
    }

    void savesTheChartAsPngAndSvg()
    {
        CMainFrame frame;
        FillFrame(frame, {NamedSet("Stats", 3)});
        SelectOnly(frame, 0);
        OddsWindow* window = OpenOdds(frame);
        QVERIFY(window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTemporaryDir dir;
        QVERIFY(window->SaveImage(dir.filePath("odds.png")));
        QVERIFY(window->SaveImage(dir.filePath("odds.svg")));
        QVERIFY(QImage(dir.filePath("odds.png")).width() > 100);
        QVERIFY(ReadBytes(dir.filePath("odds.svg")).contains("<svg"));
        // The picture carries its title, the suggested file its set's name.
        QVERIFY(ReadBytes(dir.filePath("odds.svg")).contains("<title>Stats (3d6): Exactly</title>"));
        ModalAnswers answers;
        QString suggested;
        answers.Then([&](QDialog* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            QVERIFY(files);
            suggested = QFileInfo(files->selectedFiles().value(0)).fileName();
            files->selectFile(dir.filePath("chosen.png"));
            static_cast<QDialog*>(files)->accept();
        });
        window->findChild<QPushButton*>("oddsSaveImage")->click();
        QCOMPARE(suggested, QString("Stats.png"));
        QVERIFY(QImage(dir.filePath("chosen.png")).width() > 100);
    }

    void followsItsSetThroughEditsAndClosesWhenItGoes()
    {
        CMainFrame frame;
        FillFrame(frame, {NamedSet("Fireball", 8)});
        SelectOnly(frame, 0);
        QPointer<OddsWindow> window = OpenOdds(frame);
        QVERIFY(window);
        QSignalSpy computed(window.data(), &OddsWindow::computed);
        ModalAnswers answers;
        answers.Then([](QDialog* sheet) {
            sheet->findChild<QTabWidget*>()->setCurrentIndex(2);
            sheet->findChild<QLineEdit*>("edit1011")->setText("2");
            sheet->accept();
        });
        frame.GetListView()->EditFirstSelected();
        QTRY_COMPARE(computed.count(), 1);
        QCOMPARE(window->windowTitle(), QString("Odds: Fireball (2d6)"));
        QCOMPARE(window->Result()->outcomes.size(), size_t{11});

        // Undone, the edit is followed too.
        frame.GetCommands().undo->trigger();
        QTRY_COMPARE(computed.count(), 2);
        QCOMPARE(window->windowTitle(), QString("Odds: Fireball (8d6)"));

        frame.GetCommands().diceDelete->trigger();
        QTRY_VERIFY(window.isNull());
    }

    void closingStopsTheWorkAtOnce()
    {
        CMainFrame frame;
        CAmbrelSet slow = NamedSet("Slow", 1000000, 100);
        FillFrame(frame, {slow});
        SelectOnly(frame, 0);
        frame.GetCommands().odds->trigger();
        QPointer<OddsWindow> window = frame.findChild<OddsWindow*>();
        QVERIFY(window);
        QVERIFY(window->Busy());
        QElapsedTimer timer;
        timer.start();
        window->close();
        QTRY_VERIFY(window.isNull());
        QVERIFY2(timer.elapsed() < 2000, "the window waited for the whole calculation");
    }

    void tooLargeSetsSaySo()
    {
        CMainFrame frame;
        CAmbrelSet product = NamedSet("Product", 1000000, 100);
        product.m_bAddRolls = 0;
        product.m_bMultiplyRolls = 1;
        FillFrame(frame, {product});
        SelectOnly(frame, 0);
        OddsWindow* window = OpenOdds(frame);
        QVERIFY(window);
        QVERIFY(!window->Result()->exact);
        QVERIFY(window->findChild<QLabel*>("oddsWhy")->text().contains("cannot be computed exactly"));
        // Never no answer: an estimate from rolls, labelled as one.
        QVERIFY(window->Result()->estimated);
        QVERIFY(window->findChild<QLabel*>("oddsSummary")->text().startsWith("Estimated from "));
        QVERIFY(window->Chart()->chart()->title().contains(", estimated from "));
        QVERIFY(window->findChild<QPushButton*>("oddsCopy")->isEnabled());
        QVERIFY(window->TableText().contains(" ± "));
    }
};

QTEST_MAIN(OddsWindowTest)
#include "OddsWindowTest.moc"
