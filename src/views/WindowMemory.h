#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

class QHeaderView;
class QMainWindow;
class QSplitter;
class QWidget;

// What Ambrel's windows remember from one start to the next, in Ambrel's
// settings file: the main window's place, size and maximised state, its
// splitter and the list's column widths, the folder of the last file chosen
// and the Odds window's size. The document's own display style stays in the
// document. Nothing is read until the program turns it on at start (tests
// build windows of their own, which find things as they left them).
namespace WindowMemory {

void SetEnabled(bool enabled);
bool Enabled();

// Saves, and restores when there is anything saved, the main window's
// layout; restoring keeps the window on a screen that is there now.
void SaveMainWindow(const QMainWindow& window, const QSplitter& splitter, const QHeaderView& columns);
void RestoreMainWindow(QMainWindow& window, QSplitter& splitter, QHeaderView& columns);

// The folder of the last file opened or saved through a file dialog.
QString LastFolder();
void SetLastFolderOf(const QString& file);

// A window's size by name ("odds"), `fallback` when there is none; never
// larger than the free area of the screen `window` will show on, less room
// for its frame, whatever the settings file says.
QSize Size(const QString& name, QSize fallback, const QWidget& window);
void SetSize(const QString& name, QSize size);

}  // namespace WindowMemory
