// Opening and saving documents from the main window: ready documents,
// refused and torn files, shared and linked files, recent files, dropped
// files and names that are not UTF-8.

#include "MainWindowSupport.h"

class DocumentFilesTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }

private slots:
    void initTestCase() { UseTestPaths(); }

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
};

QTEST_MAIN(DocumentFilesTest)
#include "DocumentFilesTest.moc"
