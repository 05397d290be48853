// The Odds window, opened and followed through the main window.

#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QScreen>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <QSpinBox>
#include <QToolTip>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>

#include "GuiTestSupport.h"
#include "document/TypedNotation.h"
#include "app/Translations.h"
#include "document/UpdateHints.h"
#include "views/panes/AmbrelView.h"
#include "views/windows/DistributionChart.h"
#include "views/mainwindow/MainFrame.h"
#include "views/windows/OddsWindow.h"
#include "views/windows/TestRollResults.h"
#include "model/TestRoll.h"

namespace {

// The summary table of several sets, a row each, cells joined by "|".
QStringList SummaryRows(OddsWindow* window)
{
    auto* table = window->findChild<QTableWidget*>("oddsSummaries");
    QStringList rows;
    for (int row = 0; table && row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells << (table->item(row, column) ? table->item(row, column)->text() : QString());
        rows << cells.join('|');
    }
    return rows;
}

QStringList LineNames(OddsWindow* window)
{
    QStringList names;
    for (QLineSeries* line : window->Chart()->LineSeries())
        names << line->name();
    return names;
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

    // A pool's target is a number of successes, and its words' chances are
    // in the notes.
    void aPoolsTargetCountsSuccesses()
    {
        CMainFrame frame;
        auto read = TypedNotation::Read("4d6>=5: Glitch, 2+ Success, Else Failure");
        frame.GetDocument().AddSet(std::get<AddRollValues>(read).MakeSet());
        SelectOnly(frame, 0);
        OddsWindow* window = OpenOdds(frame);
        QVERIFY(window);
        QTRY_VERIFY(window->findChild<QLabel*>("oddsWhy")->text().contains("Glitch"));
        const QString notes = window->findChild<QLabel*>("oddsWhy")->text();
        QVERIFY2(notes.contains("Success 40.7407%") && notes.contains("Glitch 1.6204%"), qPrintable(notes));
        window->SetTarget(2);
        // 1 - (2/3)^4 - 4 (1/3) (2/3)^3 of four dice counting 5 and 6
        QCOMPARE(window->findChild<QLabel*>("oddsTargetChance")->text(), QString("2 or more successes: 40.7407%"));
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

        // A step from "none" starts at the median; emptying the box clears the target.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(box->value(), 7);
        QCOMPARE(chance->text(), QString("at least 7: 58.3333%"));
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->text(), QString("none"));
        QVERIFY(chance->text().isEmpty());
        QVERIFY(!window->Chart()->Marker());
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
        PressIn(window.data(), Qt::Key_Escape);
        QTRY_VERIFY(window.isNull());
    }

    // Resting on a bar, the pointer keeps its tip, as tool-bar tips stay:
    // the chart's own tool-tip event must not hide it.
    void theChartsTipStaysWhileThePointerRests()
    {
        CMainFrame frame;
        FillFrame(frame, {NamedSet("Fireball", 8)});
        SelectOnly(frame, 0);
        OddsWindow* window = OpenOdds(frame);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        DistributionChart* chart = window->Chart();
        QWidget* viewport = chart->viewport();
        QPoint onBar;
        for (int x = 0; x < viewport->width() && onBar.isNull(); ++x)
            if (chart->TotalAt(QPoint(x, viewport->height() * 3 / 4)) == 28)
                onBar = QPoint(x, viewport->height() * 3 / 4);
        QVERIFY(!onBar.isNull());
        QToolTip::hideText();
        QMouseEvent move(QEvent::MouseMove, onBar, viewport->mapToGlobal(onBar), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY2(QToolTip::text().startsWith("Total 28\nExactly 8.0944%"), qPrintable(QToolTip::text()));
        // The pointer rests: Qt asks the widget under it for its tip.
        QHelpEvent rest(QEvent::ToolTip, onBar, viewport->mapToGlobal(onBar));
        QApplication::sendEvent(viewport, &rest);
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY2(QToolTip::text().startsWith("Total 28\n"), qPrintable(QToolTip::text()));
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
        // The picture is twice the chart on screen, for a handout or a slide.
        QCOMPARE(QImage(dir.filePath("odds.png")).size(), window->Chart()->size() * 2);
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

    // Two sets side by side: a line and a column each, and which rolls
    // higher, against the 24 throws of a d6 and a d4 counted by hand.
    void setsSideBySide()
    {
        CMainFrame frame;
        FillFrame(frame, {NamedSet("Sword", 1, 6), NamedSet("Dagger", 1, 4), NamedSet("Coin", 1, 2)});
        SelectRows(frame, {0, 1});
        OddsWindow* window = OpenOdds(frame);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("Odds: Sword, Dagger"));
        QCOMPARE(LineNames(window), QStringList({"Sword", "Dagger"}));
        QVERIFY(window->Chart()->chart()->legend()->isVisible());
        QVERIFY(window->Chart()->chart()->title().startsWith("Sword, Dagger: "));
        QCOMPARE(window->findChild<QLabel*>("oddsVersus")->text(),
                 QString("Sword beats Dagger 58.3333%, ties 16.6667%, loses 25.0000%"));
        QVERIFY(window->findChild<QTableWidget*>("oddsSummaries")->isVisibleTo(window));
        QCOMPARE(SummaryRows(window), QStringList({"Sword|exact|3.5|1.7078|1|3|6", "Dagger|exact|2.5|1.118|1|2|4"}));

        // The table has a column per set; the totals of either are its rows,
        // and a total a set cannot roll is blank for it.
        window->findChild<QPushButton*>("oddsCopy")->click();
        QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines[0], QString("Total\tSword\tDagger"));
        QCOMPARE(lines[6], QString("6\t16.6667%\t"));
        // So is the chart's tip.
        QCOMPARE(window->Chart()->TipAt(6),
                 QString("Total 6\nSword: exactly 16.6667%, at least 16.6667%, at most "
                         "100.0000%\nDagger: cannot roll 6"));
        window->SetShow(OddsWindow::Show::AtLeast);
        lines = window->TableText().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines[3], QString("3\t66.6667%\t50.0000%"));

        // A target: each set's chance in its summary and in the legend.
        window->SetTarget(4);
        QCOMPARE(SummaryRows(window),
                 QStringList({"Sword|exact|3.5|1.7078|1|3|6|50.0000%", "Dagger|exact|2.5|1.118|1|2|4|25.0000%"}));
        QCOMPARE(window->findChild<QTableWidget*>("oddsSummaries")->horizontalHeaderItem(7)->text(),
                 QString("At least 4"));
        QCOMPARE(LineNames(window), QStringList({"Sword: 50.0000%", "Dagger: 25.0000%"}));
        QCOMPARE(window->Chart()->Marker()->name(), QString("DC 4"));

        // An edit recomputes its own set; a delete takes it out of the window.
        QSignalSpy computed(window, &OddsWindow::computed);
        frame.GetDocument().ReplaceOptions(frame.GetDocument().Sets()[1], NamedSet("Dagger", 2, 4));
        QTRY_COMPARE(computed.count(), 1);
        QCOMPARE(window->Result(1)->maximum, 8);
        QCOMPARE(window->Result(0)->maximum, 6);
        SelectOnly(frame, 0);
        frame.GetCommands().diceDelete->trigger();
        QTRY_COMPARE(window->Count(), size_t{1});
        QCOMPARE(window->windowTitle(), QString("Odds: Dagger (2d4)"));
        QVERIFY(window->findChild<QLabel*>("oddsVersus")->isHidden());
        // One set is drawn as bars again: no line of the one that went.
        QVERIFY(window->Chart()->LineSeries().empty());
        QVERIFY(!window->findChild<QTableWidget*>("oddsSummaries")->isVisibleTo(window));
        QCOMPARE(window->TableText().split('\n')[0], QString("Total\tProbability\tAt least\tAt most"));
    }

    // Names are shown as typed, never read as markup, and sets of one name
    // are told apart; a rename shows in the title.
    // Several sets of different spread: each set's note once, in one
    // wording, and a column blank where its set has nothing to say (a total
    // it cannot roll, or one of the far tails its note leaves out).
    void eachSetSaysWhatItLeavesOutOnce()
    {
        CMainFrame frame;
        FillFrame(frame, {NamedSet("Horde", 1000), NamedSet("Wide", 1, 10000), NamedSet("Stats", 3)});
        SelectRows(frame, {0, 1, 2});
        OddsWindow* window = OpenOdds(frame);
        QVERIFY(window);
        const Odds::Shown table = window->Result(0)->ShownOutcomes();
        const Odds::Shown chart = window->Result(0)->ShownOutcomes(Odds::kChartLeftOutAtMost);
        const auto total = [&](size_t i) { return window->Result(0)->outcomes[i].first; };
        QCOMPARE(window->findChild<QLabel*>("oddsWhy")->text(),
                 QString("Horde: the table shows totals %1–%2 (all but less than 0.0000001%), the chart %3–%4 (all "
                         "but less than 0.01%).")
                     .arg(total(table.first))
                     .arg(total(table.last))
                     .arg(total(chart.first))
                     .arg(total(chart.last)));
        const QStringList lines = window->TableText().split('\n', Qt::SkipEmptyParts);
        const auto row = [&](int32_t of) {
            for (const QString& line : lines)
                if (line.startsWith(QString::number(of) + '\t'))
                    return line;
            return QString();
        };
        QCOMPARE(row(10), QString("10\t\t0.0100%\t12.5000%"));  // Horde cannot roll 10
        QCOMPARE(row(total(table.first) - 1), QString("%1\t\t0.0100%\t").arg(total(table.first) - 1));  // a far tail
        QVERIFY(!row(total(table.first)).section('\t', 1, 1).isEmpty());
        QCOMPARE(window->Chart()->TipAt(10).split('\n').at(1), QString("Horde: cannot roll 10"));
    }

    // One way of writing a percentage in each language, wherever the window
    // writes one: its notes, the versus line, the table and its tips. Where
    // the system sets no locale, numbers follow the language.
    void percentagesReadAlikeEverywhereInEachLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("beforeSign");  // between the number and "%"
        QTest::newRow("English") << "en_US"
                                 << "";
        QTest::newRow("German") << "de_DE"
                                << "\u00a0";
        QTest::newRow("French") << "fr_FR"
                                << "\u00a0";
    }
    void percentagesReadAlikeEverywhereInEachLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, beforeSign);
        struct EnglishAfter {
            ~EnglishAfter()
            {
                QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
                Translations::Install(*qApp, QLocale(QLocale::English, QLocale::UnitedStates));
            }
        } englishAfter;
        QLocale::setDefault(QLocale::c());  // as LANG=C sets it
        Translations::Install(*qApp, QLocale(language));
        QCOMPARE(QLocale().decimalPoint(), QLocale(language).decimalPoint());

        CMainFrame frame;
        FillFrame(frame, {NamedSet("Horde", 1000), NamedSet("Stats", 3)});
        SelectRows(frame, {0, 1});
        OddsWindow* window = OpenOdds(frame);
        QVERIFY(window);
        const QString texts = QStringList({window->findChild<QLabel*>("oddsWhy")->text(),
                                           window->findChild<QLabel*>("oddsVersus")->text(), window->TableText(),
                                           window->Chart()->TipAt(10)})
                                  .join('\n');
        const QRegularExpression sign(QString("\\d%1%").arg(beforeSign));
        QVERIFY2(texts.count('%') > 10, qPrintable(texts.left(400)));
        QCOMPARE(texts.count(sign), texts.count('%'));
    }

    void namesAreShownAsTypedAndToldApart()
    {
        CMainFrame frame;
        FillFrame(frame, {NamedSet("<b>Bold</b>", 1, 6), NamedSet("<b>Bold</b>", 2, 6), NamedSet("<b>Bold</b>", 2, 6)});
        SelectRows(frame, {0, 1, 2});
        OddsWindow* window = OpenOdds(frame);
        QVERIFY(window);
        QCOMPARE(LineNames(window),
                 QStringList({"&lt;b&gt;Bold&lt;/b&gt; (d6)", "&lt;b&gt;Bold&lt;/b&gt; (2d6) #2",
                              "&lt;b&gt;Bold&lt;/b&gt; (2d6) #3"}));
        QVERIFY(window->Chart()->chart()->title().startsWith("&lt;b&gt;Bold&lt;/b&gt; (d6), "));
        QCOMPARE(window->findChild<QLabel*>("oddsWhy")->textFormat(), Qt::PlainText);
        QCOMPARE(window->findChild<QLabel*>("oddsVersus")->textFormat(), Qt::PlainText);

        CAmbrelSet renamed = NamedSet("Plain", 1, 6);
        frame.GetDocument().ReplaceOptions(frame.GetDocument().Sets()[0], renamed);
        QTRY_VERIFY(window->Done());
        QCOMPARE(window->windowTitle(), QString("Odds: Plain, <b>Bold</b> (2d6) #2, <b>Bold</b> (2d6) #3"));
    }

    // Sets of very different spread share the chart's bins: a running
    // chance is its value at the bin's end, not a mean over totals that one
    // set cannot roll. 2d6 is certain to be at most 12, d1000 not.
    void runningChancesOfSetsOfDifferentSpread()
    {
        CMainFrame frame;
        FillFrame(frame, {NamedSet("Two", 2, 6), NamedSet("Wide", 1, 1000)});
        SelectRows(frame, {0, 1});
        OddsWindow* window = OpenOdds(frame);
        QVERIFY(window);
        QVERIFY(window->Chart()->BinWidth() > 1);
        window->SetShow(OddsWindow::Show::AtMost);
        QCOMPARE(window->Chart()->LineSeries().size(), size_t{2});
        QVERIFY(window->Chart()->LineSeries()[0]->points().last().y() > 99.99);
        window->SetShow(OddsWindow::Show::AtLeast);
        QVERIFY(window->Chart()->LineSeries()[0]->points().first().y() > 99.99);

        // A new document takes the sets away at once: the window lets go of
        // them before it closes, even with its work under way.
        SelectRows(frame, {0, 1});
        frame.GetCommands().odds->trigger();
        QPointer<OddsWindow> computing = frame.findChildren<OddsWindow*>().last();
        frame.GetCommands().fileNew->trigger();
        QTRY_VERIFY(computing.isNull());
    }

    // The chart tells eight sets apart: more are refused, with a message.
    void moreSetsThanTheChartTellsApartAreRefused()
    {
        CMainFrame frame;
        std::vector<CAmbrelSet> sets;
        for (int i = 0; i < 9; ++i)
            sets.push_back(NamedSet(qPrintable(QString("Set %1").arg(i)), 1, 6));
        FillFrame(frame, sets);
        SelectRows(frame, {0, 1, 2, 3, 4, 5, 6, 7, 8});
        ModalAnswers answers;
        answers.Press(QMessageBox::Ok);
        frame.GetCommands().odds->trigger();
        QCOMPARE(answers.seen, QStringList({"Ambrel|Select at most 8 sets to compare their odds; 9 are selected."}));
        QVERIFY(!frame.findChild<OddsWindow*>());

        SelectRows(frame, {0, 1, 2, 3, 4, 5, 6, 7});
        OddsWindow* window = OpenOdds(frame);
        QVERIFY(window);
        QCOMPARE(window->Chart()->LineSeries().size(), size_t{8});
        QVERIFY(window->findChild<QLabel*>("oddsVersus")->isHidden());
    }

    void closingWhileComputingStopsTheWork()
    {
        CMainFrame frame;
        CAmbrelSet slow = NamedSet("Slow", 1000000, 100);
        FillFrame(frame, {slow});
        SelectOnly(frame, 0);
        frame.GetCommands().odds->trigger();
        QPointer<OddsWindow> window = frame.findChild<OddsWindow*>();
        QVERIFY(window);
        QVERIFY(window->Busy());
        // How soon is the benchmark's to say (gui/close_odds_window_while_computing).
        window->close();
        QTRY_VERIFY(window.isNull());
    }

    // Totals past 32 bits wrap, as the file keeps them: the Odds window and
    // Test Roll's box say their figures are of wrapped totals; 3d6 says nothing.
    void wrappedTotalsSaySo()
    {
        for (const bool wraps : {true, false}) {
            CMainFrame frame;
            CAmbrelSet set = NamedSet("Sets", wraps ? 10 : 3, wraps ? 20 : 6);
            if (wraps) {
                set.m_bAddRolls = 0;
                set.m_bMultiplyRolls = 1;
            }
            FillFrame(frame, {set});
            SelectOnly(frame, 0);
            OddsWindow* window = OpenOdds(frame);
            QVERIFY(window);
            QCOMPARE(window->findChild<QLabel*>("oddsWhy")->text().startsWith("Totals of this set can pass 32 bits"),
                     wraps);
            TestRollRun run(set);
            while (!run.RollMore(TestRollRun::kRolls)) {}
            TestRollResultsBox box(run, &frame);
            QCOMPARE(box.findChild<QLabel*>("resultText")->text().endsWith("the mean is of the wrapped totals."),
                     wraps);
            window->close();
        }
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
