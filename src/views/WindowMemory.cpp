#include "views/WindowMemory.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <QSplitter>

#include "views/SettingsFile.h"

namespace WindowMemory {
namespace {

bool g_enabled = false;

// What a window manager's frame may take around a window: its title bar and borders.
constexpr QSize kFrame(16, 48);

// `size`, within the free area of the screen `window` shows on.
QSize WithinScreen(QSize size, const QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return size;
    const QSize room = (screen->availableGeometry().size() - kFrame).expandedTo(QSize(1, 1));
    return size.boundedTo(room);
}

QSettings Settings()
{
    const QString path = SettingsFile::Path();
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
    if (const QByteArray geometry = settings.value("Window/Geometry").toByteArray(); !geometry.isEmpty()) {
        window.restoreGeometry(geometry);
        window.resize(WithinScreen(window.size(), window));
    }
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

QSize Size(const QString& name, QSize fallback, const QWidget& window)
{
    const QSize size = g_enabled ? Settings().value("Sizes/" + name).toSize() : QSize();
    return WithinScreen(size.isValid() && !size.isEmpty() ? size : fallback, window);
}

void SetSize(const QString& name, QSize size)
{
    if (g_enabled)
        Settings().setValue("Sizes/" + name, size);
}

}  // namespace WindowMemory
