#pragma once

// What the tests of the main window, its list, its files and its recovery
// copies share: the list's and document's names, a file's bytes and mode, the
// transcript a roll should write, and a few ways to fill or click the list.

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
inline QString ExpectedTranscript(const std::vector<CAmbrelSet>& sets, uint32_t seed)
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

inline QStringList Names(CMainFrame& frame)
{
    QStringList names;
    RollListModel* model = frame.GetListView()->Model();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->TextAt(row, RollListModel::COL_NAME);
    return names;
}
inline QStringList DocumentNames(CMainFrame& frame)
{
    QStringList names;
    for (int i = 0; i < frame.GetDocument().Sets().GetCount(); ++i)
        names << QString::fromStdString(frame.GetDocument().Sets()[i].m_strName);
    return names;
}
inline QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
inline mode_t ModeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}
// Empties the state folder but for one recovery copy of `bytes`; its path.
inline QString WriteOnlyCopy(const QByteArray& bytes)
{
    QDir(RecoveryCopy::Folder()).removeRecursively();
    QDir().mkpath(RecoveryCopy::Folder());
    const QString copy = QDir(RecoveryCopy::Folder()).filePath("1-2-3.recovery");
    QFile file(copy);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return copy;
}
inline void AddLongSets(CMainFrame& frame, int count)
{
    for (int i = 0; i < count; ++i) {
        CAmbrelSet set = NamedSet("x");
        set.m_strName = std::string(1000, static_cast<char>('a' + i % 26));
        frame.GetDocument().AddSet(set);
    }
}
inline void DoubleClickEmptySpace(CMainFrame& frame)
{
    QWidget* viewport = frame.GetListView()->CurrentView()->viewport();
    const QPoint empty(viewport->width() / 2, viewport->height() - 5);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, empty);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, empty);
}
