#pragma once

#include <QByteArray>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

#include "framework/Document.h"

class CAmbrelDoc;

// A copy of one window's unsaved sets that outlives a crash. While the
// document has unsaved changes, the copy is written a moment after the last
// change, never on every keystroke, into Ambrel's state folder (0700)
// together with the file the sets belong to; it goes once the document is
// saved, discarded or closed. A copy (0600) is written whole beside the last
// one, flushed and renamed over it, so a copy that cannot be written (a full
// disk) leaves the last one as it was. The window holds a lock on its copy
// for as long as it lives, so that a start can tell the copy of a window
// that is gone from one that still runs.
class RecoveryCopy : public View {
public:
    // `pathName` gives the document's file ("" while untitled).
    RecoveryCopy(CAmbrelDoc& document, std::function<QString()> pathName);
    ~RecoveryCopy() override;
    RecoveryCopy(const RecoveryCopy&) = delete;
    RecoveryCopy& operator=(const RecoveryCopy&) = delete;

    void OnUpdate(View* sender, int hint, const char* payload) override;
    // After a save or a discard: no changes left to keep.
    void ModifiedChanged(bool modified);
    // Where the copy is (it may not exist yet).
    QString CopyPath() const { return m_copyPath; }
    // Told, once, why changes are not being kept when a copy first cannot be
    // written, and told "" once one is written again.
    void SetProblemHandler(std::function<void(const QString& problem)> handler) { m_onProblem = std::move(handler); }

    // $XDG_STATE_HOME/ambrel, else ~/.local/state/ambrel.
    static QString Folder();
    // How long after the last change the copy is written (2 s; tests shorten it).
    static void SetDelay(int milliseconds);

    // A copy whose window is gone, locked for the caller until it is taken
    // care of (so two starts cannot both offer it).
    class Orphan {
    public:
        Orphan(QString copyPath, int lockFd);
        Orphan(Orphan&& other) noexcept;
        Orphan& operator=(Orphan&&) = delete;
        ~Orphan();

        // Reads the copy; false when it is not a recovery copy Ambrel can
        // read, and without reading it when it is larger than any could be.
        bool Read();
        QString CopyPath() const { return m_copyPath; }
        // The file the sets belong to, "" for an untitled document.
        QString OriginalPath() const { return m_originalPath; }
        const QByteArray& Bytes() const { return m_bytes; }
        // Deletes the copy (recovered, or not wanted).
        void Discard();
        // Moves a copy that cannot be read out of the way, keeping it;
        // returns where it went.
        QString KeepAside();

    private:
        QString m_copyPath;
        int m_lockFd;
        QString m_originalPath;
        QByteArray m_bytes;
    };
    // The copies whose window no longer runs, oldest first.
    static std::vector<Orphan> FindOrphans();

private:
    void Write();
    void Remove();
    // Says once what keeps changes from being kept; `path` failed with `error`.
    void Report(const QString& path, int error);

    CAmbrelDoc& m_document;
    std::function<QString()> m_pathName;
    QString m_copyPath;
    QString m_lockPath;
    int m_lockFd = -1;
    QTimer m_timer;
    std::function<void(const QString&)> m_onProblem;
    bool m_failing = false;
};
