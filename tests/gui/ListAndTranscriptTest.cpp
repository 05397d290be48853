// The roll list and the transcript beside it (views/panes): rolling,
// sorting, deleting, the list's styles and the transcript's lines.

#include "MainWindowSupport.h"

class ListAndTranscriptTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }

private slots:
    void initTestCase() { UseTestPaths(); }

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
};

QTEST_MAIN(ListAndTranscriptTest)
#include "ListAndTranscriptTest.moc"
