// What a screen reader says of Ambrel's windows: every control a user can
// reach has a name (and a description where a name is not enough), walked
// through Qt's accessibility tree as an assistive tool walks it.

#include <QAbstractItemView>
#include <QAccessible>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtTest>

#include "GuiTestSupport.h"
#include "app/Translations.h"
#include "framework/gui/VisibleFocus.h"
#include "dialogs/AddRollDialog.h"
#include "dialogs/PropertySheet.h"
#include "model/TestRoll.h"
#include "views/mainwindow/MainFrame.h"
#include "views/mainwindow/RollBox.h"
#include "views/panes/ResultView.h"
#include "views/windows/DistributionChart.h"
#include "views/windows/LongWorkProgress.h"
#include "views/windows/OddsWindow.h"
#include "views/windows/TestRollResults.h"

namespace {

// What a user reaches and a screen reader names: windows, buttons, boxes,
// lists, tables, tabs; and whatever takes the focus from the keyboard.
bool NeedsName(QAccessibleInterface* node)
{
    switch (node->role()) {
    case QAccessible::Window:
    case QAccessible::Dialog:
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::PageTab:
    case QAccessible::PageTabList:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::MenuItem:
    case QAccessible::Chart:
    case QAccessible::ProgressBar:
        return true;
    default:
        break;
    }
    auto* widget = qobject_cast<QWidget*>(node->object());
    if (!widget)
        return false;
    // A box framing a group of controls says its title; a chart, what it shows.
    if (qobject_cast<QGroupBox*>(widget) || qobject_cast<QChartView*>(widget))
        return true;
    // A scroll area's viewport is the area itself to the user.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget->parentWidget()); area && area->viewport() == widget)
        return false;
    return widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
}

// A name says something: a letter and one more letter or digit at least
// ("d6"; not a lone mnemonic letter, a symbol such as "..." or "%", or a
// bare number), with no mnemonic mark left in it.
bool Sayable(const QString& name)
{
    static const QRegularExpression letter("\\p{L}"), letterOrDigit("[\\p{L}\\p{N}]"), mark("&[^&\\s]");
    return name.contains(letter) && name.count(letterOrDigit) >= 2 && !mark.match(name).hasMatch();
}

QString Describe(QAccessibleInterface* node)
{
    const QObject* object = node->object();
    return QString("%1 %2 \"%3\"")
        .arg(QString::number(node->role(), 16), object ? object->metaObject()->className() : "?",
             object ? object->objectName() : QString());
}

bool IsItemView(QAccessible::Role role)
{
    return role == QAccessible::List || role == QAccessible::Table || role == QAccessible::Tree;
}

// The controls under `node` a user can see that have no name to say.
void CollectUnnamed(QAccessibleInterface* node, const QString& path, QStringList& unnamed)
{
    if (!node || !node->isValid() || node->state().invisible)
        return;
    const QString here = path + " > " + Describe(node);
    const QString name = node->text(QAccessible::Name);
    if (NeedsName(node) && !Sayable(name))
        unnamed << QString("%1: name \"%2\"").arg(here, name);
    // Rows and cells say their data; the item views' own tests hear them.
    if (IsItemView(node->role()))
        return;
    for (int i = 0; i < node->childCount(); ++i)
        CollectUnnamed(node->child(i), here, unnamed);
}

QStringList Unnamed(QWidget* window)
{
    QStringList unnamed;
    CollectUnnamed(QAccessible::queryAccessibleInterface(window), window->metaObject()->className(), unnamed);
    return unnamed;
}

#define VERIFY_ALL_NAMED(window)                                                                                       \
    do {                                                                                                               \
        const QStringList unnamed = Unnamed(window);                                                                   \
        QVERIFY2(unnamed.isEmpty(), qPrintable("\n" + unnamed.join('\n')));                                            \
    } while (false)

QAccessibleInterface* Of(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }

QString NameOf(QWidget* widget) { return Of(widget)->text(QAccessible::Name); }
QString DescriptionOf(QWidget* widget) { return Of(widget)->text(QAccessible::Description); }

std::vector<CAmbrelSet> PartySets()
{
    CAmbrelSet fireball = NamedSet("Fireball", 8, 6);
    CAmbrelSet attack = NamedSet("Attack", 1, 20);
    CAmbrelSet stats = NamedSet("Stats", 4, 6);
    stats.m_bKeepHighest = 1;
    stats.m_nKeepCount = 3;
    return {fireball, attack, stats};
}

// A main window of the party's sets, shown.
bool ShowParty(CMainFrame& frame)
{
    FillFrame(frame, PartySets());
    frame.show();
    return QTest::qWaitForWindowExposed(&frame);
}

OddsWindow* OpenOdds(CMainFrame& frame, const std::vector<int>& rows)
{
    SelectRows(frame, rows);
    return OpenOdds(frame);
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UseTestPaths(); }
    void cleanup() { Translations::Install(*qApp, QLocale(QLocale::English)); }

    void theMainWindowNamesEveryControl()
    {
        CMainFrame frame;
        QVERIFY(ShowParty(frame));
        VERIFY_ALL_NAMED(&frame);
        // Every view of the list, not only the one it opens with.
        for (QAction* view : {frame.GetCommands().largeIcons, frame.GetCommands().smallIcons, frame.GetCommands().list,
                              frame.GetCommands().detailedList}) {
            view->trigger();
            VERIFY_ALL_NAMED(&frame);
        }
        // Every menu, opened as a click on the menu bar opens it.
        const QList<QMenu*> menus = frame.menuBar()->findChildren<QMenu*>();
        QVERIFY(menus.size() >= 5);
        for (QMenu* menu : menus) {
            menu->popup(frame.mapToGlobal(QPoint(0, 0)));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            const QStringList unnamed = Unnamed(menu);
            menu->hide();
            QVERIFY2(unnamed.isEmpty(), qPrintable(menu->title() + ":\n" + unnamed.join('\n')));
        }
        // The Roll box says what it takes, beyond its name.
        QWidget* box = frame.GetRollBox()->findChild<QWidget*>("rollNotation");
        QVERIFY(Sayable(NameOf(box)));
        QVERIFY2(DescriptionOf(box).contains("4d6k3"), qPrintable(DescriptionOf(box)));
    }

    void theListsRowsReadNameNotationAndLastResult()
    {
        CMainFrame frame;
        QVERIFY(ShowParty(frame));
        SelectOnly(frame, 0);
        frame.GetCommands().roll->trigger();
        const QString fireball = "Fireball, 8d6, " + frame.GetListView()->Model()->index(0, 2).data().toString();
        QVERIFY(!fireball.endsWith(", 0"));
        for (QAction* view : {frame.GetCommands().detailedList, frame.GetCommands().largeIcons}) {
            view->trigger();
            QAbstractItemView* shown = frame.GetListView()->findChild<QAbstractItemView*>(
                view == frame.GetCommands().largeIcons ? "iconView" : "reportView");
            QVERIFY(shown && shown->isVisible());
            QAccessibleInterface* list = Of(shown);
            QStringList said;
            for (int i = 0; i < list->childCount(); ++i)
                if (QAccessibleInterface* item = list->child(i); item && item->role() != QAccessible::ColumnHeader)
                    said << item->text(QAccessible::Name);
            QVERIFY2(said.contains(fireball), qPrintable(said.join(" | ")));
            QVERIFY2(said.contains("Stats, 4d6 Keep 3, 0"), qPrintable(said.join(" | ")));
        }
    }

    void theTranscriptDescribesTheNewestRoll()
    {
        CMainFrame frame;
        QVERIFY(ShowParty(frame));
        SelectOnly(frame, 1);
        frame.GetCommands().roll->trigger();
        CResultView* transcript = frame.GetResultView();
        transcript->Text();  // shown now, not at the next turn of the event loop
        const QString last = frame.GetListView()->Model()->index(1, 2).data().toString();
        const QString said = DescriptionOf(transcript);
        QVERIFY2(said.contains("Attack") && said.contains("Total: " + last), qPrintable(said));
        QVERIFY(Sayable(NameOf(transcript)));
    }

    void theAddDialogNamesEveryControl()
    {
        CAddRollDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        VERIFY_ALL_NAMED(&dialog);
    }

    void thePropertySheetNamesEveryControlOfEveryPage()
    {
        CAmbrelSet set = NamedSet("Fireball", 8, 6);
        ModalAnswers answers;
        answers.Then([](QDialog* sheet) {
            auto* tabs = sheet->findChild<QTabWidget*>();
            QVERIFY(tabs && tabs->count() > 1);
            for (int i = 0; i < tabs->count(); ++i) {
                QTabBar* bar = tabs->tabBar();
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                QCOMPARE(tabs->currentIndex(), i);
                QStringList unnamed = Unnamed(sheet);
                QVERIFY2(unnamed.isEmpty(), qPrintable(tabs->tabText(i) + ":\n" + unnamed.join('\n')));
                // The page itself: a screen reader says where the user is.
                QVERIFY2(Sayable(NameOf(tabs->currentWidget())), qPrintable(tabs->tabText(i)));
            }
            sheet->reject();
        });
        EditProperties(set, nullptr);
        QVERIFY(answers.Done());
    }

    void theOddsWindowNamesItsControlsAndDescribesItsChart_data()
    {
        QTest::addColumn<std::vector<int>>("rows");
        QTest::newRow("one set") << std::vector<int>{0};
        QTest::newRow("three sets") << std::vector<int>{0, 1, 2};
    }

    void theOddsWindowNamesItsControlsAndDescribesItsChart()
    {
        QFETCH(std::vector<int>, rows);
        CMainFrame frame;
        QVERIFY(ShowParty(frame));
        OddsWindow* window = OpenOdds(frame, rows);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->SetTarget(20);
        VERIFY_ALL_NAMED(window);
        // The chart says what it shows: each set's mean and range, and that
        // the table beside it holds the same numbers.
        const QString said = DescriptionOf(window->Chart());
        QVERIFY2(said.contains("Fireball") && said.contains("mean 28") && said.contains("from 8 to 48"),
                 qPrintable(said));
        if (rows.size() > 1)
            QVERIFY2(said.contains("Attack") && said.contains("mean 10.5") && said.contains("from 1 to 20"),
                     qPrintable(said));
        QVERIFY2(said.contains("table"), qPrintable(said));
        window->close();
    }

    void theOddsChartTellsItsLinesApartByMoreThanColour()
    {
        CMainFrame frame;
        QVERIFY(ShowParty(frame));
        OddsWindow* window = OpenOdds(frame, {0, 1, 2});
        QVERIFY(window);
        QSet<int> styles;
        for (QLineSeries* line : window->Chart()->LineSeries())
            styles << (line->pen().style() | (line->pointsVisible() ? 0x100 : 0));
        QCOMPARE(styles.size(), 3);
        // Eight sets, eight looks.
        QSet<int> all;
        for (size_t i = 0; i < DistributionChart::kMostLines; ++i)
            all << (DistributionChart::LineStyle(i) | (DistributionChart::LineMarked(i) ? 0x100 : 0));
        QCOMPARE(all.size(), int(DistributionChart::kMostLines));
        window->close();
    }

    void theTestRollBoxNamesItsDetails()
    {
        CAmbrelSet twoDice = NamedSet("2d6", 2);
        TestRollRun run(twoDice);
        run.RollMore(TestRollRun::kRolls);
        TestRollResultsBox box(run);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        VERIFY_ALL_NAMED(&box);
        QTest::mouseClick(box.DetailsButton(), Qt::LeftButton);
        QVERIFY(box.Details()->isVisible());
        VERIFY_ALL_NAMED(&box);
        QVERIFY(Sayable(NameOf(box.Chart())));
        QVERIFY2(DescriptionOf(box.Chart()).contains("from 2 to 12"), qPrintable(DescriptionOf(box.Chart())));
    }

    void theProgressOfLongWorkSaysWhatIsUnderWay()
    {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        LongWorkProgress progress(&window, "Rolling...", 10);
        QTest::qWait(600);  // past the half second it waits before it shows
        QVERIFY(progress.KeepGoing(4));
        auto* dialog = window.findChild<QProgressDialog*>();
        QVERIFY(dialog && dialog->isVisible());
        VERIFY_ALL_NAMED(dialog);
        QCOMPARE(NameOf(dialog->findChild<QProgressBar*>()), QString("Rolling..."));
    }

    void theFocusShowsFromTheMomentAWindowOpens()
    {
        // What the styles read to draw a focus frame, as after a Tab key:
        // on the control a window opens on, and after a click too.
        VisibleFocus::Install(*qApp);
        CAddRollDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == &dialog);
        QVERIFY(dialog.testAttribute(Qt::WA_KeyboardFocusChange));
        auto* check = dialog.findChild<QWidget*>(QString("check%1").arg(IDC_ADD_CONSTANT));
        QVERIFY(check);
        dialog.setAttribute(Qt::WA_KeyboardFocusChange, false);
        QTest::mouseClick(check, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), check);
        QVERIFY(dialog.testAttribute(Qt::WA_KeyboardFocusChange));
    }

    void theNamesAreTranslated_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("listName");
        QTest::newRow("German") << "de"
                                << "Würfelsätze";
        QTest::newRow("French") << "fr"
                                << "Séries de dés";
    }

    void theNamesAreTranslated()
    {
        QFETCH(QString, language);
        QFETCH(QString, listName);
        Translations::Install(*qApp, QLocale(language));
        CMainFrame frame;
        QVERIFY(ShowParty(frame));
        VERIFY_ALL_NAMED(&frame);
        QCOMPARE(NameOf(frame.GetListView()->findChild<QWidget*>("reportView")), listName);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
