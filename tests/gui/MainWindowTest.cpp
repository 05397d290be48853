// The main window itself: how it starts, its language, its bars and
// buttons, its About box, what it remembers of its layout and where the
// desktop finds it.

#include "MainWindowSupport.h"
#include "app/AmbrelApp.h"

class MainWindowTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }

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

    void svgIconsCanBeRead()
    {
        QVERIFY(QImageReader::supportedImageFormats().contains("svg"));
        QVERIFY(!QIcon(":/icons/die-six.svg").pixmap(16, 16).isNull());
    }

    // The program started from a command line: printing, seeding, help and version.
    void printToPdfWritesTheListWithoutAWindow()
    {
        WriteDocument(dir.filePath("print.amb"), {NamedSet("Printed Set", 4)});
        QProcess ambrel;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        environment.remove("QT_QPA_PLATFORM");
        ambrel.setProcessEnvironment(environment);
        ambrel.start(AMBREL_BINARY, {"--print-to", dir.filePath("out.pdf"), dir.filePath("print.amb")});
        QVERIFY(ambrel.waitForFinished(60000));
        QCOMPARE(ambrel.exitCode(), 0);
        QVERIFY(ReadBytes(dir.filePath("out.pdf")).startsWith("%PDF"));

        QProcess bad;
        bad.start(AMBREL_BINARY, {"--print-to", dir.filePath("bad.pdf"), dir.filePath("missing.amb")});
        QVERIFY(bad.waitForFinished(60000));
        QCOMPARE(bad.exitCode(), 1);
        QVERIFY(bad.readAllStandardError().contains("Failed to open document."));
    }

    void seedReplaysTheDiceOfTheCommandLineRoller()
    {
        const QString file = dir.filePath("seeded.amb");
        WriteDocument(file, {NamedSet("Stats", 4), NamedSet("Hit", 1, 20)});
        QString error;
        auto start = ParseStartOptions({"ambrel", "--seed", "4242", file}, error);
        QVERIFY2(start.has_value(), qPrintable(error));
        QCOMPARE(*start->seed, 4242u);
        DieGenerator::Seed(*start->seed);
        std::unique_ptr<CMainFrame> frame = OpenMainWindow(*start);
        frame->GetListView()->RollSelectedSets();

        QProcess cli;
        cli.start(AMBREL_CLI_BINARY, {"roll", file, "--seed", "4242"});
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(frame->GetResultView()->Text(), QString::fromUtf8(cli.readAllStandardOutput()));

        QVERIFY(!ParseStartOptions({"ambrel", "--seed", "-3"}, error));
        QVERIFY(!ParseStartOptions({"ambrel", "--print"}, error));
        QVERIFY(!ParseStartOptions({"ambrel", "a.amb", "b.amb"}, error));
    }

    void helpAndVersionNeedNoDisplay()
    {
        for (const char* option : {"--help", "--version"}) {
            QProcess ambrel;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.remove("DISPLAY");
            environment.remove("QT_QPA_PLATFORM");
            ambrel.setProcessEnvironment(environment);
            ambrel.start(AMBREL_BINARY, {option});
            QVERIFY(ambrel.waitForFinished(30000));
            QCOMPARE(ambrel.exitCode(), 0);
            QVERIFY(!ambrel.readAllStandardOutput().isEmpty());
        }
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
