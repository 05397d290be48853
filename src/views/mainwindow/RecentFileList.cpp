#include "views/mainwindow/RecentFileList.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "framework/gui/FileNames.h"
#include "views/SettingsFile.h"

namespace {
constexpr char kGroup[] = "Recent File List";
}

RecentFileList::RecentFileList(QString iniPath)
    : m_iniPath(iniPath.isEmpty() ? SettingsFile::Path() : std::move(iniPath))
{
    QSettings settings(m_iniPath, QSettings::IniFormat);
    settings.beginGroup(kGroup);
    for (int i = 1; i <= kSize; ++i) {
        const QString path = settings.value(QString("File%1").arg(i)).toString();
        if (!path.isEmpty() && !m_paths.contains(path))
            m_paths.append(path);
    }
}

void RecentFileList::Add(const QString& path)
{
    const QString absolute = FileNames::Absolute(path);
    m_paths.removeAll(absolute);
    m_paths.prepend(absolute);
    while (m_paths.size() > kSize)
        m_paths.removeLast();
    Save();
}

void RecentFileList::Remove(const QString& path)
{
    if (m_paths.removeAll(path) > 0)
        Save();
}

void RecentFileList::Save() const
{
    QDir().mkpath(QFileInfo(m_iniPath).absolutePath());
    QSettings settings(m_iniPath, QSettings::IniFormat);
    settings.beginGroup(kGroup);
    for (int i = 1; i <= kSize; ++i) {
        const QString key = QString("File%1").arg(i);
        if (i <= m_paths.size())
            settings.setValue(key, m_paths[i - 1]);
        else
            settings.remove(key);
    }
}
