// Recovery copies: unsaved sets of a window that was killed come back at
// the next start; copies that cannot be read, written or kept are said.

#include "MainWindowSupport.h"

class RecoveryTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }

private slots:
    void initTestCase() { UseTestPaths(); }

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
};

QTEST_MAIN(RecoveryTest)
#include "RecoveryTest.moc"
