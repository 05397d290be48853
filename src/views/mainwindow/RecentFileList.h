#pragma once

#include <QString>
#include <QStringList>

// The four most recently used documents, newest first, kept in Ambrel's INI
// file under [Recent File List] as File1 .. File4.
class RecentFileList {
public:
    static constexpr int kSize = 4;

    // Reads the list from `iniPath`; with no path, from Ambrel's settings file.
    explicit RecentFileList(QString iniPath = {});

    const QStringList& Paths() const { return m_paths; }
    // Moves `path` to the top (adding it if new) and writes the list.
    void Add(const QString& path);
    void Remove(const QString& path);

private:
    void Save() const;

    QString m_iniPath;
    QStringList m_paths;
};
