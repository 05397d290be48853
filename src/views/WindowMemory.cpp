#include "views/WindowMemory.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMainWindow>
#include <QSettings>
#include <QSplitter>

#include "views/mainwindow/RecentFileList.h"

namespace WindowMemory {
namespace {

bool g_enabled = false;

QSettings Settings()
{
    const QString path = RecentFileList::DefaultIniPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    return QSettings(path, QSettings::IniFormat);
}

}  // namespace

void SetEnabled(bool enabled) { g_enabled = enabled; }
bool Enabled() { return g_enabled; }

void SaveMainWindow(const QMainWindow& window, const QSplitter& splitter, const QHeaderView& columns)
{
    if (!g_enabled)
        return;
    QSettings settings = Settings();
    settings.setValue("Window/Geometry", window.saveGeometry());
    settings.setValue("Window/Splitter", splitter.saveState());
    settings.setValue("Window/Columns", columns.saveState());
}

void RestoreMainWindow(QMainWindow& window, QSplitter& splitter, QHeaderView& columns)
{
    if (!g_enabled)
        return;
    QSettings settings = Settings();
    // Qt puts a window saved on a screen that is gone back on one that is here.
    if (const QByteArray geometry = settings.value("Window/Geometry").toByteArray(); !geometry.isEmpty())
        window.restoreGeometry(geometry);
    if (const QByteArray state = settings.value("Window/Splitter").toByteArray(); !state.isEmpty())
        splitter.restoreState(state);
    if (const QByteArray state = settings.value("Window/Columns").toByteArray(); !state.isEmpty())
        columns.restoreState(state);
}

QString LastFolder()
{
    if (!g_enabled)
        return {};
    const QString folder = Settings().value("Files/LastFolder").toString();
    return QFileInfo(folder).isDir() ? folder : QString();
}

void SetLastFolderOf(const QString& file)
{
    if (g_enabled && !file.isEmpty())
        Settings().setValue("Files/LastFolder", QFileInfo(file).absolutePath());
}

QSize Size(const QString& name, QSize fallback)
{
    if (!g_enabled)
        return fallback;
    const QSize size = Settings().value("Sizes/" + name).toSize();
    return size.isValid() && !size.isEmpty() ? size : fallback;
}

void SetSize(const QString& name, QSize size)
{
    if (g_enabled)
        Settings().setValue("Sizes/" + name, size);
}

}  // namespace WindowMemory
