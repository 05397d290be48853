#include <QAction>
#include <QApplication>
#include <QImageReader>
#include <QPushButton>
#include <QToolBar>
#include <QToolTip>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QListView>
#include <QMimeData>
#include <QProgressDialog>
#include <QTextBlock>
#include <QTimer>
#include <QScrollBar>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeView>
#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QProcess>
#include <QDateTime>
#include <QLineEdit>
#include <QTextBrowser>
#include <QInputDialog>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "model/SideKind.h"
#include "views/mainwindow/RollBox.h"
#include "views/windows/NotationHelpWindow.h"
#include "GuiTestSupport.h"
#include "views/SettingsFile.h"
#include "document/AddRollValues.h"
#include "document/DocumentFile.h"
#include "framework/FieldValidation.h"
#include "framework/gui/FileNames.h"
#include "framework/gui/QtText.h"
#include "model/dice/DieGenerator.h"
#include "model/TestRoll.h"
#include "document/UpdateHints.h"
#include "support/KilledSave.h"
#include "support/MemoryLimit.h"
#include "support/RecordingView.h"
#include "views/panes/AmbrelView.h"
#include "app/DesktopIntegration.h"
#include "app/Translations.h"
#include "views/WindowMemory.h"
#include "views/mainwindow/RecentFileList.h"
#include "views/mainwindow/RecoveryCopy.h"
#include "views/mainwindow/RecoveryOffer.h"
#include "views/windows/OddsWindow.h"
#include "views/windows/TestRollResults.h"
#include "views/mainwindow/MainFrame.h"
#include "views/panes/ResultView.h"

// What the transcript should read after rolling `sets` in order from `seed`,
// computed by the core on copies of the sets.
static QString ExpectedTranscript(const std::vector<CAmbrelSet>& sets, uint32_t seed)
{
    CAmbrelDoc document;
    RecordingView view;
    document.AddView(&view);
    DieGenerator::Seed(seed);
    for (CAmbrelSet set : sets)
        set.Roll(&document);
    std::string text;
    for (const std::string& payload : view.Payloads())
        text += payload;
    QString result = QString::fromLatin1(text.c_str());
    return result.replace("\r\n", "\n");
}

class MainWindowTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }

    static QStringList Names(CMainFrame& frame)
    {
        QStringList names;
        RollListModel* model = frame.GetListView()->Model();
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->TextAt(row, RollListModel::COL_NAME);
        return names;
    }
    static QStringList DocumentNames(CMainFrame& frame)
    {
        QStringList names;
        for (int i = 0; i < frame.GetDocument().Sets().GetCount(); ++i)
            names << QString::fromStdString(frame.GetDocument().Sets()[i].m_strName);
        return names;
    }
    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static mode_t ModeOf(const QString& path)
    {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
    // Empties the state folder but for one recovery copy of `bytes`; its path.
    static QString WriteOnlyCopy(const QByteArray& bytes)
    {
        QDir(RecoveryCopy::Folder()).removeRecursively();
        QDir().mkpath(RecoveryCopy::Folder());
        const QString copy = QDir(RecoveryCopy::Folder()).filePath("1-2-3.recovery");
        QFile file(copy);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return copy;
    }
    static void AddLongSets(CMainFrame& frame, int count)
    {
        for (int i = 0; i < count; ++i) {
            CAmbrelSet set = NamedSet("x");
            set.m_strName = std::string(1000, static_cast<char>('a' + i % 26));
            frame.GetDocument().AddSet(set);
        }
    }
    static void DoubleClickEmptySpace(CMainFrame& frame)
    {
        QWidget* viewport = frame.GetListView()->CurrentView()->viewport();
        const QPoint empty(viewport->width() / 2, viewport->height() - 5);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, empty);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, empty);
    }

private slots:
    void initTestCase() { UseTestPaths(); }

    void startsEmptyInReportStyle()
    {
        CMainFrame frame;
        frame.OnFileNew();
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        CAmbrelView* list = frame.GetListView();
        QCOMPARE(list->CurrentView(), static_cast<QAbstractItemView*>(list->ReportView()));
        QCOMPARE(list->Model()->columnCount(), 3);
        QCOMPARE(list->Model()->rowCount(), 0);
        QStringList headers;
        for (int c = 0; c < 3; ++c)
            headers << list->Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(headers, QStringList({"Dice Name", "Notation", "Last Result"}));
        QCOMPARE(list->ReportView()->columnWidth(0), 200);
        QCOMPARE(list->ReportView()->columnWidth(1), 150);
        QVERIFY(list->ReportView()->columnWidth(2) >= 100);
        // The three columns fill the pane without a horizontal scroll bar,
        // also once enough sets for a vertical one have come.
        QVERIFY(!list->ReportView()->horizontalScrollBar()->isVisible());
        std::vector<CAmbrelSet> many(60, NamedSet("Fireball"));
        FillFrame(frame, many);
        QApplication::processEvents();
        QVERIFY(list->ReportView()->verticalScrollBar()->isVisible());
        QVERIFY(!list->ReportView()->horizontalScrollBar()->isVisible());
        QVERIFY(list->ReportView()->columnWidth(2) >= 40);
        frame.OnFileNew();
        QCOMPARE(frame.windowTitle(), QString("Untitled[*] - Ambrel"));
        QVERIFY(!frame.isWindowModified());
        QVERIFY(frame.GetResultView()->isReadOnly());
        QCOMPARE(frame.statusBar()->findChild<QLabel*>("readyPane")->text(), QString("Ready"));
    }

    // Ambrel and Qt's standard buttons speak the language asked for where
    // there is a catalogue for it, English elsewhere.
    void speaksTheLanguageAskedFor()
    {
        struct Case {
            const char* language;
            const char* title;
            const char* fileMenu;
            const char* ready;
            const char* cancel;
            const char* refused;  // a message the core fills in
            const char* heading;  // of a roll, in bold as the newest
            const char* mean;  // Test Roll's words, before the number
            QChar decimalSign;
            const char* notationHelp;  // the help page's title and an example's meaning
        };
        const Case cases[] = {
            {"de_DE", "Unbenannt[*] - Ambrel", "&Datei", "Bereit", "Abbrechen",
             "Bitte geben Sie eine ganze Zahl zwischen 1 und 10 ein.", "Neuer Wurf: Hit (d6 )",
             "Der Mittelwert der Würfe ist: ", ',', "Würfelnotation|Ein d100."},
            {"fr_FR", "Sans titre[*] - Ambrel", "&Fichier", "Prêt", "Annuler",
             "Veuillez entrer un entier compris entre 1 et 10.", "Nouveau jet\u00a0: Hit (d6 )",
             "La moyenne des jets est\u00a0: ", ',', "Notation des dés|Un d100."},
            {"en_US", "Untitled[*] - Ambrel", "&File", "Ready", "Cancel", "Please enter an integer between 1 and 10.",
             "New Roll: Hit (d6 )", "The mean of the rolls is: ", '.', "Dice Notation|A d100."},
        };
        struct AmericanAfter {
            ~AmericanAfter() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
        } americanAfter;
        for (const Case& c : cases) {
            Translations::Install(*qApp, QLocale(c.language));
            CMainFrame frame;
            frame.OnFileNew();
            QCOMPARE(frame.windowTitle(), QString::fromUtf8(c.title));
            QCOMPARE(frame.menuBar()->actions().first()->text(), QString::fromUtf8(c.fileMenu));
            QCOMPARE(frame.statusBar()->findChild<QLabel*>("readyPane")->text(), QString::fromUtf8(c.ready));
            QDialogButtonBox buttons(QDialogButtonBox::Cancel);
            QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8(c.cancel));
            QCOMPARE(ToQString(*FieldValidation::CheckRange(0, 1, 10)), QString::fromUtf8(c.refused));
            FillFrame(frame, {NamedSet("Hit")});
            frame.GetListView()->SelectionModel()->select(frame.GetListView()->Model()->index(0, 0),
                                                          QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows);
            frame.GetListView()->RollSelectedSets();
            frame.GetResultView()->Flush();
            QTextBlock heading = frame.GetResultView()->document()->begin();
            while (heading.isValid() && heading.text().trimmed().isEmpty())
                heading = heading.next();
            QCOMPARE(heading.text().trimmed(), QString::fromUtf8(c.heading));
            QCOMPARE(heading.begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
            // Numbers in the user's way of writing them.
            QLocale::setDefault(QLocale(c.language));
            TestRollRun run(NamedSet("Hit"));
            while (!run.RollMore(TestRollRun::kRolls)) {}
            TestRollResultsBox box(run, &frame);
            const QString mean = box.findChild<QLabel*>("resultText")->text();
            QVERIFY2(mean.startsWith(QString::fromUtf8(c.mean)), qPrintable(mean));
            QCOMPARE(mean.mid(mean.size() - 5, 1), QString(c.decimalSign));
            // The notation's help page, in the same language.
            frame.GetCommands().notationHelp->trigger();
            auto* help = frame.findChild<NotationHelpWindow*>();
            QVERIFY(help);
            const QStringList helpTexts = QString::fromUtf8(c.notationHelp).split('|');
            QCOMPARE(help->windowTitle(), helpTexts[0]);
            QVERIFY2(help->Page()->toPlainText().contains(helpTexts[1]), qPrintable(help->Page()->toPlainText()));
            delete help;
        }
    }

    void openingAFileListsItsSetsSelectedInFileOrder()
    {
        WriteDocument(Path("three.amb"), {NamedSet("one"), NamedSet("two"), NamedSet("three")}, 3);
        CMainFrame frame;
        frame.OnFileNew();
        ModalAnswers answers;
        answers.ChooseFile(Path("three.amb"));
        frame.GetCommands().open->trigger();
        QVERIFY(answers.unexpected.isEmpty());
        QCOMPARE(Names(frame), QStringList({"one", "two", "three"}));
        QCOMPARE(frame.GetListView()->SelectedRows(), (std::vector<int>{0, 1, 2}));
        QCOMPARE(frame.windowTitle(), QString("three.amb[*] - Ambrel"));
        // The list keeps the style it shows; the document keeps the file's.
        QCOMPARE(frame.GetListView()->ShownStyle(), 1);
        QCOMPARE(frame.GetDocument().ViewStyle(), 3);
    }

    void startingWithAFileShowsItsStyleAndEachSetOnce()
    {
        WriteDocument(Path("start.amb"), {NamedSet("a"), NamedSet("b"), NamedSet("c")}, 0);
        CMainFrame frame;
        QVERIFY(frame.OpenDocumentFile(Path("start.amb")));
        QCOMPARE(Names(frame), QStringList({"a", "b", "c"}));
        QCOMPARE(frame.GetListView()->ShownStyle(), 0);
        QCOMPARE(frame.GetListView()->CurrentView(), static_cast<QAbstractItemView*>(frame.GetListView()->IconView()));
    }

    void doubleClickRollsEverySelectedSetIntoTheTranscript()
    {
        const std::vector<CAmbrelSet> sets = {NamedSet("Stats", 3), NamedSet("Sword", 1, 8), NamedSet("Hit", 1, 20)};
        WriteDocument(Path("roll.amb"), sets);
        CMainFrame frame;
        QVERIFY(frame.OpenDocumentFile(Path("roll.amb")));
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        DieGenerator::Seed(1);
        DoubleClickEmptySpace(frame);
        QCOMPARE(frame.GetResultView()->Text(), ExpectedTranscript(sets, 1));
        // Every item shows its new total.
        for (int row = 0; row < 3; ++row)
            QCOMPARE(frame.GetListView()->Model()->TextAt(row, RollListModel::COL_LAST_RESULT),
                     QString::number(frame.GetDocument().Sets()[row].m_nLastResult));
        QVERIFY2(!frame.isWindowModified(), "rolling does not mark the document");

        // Nothing selected: nothing rolled.
        frame.GetListView()->SelectionModel()->clearSelection();
        const QString before = frame.GetResultView()->Text();
        DoubleClickEmptySpace(frame);
        QCOMPARE(frame.GetResultView()->Text(), before);
    }

    void sortingByEachColumnThenDeletingRemovesExactlyTheSelectedSet()
    {
        CAmbrelSet zeta = NamedSet("Zeta"), alpha = NamedSet("alpha"), beta = NamedSet("beta", 3);
        WriteDocument(Path("sort.amb"), {alpha, zeta, beta});
        CMainFrame frame;
        QVERIFY(frame.OpenDocumentFile(Path("sort.amb")));
        CAmbrelDoc& doc = frame.GetDocument();
        doc.RecordResult(doc.Sets()[0], 9);
        doc.RecordResult(doc.Sets()[1], 10);
        doc.RecordResult(doc.Sets()[2], -5);
        QHeaderView* header = frame.GetListView()->ReportView()->header();
        auto clickHeader = [&](int column) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
        };
        clickHeader(0);
        QCOMPARE(Names(frame), QStringList({"Zeta", "alpha", "beta"}));
        clickHeader(0);
        QCOMPARE(Names(frame), QStringList({"Zeta", "alpha", "beta"}));  // always ascending
        clickHeader(2);
        QCOMPARE(Names(frame), QStringList({"beta", "alpha", "Zeta"}));  // by number: -5, 9, 10
        clickHeader(1);
        QCOMPARE(Names(frame), QStringList({"beta", "alpha", "Zeta"}));  // 3d6 before d6; equal ones keep their order

        SelectOnly(frame, 1);
        frame.GetListView()->setFocus();
        frame.SetActivePane(CMainFrame::Pane::List);
        QVERIFY(frame.GetCommands().diceDelete->isEnabled());
        frame.GetCommands().diceDelete->trigger();
        QCOMPARE(Names(frame), QStringList({"beta", "Zeta"}));
        QCOMPARE(DocumentNames(frame), QStringList({"Zeta", "beta"}));
        QVERIFY(frame.isWindowModified());

        // Items still roll their own sets after the sort and the removal.
        frame.GetListView()->SelectionModel()->select(frame.GetListView()->Model()->index(0, 0),
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        frame.GetListView()->RollSelectedSets();
        QVERIFY(frame.GetResultView()->Text().contains("New Roll: beta (3d6 )"));
    }

    void deletingSeveralAndNothing()
    {
        WriteDocument(Path("five.amb"), {NamedSet("a"), NamedSet("b"), NamedSet("c"), NamedSet("d"), NamedSet("e")});
        CMainFrame frame;
        QVERIFY(frame.OpenDocumentFile(Path("five.amb")));
        CAmbrelView* list = frame.GetListView();
        list->SelectionModel()->clearSelection();
        list->OnDiceDelete();
        QCOMPARE(Names(frame).size(), 5);
        QVERIFY(!frame.isWindowModified());
        for (int row : {0, 2, 4})
            list->SelectionModel()->select(list->Model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        list->OnDiceDelete();
        QCOMPARE(Names(frame), QStringList({"b", "d"}));
        QCOMPARE(DocumentNames(frame), QStringList({"b", "d"}));
    }

    void styleCommandsSwitchAtOnceAndAreSaved()
    {
        CMainFrame frame;
        frame.OnFileNew();
        frame.GetDocument().AddSet(AddRollValues{});
        const CMainFrame::Commands& c = frame.GetCommands();
        const std::pair<QAction*, int> styles[] = {
            {c.largeIcons, 0}, {c.smallIcons, 2}, {c.list, 3}, {c.detailedList, 1}, {c.list, 3}};
        for (const auto& [command, style] : styles) {
            command->trigger();
            QVERIFY(command->isChecked());
            QCOMPARE(frame.GetListView()->ShownStyle(), style);
            QCOMPARE(frame.GetDocument().ViewStyle(), style);
        }
        ModalAnswers answers;
        answers.ChooseFile(Path("styled.amb"));
        frame.GetCommands().save->trigger();
        QVERIFY(answers.unexpected.isEmpty());
        QCOMPARE(ReadBytes(Path("styled.amb")).left(4), QByteArray("\x03\0\0\0", 4));
        QVERIFY(!frame.isWindowModified());
        QCOMPARE(frame.windowTitle(), QString("styled.amb[*] - Ambrel"));
    }

    void newDocumentKeepsTheListsStyle()
    {
        CMainFrame frame;
        frame.OnFileNew();
        frame.GetCommands().list->trigger();
        ModalAnswers answers;
        answers.Press(QMessageBox::No);
        frame.GetCommands().fileNew->trigger();
        QCOMPARE(frame.GetListView()->ShownStyle(), 3);
        QCOMPARE(frame.GetDocument().ViewStyle(), 1);
    }

    // File > New from Template: the ready documents beside the program (the
    // build tree's templates/), by title, open as an untitled copy.
    void newFromTemplateOpensAReadyDocumentAsAnUntitledCopy()
    {
        CMainFrame frame;
        frame.show();
        frame.GetDocument().AddSet(AddRollValues{});
        ModalAnswers answers;
        QStringList offered;
        answers.Then([&](QDialog* dialog) {
            auto* ask = qobject_cast<QInputDialog*>(dialog);
            QVERIFY(ask);
            offered = ask->comboBoxItems();
            ask->setTextValue("Heist pools: the highest die");
            ask->accept();
        });
        answers.Press(QMessageBox::No);  // the unsaved set is not kept
        frame.GetCommands().newFromTemplate->trigger();
        QVERIFY(answers.unexpected.isEmpty());
        QVERIFY2(offered.contains("Fifth-edition fantasy") && offered.contains("2d6 moves"),
                 qPrintable(offered.join(", ")));
        const CAmbrelDoc& doc = frame.GetDocument();
        QCOMPARE(doc.Sets().GetCount(), 5);
        QCOMPARE(doc.Sets()[0].m_strName, std::string("Rating 0"));
        QCOMPARE(doc.Sets()[3].GetNotation(),
                 std::string("3d6 Keep 1: Critical Success, 6 Success, 4-5 Partial Success, Else Bad Outcome "));
        QVERIFY(!frame.isWindowModified());
        QVERIFY(frame.windowTitle().startsWith("Untitled"));
    }

    void clicksInTheListStyleSelectWhatDeleteRemoves()
    {
        WriteDocument(Path("icons.amb"), {NamedSet("a"), NamedSet("b"), NamedSet("c"), NamedSet("d")});
        CMainFrame frame;
        QVERIFY(frame.OpenDocumentFile(Path("icons.amb")));
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        frame.GetCommands().list->trigger();
        QAbstractItemView* view = frame.GetListView()->CurrentView();
        QCOMPARE(view, static_cast<QAbstractItemView*>(frame.GetListView()->IconView()));
        auto itemCentre = [&](int row) { return view->visualRect(view->model()->index(row, 0)).center(); };
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, itemCentre(1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, itemCentre(3));
        QCOMPARE(frame.GetListView()->SelectedRows(), (std::vector<int>{1, 3}));
        frame.SetActivePane(CMainFrame::Pane::List);
        frame.GetCommands().diceDelete->trigger();
        QCOMPARE(Names(frame), QStringList({"a", "c"}));
        QCOMPARE(DocumentNames(frame), QStringList({"a", "c"}));
    }

    void failedOpenLeavesTheDocumentAsItWas()
    {
        WriteDocument(Path("good.amb"), {NamedSet("kept")});
        QFile bad(Path("bad.amb"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write(QByteArray("\x01\0\0\0\x05\0\0\0\x03", 9));
        bad.close();
        CMainFrame frame;
        QVERIFY(frame.OpenDocumentFile(Path("good.amb")));
        ModalAnswers answers;
        answers.Press(QMessageBox::Ok);
        QVERIFY(!frame.OpenDocumentFile(Path("bad.amb")));
        QCOMPARE(answers.seen, QStringList({"Ambrel|Unexpected file format."}));
        QCOMPARE(Names(frame), QStringList({"kept"}));
        QCOMPARE(DocumentNames(frame), QStringList({"kept"}));
        QCOMPARE(frame.GetPathName(), QFileInfo(Path("good.amb")).absoluteFilePath());

        answers.Press(QMessageBox::Ok);
        QVERIFY(!frame.OpenDocumentFile(Path("missing.amb")));
        QCOMPARE(answers.seen.last(), QString("Ambrel|Failed to open document."));
        QCOMPARE(Names(frame), QStringList({"kept"}));
    }

    // A hard-linked file is written over; a save killed halfway left it torn.
    void aFileASaveLeftTornIsRestoredWhenAskedAndNeverOpenedTorn()
    {
        WriteDocument(Path("good.amb"), {NamedSet("kept")});
        const QString torn = Path("torn.amb");
        WriteDocument(torn, {NamedSet("before 1"), NamedSet("before 2")});
        QCOMPARE(::link(QFile::encodeName(torn).constData(), QFile::encodeName(Path("torn-other.amb")).constData()), 0);
        CAmbrelDoc after;
        for (const char* name : {"after 1", "after 2", "after 3"})
            after.AddSet(NamedSet(name));
        const std::string file = QFile::encodeName(torn).toStdString();
        QVERIFY(KillSaveAfter(file, after.Store(), after.Store().size() / 2));
        QFile tornFile(torn);
        QVERIFY(tornFile.open(QIODevice::ReadOnly));
        const QByteArray tornBytes = tornFile.readAll();
        tornFile.close();
        const QString question = "Ambrel|The last save of " + torn +
            " was interrupted, and the file holds part of the old sets and part of the new. Restore the sets from "
            "before that save?";

        CMainFrame frame;
        QVERIFY(frame.OpenDocumentFile(Path("good.amb")));
        ModalAnswers answers;
        answers.Press(QMessageBox::Cancel);
        QVERIFY(!frame.OpenDocumentFile(torn));
        QCOMPARE(answers.seen, QStringList({question}));
        QCOMPARE(DocumentNames(frame), QStringList({"kept"}));
        QCOMPARE(frame.GetPathName(), QFileInfo(Path("good.amb")).absoluteFilePath());
        QVERIFY(tornFile.open(QIODevice::ReadOnly));
        QCOMPARE(tornFile.readAll(), tornBytes);
        tornFile.close();

        // Restore is the default: Enter takes it.
        answers.Then([](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(box);
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::Yes));
            QVERIFY(box->informativeText().contains(".torn.amb.ambrel-journal-"));
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Return);
        });
        QVERIFY(frame.OpenDocumentFile(torn));
        QCOMPARE(answers.seen.size(), 2);
        QCOMPARE(DocumentNames(frame), QStringList({"before 1", "before 2"}));
        QVERIFY(!frame.GetDocument().IsModified());
        QCOMPARE(QDir(dir.path()).entryList(QStringList{".torn.amb.*"}, QDir::Hidden | QDir::Files), QStringList());
    }

    void filesThatAreNotDocumentsAreRefusedAtOnce()
    {
        WriteDocument(Path("good.amb"), {NamedSet("kept")});
        QVERIFY(::mkfifo(QFile::encodeName(Path("fifo.amb")).constData(), 0600) == 0);
        CMainFrame frame;
        QVERIFY(frame.OpenDocumentFile(Path("good.amb")));
        for (const QString& path : {QString("/proc/self/mem"), QString("/dev/zero"), Path("fifo.amb")}) {
            ModalAnswers answers;
            answers.Press(QMessageBox::Ok);
            QVERIFY(!frame.OpenDocumentFile(path));
            QCOMPARE(answers.seen, QStringList({"Ambrel|Failed to open document."}));
            QCOMPARE(DocumentNames(frame), QStringList({"kept"}));
            QCOMPARE(frame.GetPathName(), QFileInfo(Path("good.amb")).absoluteFilePath());
        }
    }

    void saveAsksBeforeOverwritingAnotherProgramsChange()
    {
        WriteDocument(Path("shared.amb"), {NamedSet("mine")});
        CMainFrame frame;
        QVERIFY(frame.OpenDocumentFile(Path("shared.amb")));
        frame.GetDocument().AddSet(AddRollValues{});
        // Another program saves the file in between.
        CAmbrelDoc other;
        other.AddSet(NamedSet("theirs"));
        const std::string file = QFile::encodeName(Path("shared.amb")).toStdString();
        QVERIFY(DocumentFile::WriteSafely(file, other.Store()).Ok());
        const QByteArray theirs = ReadBytes(Path("shared.amb"));

        ModalAnswers answers;
        answers.Then([](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(box);
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
            box->button(QMessageBox::No)->click();
        });
        frame.GetCommands().save->trigger();
        QCOMPARE(answers.seen,
                 QStringList({"Ambrel|" + QDir::toNativeSeparators(QFileInfo(Path("shared.amb")).absoluteFilePath()) +
                              " has been changed by another program since it was opened. Save anyway?"}));
        QCOMPARE(ReadBytes(Path("shared.amb")), theirs);
        QVERIFY(frame.isWindowModified());

        answers.Press(QMessageBox::Yes);
        frame.GetCommands().save->trigger();
        QCOMPARE(ReadBytes(Path("shared.amb")), QByteArray::fromStdString(frame.GetDocument().Store()));
        QVERIFY(!frame.isWindowModified());

        // Its own saves are not another program's.
        frame.GetDocument().AddSet(AddRollValues{});
        frame.GetCommands().save->trigger();
        QCOMPARE(answers.seen.size(), 2);
        QVERIFY(!frame.isWindowModified());
    }

    void saveWaitsForNoOneElsesChange()
    {
        WriteDocument(Path("held.amb"), {NamedSet("one")});
        CMainFrame frame;
        QVERIFY(frame.OpenDocumentFile(Path("held.amb")));
        frame.GetDocument().AddSet(AddRollValues{});
        const QByteArray before = ReadBytes(Path("held.amb"));
        // ambrel-cli (or another Ambrel) holds the file while it changes it.
        DocumentFile::FileLock other;
        QVERIFY(other.Acquire(QFile::encodeName(Path("held.amb")).toStdString(), false).Ok());
        ModalAnswers answers;
        QString detail;
        answers.Then([&detail](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(box);
            QCOMPARE(box->text(), QString("Failed to save document."));
            detail = AsRead(box->informativeText());
            box->accept();
        });
        frame.GetCommands().save->trigger();
        QVERIFY(detail.endsWith("held.amb: In use by another program; try again"));
        QCOMPARE(ReadBytes(Path("held.amb")), before);
        QVERIFY(frame.isWindowModified());
        other.Release();
        frame.GetCommands().save->trigger();
        QVERIFY(!frame.isWindowModified());
    }

    void saveGoesThroughALinkAndKeepsTheMode()
    {
        QDir(dir.path()).mkdir("real");
        WriteDocument(Path("real/f.amb"), {NamedSet("one")});
        QFile::setPermissions(Path("real/f.amb"), QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(QFile::link("real/f.amb", Path("link.amb")));
        CMainFrame frame;
        QVERIFY(frame.OpenDocumentFile(Path("link.amb")));
        frame.GetDocument().AddSet(AddRollValues{});
        ModalAnswers answers;
        frame.GetCommands().save->trigger();
        QVERIFY(answers.seen.isEmpty());
        QVERIFY(QFileInfo(Path("link.amb")).isSymLink());
        QCOMPARE(ReadBytes(Path("real/f.amb")), QByteArray::fromStdString(frame.GetDocument().Store()));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(Path("real/f.amb")).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, 0600u);

        // A read-only file is not replaced, not even by root.
        QFile::setPermissions(Path("real/f.amb"), QFile::ReadOwner | QFile::ReadUser);
        const QByteArray before = ReadBytes(Path("real/f.amb"));
        frame.GetDocument().AddSet(AddRollValues{});
        answers.Press(QMessageBox::Ok);
        frame.GetCommands().save->trigger();
        QCOMPARE(answers.seen, QStringList({"Ambrel|Failed to save document."}));
        QCOMPARE(ReadBytes(Path("real/f.amb")), before);
        QVERIFY(frame.isWindowModified());
    }

    void longRollsKeepWholeLinesInTheTranscript()
    {
        CAmbrelSet set = NamedSet("many", 61500, 100);
        set.m_nSideKind = SIDE_D100;
        CMainFrame frame;
        frame.OnFileNew();
        frame.GetDocument().AddSet(set);
        frame.GetDocument().UpdateAllViews(nullptr, HINT_SET_ADDED);
        frame.SetActivePane(CMainFrame::Pane::List);
        DieGenerator::Seed(2);
        ModalAnswers answers;
        frame.GetListView()->RollSelectedSets();
        const QString text = frame.GetResultView()->Text();
        QVERIFY(text.size() <= CResultView::kLimit);
        QVERIFY2(text.startsWith("Roll #"), qPrintable(text.left(40)));
        QVERIFY(text.endsWith(QString("Total: %1\n").arg(frame.GetDocument().Sets()[0].m_nLastResult)));
    }

    void zeroLengthFileOpensAsAnEmptyDocument()
    {
        QFile empty(Path("empty.amb"));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        CMainFrame frame;
        frame.OnFileNew();
        frame.GetDocument().AddSet(AddRollValues{});
        frame.GetDocument().SetViewStyle(CAmbrelDoc::STYLE_LIST);
        frame.GetDocument().SetModifiedFlag(false);
        ModalAnswers answers;
        QVERIFY(frame.OpenDocumentFile(Path("empty.amb")));
        QCOMPARE(Names(frame).size(), 0);
        QCOMPARE(frame.GetDocument().ViewStyle(), int32_t{CAmbrelDoc::STYLE_REPORT});
        QCOMPARE(frame.windowTitle(), QString("empty.amb[*] - Ambrel"));
        QVERIFY(!frame.isWindowModified());
    }

    void unsavedChangesAreAskedAboutOnCloseNewAndOpen()
    {
        CMainFrame frame;
        frame.OnFileNew();
        frame.show();
        frame.GetDocument().AddSet(AddRollValues{});
        QVERIFY(frame.isWindowModified());

        ModalAnswers answers;
        answers.Then([](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(box);
            QCOMPARE(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Yes));
            box->button(QMessageBox::Cancel)->click();
        });
        QVERIFY(!frame.close());
        QCOMPARE(answers.seen, QStringList({"Ambrel|Save changes to Untitled?"}));
        QVERIFY(frame.isVisible());

        answers.Press(QMessageBox::Cancel);
        frame.GetCommands().fileNew->trigger();
        QCOMPARE(frame.GetDocument().Sets().GetCount(), 1);  // Cancel keeps the work
        answers.Press(QMessageBox::Cancel);
        frame.GetCommands().open->trigger();
        QCOMPARE(frame.GetDocument().Sets().GetCount(), 1);
        QVERIFY(answers.Done());

        answers.Press(QMessageBox::Yes).ChooseFile(Path("kept.amb"));
        frame.GetCommands().fileNew->trigger();
        QCOMPARE(frame.GetDocument().Sets().GetCount(), 0);
        QCOMPARE(ReadBytes(Path("kept.amb")).size(), 8 + 1 + 68);

        frame.GetDocument().AddSet(AddRollValues{});
        answers.Press(QMessageBox::No);
        QVERIFY(frame.close());
        QVERIFY(answers.unexpected.isEmpty());
    }

    void commandsFollowTheActivePane()
    {
        CMainFrame frame;
        frame.OnFileNew();
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QApplication::clipboard()->setText("clip");
        frame.SetActivePane(CMainFrame::Pane::List);
        const CMainFrame::Commands& c = frame.GetCommands();
        for (QAction* action : {c.diceDelete, c.testRoll, c.largeIcons, c.smallIcons, c.list, c.detailedList, c.add})
            QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
        for (QAction* action : {c.undo, c.cut, c.copy, c.paste})
            QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));

        frame.GetCommands().nextPane->trigger();
        QCOMPARE(frame.ActivePane(), CMainFrame::Pane::Transcript);
        for (QAction* action : {c.diceDelete, c.testRoll, c.largeIcons, c.smallIcons, c.list, c.detailedList})
            QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
        QVERIFY(frame.GetCommands().add->isEnabled());
        QVERIFY(frame.GetCommands().paste->isEnabled());
        QVERIFY2(!frame.GetCommands().copy->isEnabled(), "nothing selected yet");
        frame.GetCommands().previousPane->trigger();
        QCOMPARE(frame.ActivePane(), CMainFrame::Pane::List);
    }

    void transcriptCopiesAndIsNeverClearedOrTypedInto()
    {
        CMainFrame frame;
        frame.OnFileNew();
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        frame.GetDocument().AddSet(AddRollValues{});
        frame.GetListView()->RollSelectedSets();
        CResultView* transcript = frame.GetResultView();
        const QString text = transcript->Text();
        QVERIFY(text.startsWith("\nNew Roll:  (d6 )\nRoll #0: "));

        transcript->setFocus();
        frame.SetActivePane(CMainFrame::Pane::Transcript);
        QTest::keyClicks(transcript, "typed");
        QCOMPARE(transcript->Text(), text);
        transcript->selectAll();
        QVERIFY(frame.GetCommands().copy->isEnabled());
        frame.GetCommands().copy->trigger();
        QCOMPARE(QApplication::clipboard()->text(), text);
        frame.GetCommands().cut->trigger();
        frame.GetCommands().paste->trigger();
        QCOMPARE(transcript->Text(), text);

        ModalAnswers answers;
        answers.Press(QMessageBox::No);
        frame.GetCommands().fileNew->trigger();
        QCOMPARE(transcript->Text(), text);
    }

    void aLongRollShowsProgressAndCanBeStopped()
    {
        CMainFrame frame;
        frame.OnFileNew();
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        CAmbrelSet huge = NamedSet("huge", 100000000);  // only a file can hold so many dice
        frame.GetDocument().AddSet(huge);
        frame.GetDocument().UpdateAllViews(nullptr, HINT_SET_ADDED);
        ProgressCanceller canceller;
        frame.GetListView()->RollSelectedSets();
        QVERIFY(canceller.sawProgress);
        QVERIFY(frame.GetResultView()->Text().endsWith("Roll stopped before its last die.\n"));
        QCOMPARE(frame.GetListView()->Model()->TextAt(0, RollListModel::COL_LAST_RESULT),
                 QString::number(frame.GetDocument().Sets()[0].m_nLastResult));
    }

    void transcriptDropsItsOldestLinesPastTheLimit()
    {
        CAmbrelDoc doc;
        CResultView transcript(&doc);
        std::string line = "Roll #0: 1    Total: 1\r\n";  // 24 characters, 23 in the widget
        for (int i = 0; i < 50000; ++i)
            doc.UpdateAllViews(nullptr, HINT_TRANSCRIPT, ("first " + line).c_str());
        transcript.Flush();
        for (int i = 0; i < 20000; ++i)
            doc.UpdateAllViews(nullptr, HINT_TRANSCRIPT, line.c_str());
        doc.UpdateAllViews(nullptr, HINT_TRANSCRIPT, "the last line\r\n");
        const QString text = transcript.Text();
        QVERIFY(text.size() <= CResultView::kLimit);
        QVERIFY(text.size() > CResultView::kLimit - 100);
        QVERIFY(text.endsWith("the last line\n"));
        QVERIFY2(text.startsWith("first Roll") || text.startsWith("Roll"), "whole lines only");

        // One batch larger than the limit keeps its newest lines.
        for (int i = 0; i < 60000; ++i)
            doc.UpdateAllViews(nullptr, HINT_TRANSCRIPT, line.c_str());
        doc.UpdateAllViews(nullptr, HINT_TRANSCRIPT, "newest\r\n");
        QVERIFY(transcript.Text().endsWith("newest\n"));
        QVERIFY(transcript.Text().size() <= CResultView::kLimit);
    }

    void recentFilesAreKeptForTheNextStart()
    {
        const QStringList names = {"r1.amb", "r2.amb", "r3.amb", "r4.amb", "D&D.amb"};
        {
            CMainFrame frame;
            frame.OnFileNew();
            for (const QString& name : names) {
                WriteDocument(Path(name), {NamedSet("x")});
                QVERIFY(frame.OpenDocumentFile(Path(name)));
            }
        }
        CMainFrame next;
        QStringList expected;
        for (int i = 4; i >= 1; --i)
            expected << QFileInfo(Path(names[i])).absoluteFilePath();
        QCOMPARE(next.RecentFiles().Paths(), expected);
        QAction* first = next.findChild<QAction*>("Recent File 1");
        QVERIFY(first && first->isEnabled());
        QVERIFY(first->text().endsWith("D&&D.amb"));
        first->trigger();
        QCOMPARE(next.GetPathName(), expected.first());
    }

    void droppedFileIsOpened()
    {
        WriteDocument(Path("dropped.amb"), {NamedSet("from a drop")});
        CMainFrame frame;
        frame.OnFileNew();
        frame.show();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(Path("dropped.amb"))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&frame, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&frame, &drop);
        QTRY_COMPARE(Names(frame), QStringList({"from a drop"}));
    }

    // Every byte string comes back as it was; UTF-8 reads as itself.
    void fileNameBytesComeBackAsTheyWere()
    {
        const struct {
            QByteArray bytes;
            QString shown;
        } cases[] = {
            {"plain.amb", "plain.amb"},
            {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb2",
             QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb2")},
            {"bad\xff\xfe", "bad\ufffd\ufffd"},
            {"cut \xe2\x82", "cut \ufffd\ufffd"},  // a character cut short
            {"overlong \xc0\xaf", "overlong \ufffd\ufffd"},
            {"surrogate \xed\xb3\xbf", "surrogate \ufffd\ufffd\ufffd"},  // the very code unit an odd byte becomes
            {"past \xf4\x90\x80\x80", "past \ufffd\ufffd\ufffd\ufffd"},
        };
        for (const auto& c : cases) {
            const QString name = FileNames::FromBytes(c.bytes);
            QCOMPARE(FileNames::ToBytes(name), c.bytes);
            QCOMPARE(FileNames::Shown(name), c.shown);
        }
    }

    // Linux names are bytes: one that is not UTF-8 opens from the command
    // line, the recent files and a drop, saves back to itself and reads with
    // a replacement character where its odd bytes are.
    void aFileWhoseNameIsNotUtf8OpensEveryWayAndShowsReadably()
    {
        const QByteArray bytes = QFile::encodeName(dir.path()) + "/bad\xff\xfe.amb";
        CAmbrelDoc doc;
        doc.AddSet(NamedSet("odd name"));
        QVERIFY(DocumentFile::Save(doc, bytes.toStdString()).Ok());
        const QString path = FileNames::FromBytes(bytes);
        QCOMPARE(FileNames::ToBytes(path), bytes);
        const QString shown = QString("bad") + QChar::ReplacementCharacter + QChar::ReplacementCharacter + ".amb";
        {
            CMainFrame frame;
            frame.OnFileNew();
            QVERIFY(frame.OpenDocumentFile(path));
            QCOMPARE(DocumentNames(frame), QStringList({"odd name"}));
            QCOMPARE(frame.windowTitle(), shown + "[*] - Ambrel");

            frame.OnFileNew();
            QAction* recent = frame.findChild<QAction*>("Recent File 1");
            QVERIFY(recent->text().endsWith(shown));
            recent->trigger();
            QCOMPARE(DocumentNames(frame), QStringList({"odd name"}));
            frame.GetDocument().AddSet(NamedSet("added"));
            QVERIFY(frame.OnFileSave());
            CAmbrelDoc saved;
            QVERIFY(DocumentFile::Load(saved, bytes.toStdString()).Ok());
            QCOMPARE(saved.Sets().GetCount(), 2);

            frame.OnFileNew();
            frame.show();
            QMimeData data;
            data.setUrls({QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/"))});
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(&frame, &enter);
            QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(&frame, &drop);
            QTRY_COMPARE(DocumentNames(frame), QStringList({"odd name", "added"}));
        }
        QCOMPARE(FileNames::ToBytes(CMainFrame().RecentFiles().Paths().value(0)), bytes);  // for the next start

        const QByteArray pdf = QFile::encodeName(Path("odd.pdf"));
        const pid_t child = ::fork();
        if (child == 0) {
            const char* argv[] = {AMBREL_BINARY, "--print-to", pdf.constData(), bytes.constData(), nullptr};
            ::execv(AMBREL_BINARY, const_cast<char**>(argv));
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        QVERIFY(QFileInfo(Path("odd.pdf")).size() > 0);
    }

    void failedSaveSaysSoAndKeepsTheOldFile()
    {
        WriteDocument(Path("old.amb"), {NamedSet("old")});
        CMainFrame frame;
        QVERIFY(frame.OpenDocumentFile(Path("old.amb")));
        frame.GetDocument().AddSet(AddRollValues{});
        ModalAnswers answers;
        answers.ChooseFile(Path("no-such-folder/new.amb")).Press(QMessageBox::Ok);
        QVERIFY(!frame.OnFileSaveAs());
        QCOMPARE(answers.seen.last(), QString("Ambrel|Failed to save document."));
        QVERIFY(frame.isWindowModified());
        QCOMPARE(frame.GetPathName(), QFileInfo(Path("old.amb")).absoluteFilePath());
    }

    void saveTranscriptWritesUtf8WithLineFeeds()
    {
        CMainFrame frame;
        frame.OnFileNew();
        AddRollValues values;
        values.m_strName = "Caf\xE9";
        frame.GetDocument().AddSet(values);
        frame.GetListView()->RollSelectedSets();
        ModalAnswers answers;
        answers.ChooseFile(Path("log.txt"));
        frame.GetCommands().saveTranscriptAs->trigger();
        const QByteArray saved = ReadBytes(Path("log.txt"));
        QVERIFY(saved.startsWith("\nNew Roll: Caf\xC3\xA9 (d6 )\nRoll #0: "));
        QVERIFY(!saved.contains('\r'));
    }

    // Save Transcript As also writes the roll log as CSV: a row per roll,
    // of the document's sets and of the Roll box alike, timed as it was rolled.
    void saveTranscriptAsCsvWritesTheRollLog()
    {
        CMainFrame frame;
        frame.OnFileNew();
        AddRollValues values;
        values.m_strName = "Caf\xE9";
        values.m_nRollCount = 2;
        frame.GetDocument().AddSet(values);
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        frame.GetListView()->RollSelectedSets();
        frame.GetRollBox()->Edit()->setText("d20+1");
        QTest::keyClick(frame.GetRollBox()->Edit(), Qt::Key_Return);
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);
        const QString transcript = frame.GetResultView()->Text();
        ModalAnswers answers;
        answers.Then([this](QDialog* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            QVERIFY(files);
            QVERIFY(files->nameFilters().contains("CSV Roll Logs (*.csv)"));
            files->selectNameFilter("CSV Roll Logs (*.csv)");
            files->selectFile(Path("rolls"));  // the kind chosen gives the suffix
            static_cast<QDialog*>(files)->accept();
        });
        frame.GetCommands().saveTranscriptAs->trigger();
        QVERIFY(answers.Done());
        const QStringList rows = QString::fromUtf8(ReadBytes(Path("rolls.csv"))).split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0], QString("time,set,notation,dice,total"));
        const QStringList first = rows[1].split(','), second = rows[2].split(',');
        QCOMPARE(first.mid(1, 2), QStringList({"Caf\u00e9", "2d6"}));
        QCOMPARE(first[3].split(' ').size(), 2);
        QCOMPARE(second.mid(1, 2), QStringList({"d20+1", "d20 + 1"}));
        QCOMPARE(second[4].toInt(), second[3].toInt() + 1);
        for (const QStringList& row : {first, second}) {
            const QDateTime at = QDateTime::fromString(row[0], "yyyy-MM-dd HH:mm:ss");
            QVERIFY2(at >= before && at <= after, qPrintable(row[0]));
        }
        // The transcript pane is as it was.
        QCOMPARE(frame.GetResultView()->Text(), transcript);
    }

    void aboutBoxShowsTheVersion()
    {
        CMainFrame frame;
        ModalAnswers answers;
        QString text;
        answers.Then([&text](QDialog* dialog) {
            text = dialog->findChild<QLabel*>("aboutText")->text();
            dialog->accept();
        });
        frame.GetCommands().about->trigger();
        QCOMPARE(text, QString("Ambrel Version 1.0"));
        QCOMPARE(answers.seen, QStringList({"About Ambrel|"}));
    }

    void toolbarAndStatusBarToggle()
    {
        CMainFrame frame;
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        frame.GetCommands().toolbar->trigger();
        QVERIFY(frame.GetToolBar()->isHidden());
        QVERIFY(!frame.GetCommands().toolbar->isChecked());
        frame.GetCommands().toolbar->trigger();
        QVERIFY(!frame.GetToolBar()->isHidden());
        frame.GetCommands().statusBar->trigger();
        QVERIFY(frame.statusBar()->isHidden());
        QCOMPARE(frame.GetCommands().diceDelete->statusTip(), QString("Delete the currently selected dice set"));
        QCOMPARE(frame.GetCommands().save->toolTip(), QString("Save"));
    }

    void everyToolBarButtonShowsItsName()
    {
        CMainFrame frame;
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        const CMainFrame::Commands& c = frame.GetCommands();
        auto toolTipShown = [&](QAction* action) {
            QWidget* button = frame.GetToolBar()->widgetForAction(action);
            QToolTip::hideText();
            QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(button, &help);
            return QToolTip::isVisible() && QToolTip::text() == button->toolTip();
        };
        for (QAction* action : {c.fileNew, c.open, c.save, c.cut, c.copy, c.paste, c.add, c.diceDelete, c.roll, c.odds,
                                c.largeIcons, c.smallIcons, c.list, c.detailedList, c.print, c.about})
            QVERIFY2(toolTipShown(action), qPrintable(action->objectName()));
        QCOMPARE(c.roll->toolTip(), QString("Roll"));
        QCOMPARE(c.odds->toolTip(), QString("Odds"));
        QCOMPARE(c.smallIcons->toolTip(), QString("Small Icons"));
    }

    void desktopToolsRunOnlyWhereTheyAreInstalled()
    {
        QTemporaryDir bin;
        struct PathBack {
            QByteArray path = qgetenv("PATH");
            ~PathBack() { qputenv("PATH", path); }
        } pathBack;
        qputenv("PATH", bin.path().toLocal8Bit());
        QVERIFY(!DesktopIntegration::RunIfInstalled("update-desktop-database", {bin.path()}));
        // A tool that is there runs, on the folder given.
        QFile tool(bin.filePath("update-desktop-database"));
        QVERIFY(tool.open(QIODevice::WriteOnly));
        tool.write("#!/bin/sh\n: > \"$1/ran\"\n");
        tool.close();
        tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(DesktopIntegration::RunIfInstalled("update-desktop-database", {bin.path()}));
        QTRY_VERIFY(QFile::exists(bin.filePath("ran")));
    }

    // The entry written for the user is the installed one, run from here.
    void theRegisteredEntryIsTheInstalledOne()
    {
        UseTestPaths();
        DesktopIntegration::EnsureRegistered();
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        const QStringList written = QString::fromUtf8(ReadBytes(data + "/applications/ambrel.desktop")).split('\n');
        const QStringList installed = QString::fromUtf8(ReadBytes(":/ambrel.desktop")).split('\n');
        QCOMPARE(written.size(), installed.size());
        for (int i = 0; i < written.size(); ++i) {
            if (installed[i].startsWith("Exec="))
                QCOMPARE(written[i], "Exec=\"" + QCoreApplication::applicationFilePath() + "\" %f");
            else
                QCOMPARE(written[i], installed[i]);
        }
        UseTestPaths();
    }

    // What a start finds as the last windows left it: the main window's
    // size or maximised state, its splitter and columns, the folder of the
    // last file chosen and the Odds window's size.
    void windowsRememberTheirLayoutFromOneStartToTheNext()
    {
        WindowMemory::SetEnabled(true);
        QList<int> panes;
        {
            CMainFrame first;
            FillFrame(first, {NamedSet("Fireball", 8)});
            first.resize(640, 480);
            first.show();
            auto* splitter = first.findChild<QSplitter*>("splitter");
            splitter->setSizes({230, 400});
            panes = splitter->sizes();
            first.GetListView()->ReportView()->header()->resizeSection(0, 123);
            OddsWindow odds(first.GetDocument(), {&first.GetDocument().Sets()[0]}, &first);
            odds.resize(610, 430);
            // Save As puts the file in a folder of its own choosing.
            QDir().mkpath(Path("chosen"));
            ModalAnswers answers;
            answers.Then([&](QDialog* dialog) {
                auto* files = qobject_cast<QFileDialog*>(dialog);
                QVERIFY(files);
                files->selectFile(Path("chosen/sets.amb"));
                static_cast<QDialog*>(files)->accept();
            });
            QVERIFY(first.OnFileSaveAs());
            first.close();
        }
        CMainFrame second;
        second.RestoreLayout();
        second.show();
        QCOMPARE(second.size(), QSize(640, 480));
        QCOMPARE(second.findChild<QSplitter*>("splitter")->sizes(), panes);
        QCOMPARE(second.GetListView()->ReportView()->header()->sectionSize(0), 123);
        FillFrame(second, {NamedSet("Arrow")});
        QCOMPARE(OddsWindow(second.GetDocument(), {&second.GetDocument().Sets()[0]}, &second).size(), QSize(610, 430));
        // Open starts in that folder.
        ModalAnswers answers;
        QString folder;
        answers.Then([&](QDialog* dialog) {
            folder = qobject_cast<QFileDialog*>(dialog)->directory().absolutePath();
            dialog->reject();
        });
        second.GetCommands().open->trigger();
        QCOMPARE(folder, QDir(Path("chosen")).absolutePath());
        // Maximised, it comes back maximised.
        second.showMaximized();
        second.close();
        CMainFrame third;
        third.RestoreLayout();
        QVERIFY(third.windowState() & Qt::WindowMaximized);
        WindowMemory::SetEnabled(false);
    }

    // A settings file can say anything: every remembered size stays within
    // the screen the window shows on.
    void rememberedSizesStayWithinTheScreen()
    {
        WindowMemory::SetEnabled(true);
        {
            CMainFrame huge;
            huge.setGeometry(0, 0, 32767, 32767);
            QSettings settings(SettingsFile::Path(), QSettings::IniFormat);
            settings.setValue("Window/Geometry", huge.saveGeometry());
            settings.setValue("Sizes/odds", QSize(2147483647, 2147483647));
        }
        CMainFrame frame;
        frame.RestoreLayout();
        const QSize screen = frame.screen()->availableGeometry().size();
        QVERIFY2(frame.width() <= screen.width() && frame.height() <= screen.height(),
                 qPrintable(QString("%1x%2").arg(frame.width()).arg(frame.height())));
        FillFrame(frame, {NamedSet("Arrow")});
        OddsWindow odds(frame.GetDocument(), {&frame.GetDocument().Sets()[0]}, &frame);
        QVERIFY2(odds.width() <= screen.width() && odds.height() <= screen.height(),
                 qPrintable(QString("%1x%2").arg(odds.width()).arg(odds.height())));
        QVERIFY(!odds.size().isEmpty());
        QSettings(SettingsFile::Path(), QSettings::IniFormat).remove("Sizes");
        QSettings(SettingsFile::Path(), QSettings::IniFormat).remove("Window");
        WindowMemory::SetEnabled(false);
    }

    // Two windows with unsaved changes are killed (SIGKILL); the next start
    // offers each one's sets back, byte for byte, as a modified document of
    // the file they belong to, while a window that still runs keeps its copy.
    void unsavedSetsOfKilledWindowsComeBackAtTheNextStart()
    {
        QDir(RecoveryCopy::Folder()).removeRecursively();
        RecoveryCopy::SetDelay(10);
        WriteDocument(Path("team.amb"), {NamedSet("Saved")});
        struct Killed {
            QString file, name;
            QByteArray bytes;
        } killed[] = {{Path("team.amb"), "Fireball", {}}, {"", "Arrow", {}}};
        for (Killed& k : killed) {
            QProcess child;
            child.start(AMBREL_RECOVERY_CHILD, {k.file, k.name});
            QVERIFY(child.waitForStarted());
            while (!child.canReadLine())
                QVERIFY2(child.waitForReadyRead(20000), "the window never wrote its copy");
            const QByteArray line = child.readLine().trimmed();
            QVERIFY(line.startsWith("ready "));
            k.bytes = QByteArray::fromHex(line.mid(6));
            child.kill();
            QVERIFY(child.waitForFinished());
        }
        CMainFrame running;
        running.OnFileNew();
        running.GetDocument().AddSet(NamedSet("Still here"));
        QTRY_VERIFY(QFileInfo::exists(running.Recovery().CopyPath()));

        CMainFrame frame;
        frame.OnFileNew();
        ModalAnswers answers;
        answers.Press(QMessageBox::Yes).Press(QMessageBox::Yes);
        OfferRecovery(frame);
        QCOMPARE(answers.seen.size(), 2);
        QVERIFY(
            answers.seen.contains("Ambrel|Ambrel did not close normally. Recover the unsaved changes to team.amb?"));
        QVERIFY(
            answers.seen.contains("Ambrel|Ambrel did not close normally. Recover the unsaved changes to Untitled?"));
        CMainFrame* other = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* opened = qobject_cast<CMainFrame*>(window); opened && opened != &frame && opened != &running)
                other = opened;
        QVERIFY(other);
        for (CMainFrame* recovered : {&frame, other}) {
            const std::string bytes = recovered->GetDocument().Store();
            const QByteArray stored(bytes.data(), static_cast<qsizetype>(bytes.size()));
            const Killed& k = recovered->GetPathName().isEmpty() ? killed[1] : killed[0];
            QCOMPARE(stored, k.bytes);
            QCOMPARE(recovered->GetPathName(), k.file.isEmpty() ? QString() : QFileInfo(k.file).absoluteFilePath());
            QVERIFY(recovered->GetDocument().IsModified());
        }
        QVERIFY(QFileInfo::exists(running.Recovery().CopyPath()));  // its window runs
        QVERIFY(RecoveryCopy::FindOrphans().empty());
        // Saved, the recovered sets are back in their file, and the copy goes.
        other->GetDocument().SetModifiedFlag(false);
        delete other;
        QVERIFY(frame.GetPathName().isEmpty() || frame.OnFileSave());
    }

    void aRecoveryCopyThatCannotBeReadIsReportedAndKept()
    {
        const QString copy = WriteOnlyCopy("not a recovery copy");
        CMainFrame frame;
        frame.OnFileNew();
        ModalAnswers answers;
        answers.Press(QMessageBox::Ok);
        OfferRecovery(frame);
        QCOMPARE(answers.seen.size(), 1);
        QVERIFY(answers.seen.at(0).contains("cannot be read"));
        QVERIFY(!QFileInfo::exists(copy));
        QVERIFY(QFileInfo::exists(copy + ".unreadable"));  // kept, not deleted
        QVERIFY(!frame.GetDocument().IsModified());
    }

    // A disk that fills up (here a limit on the size of files written) leaves
    // the last copy whole; the status bar says once, and for as long as it
    // lasts, that changes are not being kept. Copies are the user's alone.
    void aRecoveryCopyThatCannotBeWrittenLeavesTheLastOneAndSaysSo()
    {
        QDir(RecoveryCopy::Folder()).removeRecursively();
        QDir().mkpath(RecoveryCopy::Folder());
        QVERIFY(::chmod(QFile::encodeName(RecoveryCopy::Folder()).constData(), 0755) ==
                0);  // as an older Ambrel left it
        RecoveryCopy::SetDelay(10);
        CMainFrame frame;
        frame.OnFileNew();
        auto* pane = frame.findChild<QLabel*>("recoveryPane");
        QVERIFY(pane);
        AddLongSets(frame, 24);
        const QString copy = frame.Recovery().CopyPath();
        QTRY_VERIFY(QFileInfo::exists(copy));
        const QByteArray kept = Bytes(copy);
        QVERIFY(kept.size() > 24000);
        QCOMPARE(ModeOf(copy), mode_t{0600});
        QCOMPARE(ModeOf(RecoveryCopy::Folder()), mode_t{0700});
        QVERIFY(pane->isHidden());

        ::signal(SIGXFSZ, SIG_IGN);
        rlimit before{};
        ::getrlimit(RLIMIT_FSIZE, &before);
        rlimit full = before;
        full.rlim_cur = 8192;
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &full) == 0);
        AddLongSets(frame, 1);
        QTRY_VERIFY(!pane->isHidden());
        const QString said = pane->text();
        QVERIFY2(said.startsWith("Unsaved changes are not being kept in case Ambrel stops: ") &&
                     said.endsWith(": File too large"),
                 qPrintable(said));
        QCOMPARE(Bytes(copy), kept);
        frame.statusBar()->showMessage("a passing message");
        AddLongSets(frame, 1);
        QTest::qWait(100);
        QCOMPARE(Bytes(copy), kept);
        QVERIFY(!pane->isHidden());
        QCOMPARE(pane->text(), said);
        QVERIFY(!QFileInfo::exists(copy + ".new"));

        QVERIFY(::setrlimit(RLIMIT_FSIZE, &before) == 0);
        AddLongSets(frame, 1);
        QTRY_VERIFY(pane->isHidden());
        QVERIFY(Bytes(copy).size() > kept.size());
        frame.GetDocument().SetModifiedFlag(false);
    }

    // A state folder that cannot be made is said once, as a full disk is.
    void aStateFolderThatCannotBeMadeIsSaidOnce()
    {
        const QByteArray state = qgetenv("XDG_STATE_HOME");
        const QString blocker = Path("not-a-folder");
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        qputenv("XDG_STATE_HOME", QFile::encodeName(blocker + "/state"));
        RecoveryCopy::SetDelay(10);
        {
            CMainFrame frame;
            frame.OnFileNew();
            auto* pane = frame.findChild<QLabel*>("recoveryPane");
            AddLongSets(frame, 1);
            QTRY_VERIFY(!pane->isHidden());
            QCOMPARE(pane->text(),
                     "Unsaved changes are not being kept in case Ambrel stops: " + blocker +
                         "/state/ambrel: Not a directory");
            frame.GetDocument().SetModifiedFlag(false);
        }
        if (state.isNull())
            qunsetenv("XDG_STATE_HOME");
        else
            qputenv("XDG_STATE_HOME", state);
    }

    // A copy larger than any document Ambrel opens (a sparse 2 GB one) is
    // refused by its size, unread, moved aside and reported once.
    void aRecoveryCopyTooLargeIsRefusedUnreadAndReportedOnce()
    {
        const QString copy = WriteOnlyCopy("Ambrel recovery copy 1\n\n");
        QVERIFY(QFile::resize(copy, qint64{2} << 30));
        if (AMBREL_MEMORY_LIMITS_WORK) {
            const int read = RunWithSpareMemory(256 << 20, [&] {
                RecoveryCopy::Orphan orphan(copy, -1);
                return orphan.Read() ? 1 : 0;
            });
            QCOMPARE(read, 0);
        }
        CMainFrame frame;
        frame.OnFileNew();
        ModalAnswers answers;
        answers.Press(QMessageBox::Ok);
        OfferRecovery(frame);
        QCOMPARE(answers.seen.size(), 1);
        QVERIFY(answers.seen.at(0).contains("cannot be read"));
        QVERIFY(QFileInfo::exists(copy + ".unreadable"));
        OfferRecovery(frame);
        QCOMPARE(answers.seen.size(), 1);  // never read again
        QDir(RecoveryCopy::Folder()).removeRecursively();
    }

    // A name of megabytes, which a file may hold, is shown cut short in the
    // list and the transcript, and kept whole.
    void aNameOfMegabytesIsShownCutShortAndKeptWhole()
    {
        CAmbrelSet huge = NamedSet("x");
        huge.m_strName = std::string(4 << 20, 'n');
        WriteDocument(Path("long.amb"), {huge});
        CMainFrame frame;
        QVERIFY(frame.OpenDocumentFile(Path("long.amb")));
        const QString shown = QString(static_cast<int>(CAmbrelSet::kShownNameChars), 'n') + QChar(0x2026);
        QCOMPARE(frame.GetListView()->Model()->TextAt(0, RollListModel::COL_NAME), shown);
        QVERIFY(frame.GetDocument().Sets()[0].m_strName == huge.m_strName);  // kept whole
        frame.GetListView()->RollSelectedSets();
        frame.GetResultView()->Flush();
        QVERIFY(frame.GetResultView()->Text().contains("New Roll: " + shown + " ("));
        QVERIFY(frame.GetResultView()->Text().size() < 1000);
    }

    void svgIconsCanBeRead()
    {
        QVERIFY(QImageReader::supportedImageFormats().contains("svg"));
        QVERIFY(!QIcon(":/icons/die-six.svg").pixmap(16, 16).isNull());
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
