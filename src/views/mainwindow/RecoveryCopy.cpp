#include "views/mainwindow/RecoveryCopy.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "document/AmbrelDoc.h"
#include "document/DocumentFile.h"
#include "document/FilePlace.h"
#include "document/UpdateHints.h"
#include "framework/gui/FileNames.h"

namespace {

// A copy starts with these lines: the format's name, then the document's
// file, percent-encoded so that any name fits on one line; the file bytes
// of the sets follow.
constexpr char kHeading[] = "Ambrel recovery copy 1\n";
constexpr char kCopySuffix[] = ".recovery";
constexpr char kLockSuffix[] = ".lock";
// A copy is written here first.
constexpr char kNewSuffix[] = ".new";
// The heading and the file's name, percent-encoded, come before the bytes
// of a document Ambrel would open: no copy is larger.
constexpr qint64 kMaxCopyBytes = DocumentFile::kMaxDocumentBytes + 64 * 1024;
int g_delay = 2000;

// Its texts, translated.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(RecoveryCopy)
};

QString LockPathOf(const QString& copyPath)
{
    return copyPath.left(copyPath.size() - static_cast<int>(sizeof kCopySuffix - 1)) + kLockSuffix;
}

// Opens `path` and locks it without waiting; -1 when another process holds
// it (or it cannot be opened). The system lets go of the lock when the
// process ends, however it ends.
int LockFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Makes the state folder, for this user alone; 0 or the error number.
int MakeFolder(const QString& folder)
{
    QDir().mkpath(QFileInfo(folder).absolutePath());
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return errno;
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return errno;
    if (!S_ISDIR(st.st_mode))
        return ENOTDIR;
    // An older Ambrel made it readable by all.
    if ((st.st_mode & 077) != 0 && ::chmod(name.constData(), 0700) != 0)
        return errno;
    return ::access(name.constData(), W_OK | X_OK) == 0 ? 0 : errno;
}

// Puts `bytes` in the file at `path` whole or not at all: written beside it,
// flushed to the disk and renamed over it, each step checked. 0 or the
// error number.
int WriteWhole(const QString& path, const std::string& bytes)
{
    const QByteArray name = QFile::encodeName(path);
    const QByteArray temp = name + kNewSuffix;
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return errno;
    bool ok = ::fchmod(fd, 0600) == 0 && DocumentFile::WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.constData(), name.constData()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.constData());
        return error;
    }
    DocumentFile::SyncFolder(QFile::encodeName(QFileInfo(path).absolutePath()).toStdString());
    return 0;
}

void RemoveCopy(const QString& copyPath)
{
    QFile::remove(copyPath);
    QFile::remove(copyPath + kNewSuffix);
}

}  // namespace

RecoveryCopy::RecoveryCopy(CAmbrelDoc& document, std::function<QString()> pathName)
    : m_document(document), m_pathName(std::move(pathName))
{
    static int windows = 0;
    // Time, process and window: no later window takes an earlier one's name.
    const QString id = QString("%1-%2-%3")
                           .arg(QDateTime::currentMSecsSinceEpoch())
                           .arg(QCoreApplication::applicationPid())
                           .arg(++windows);
    m_copyPath = QDir(Folder()).filePath(id + kCopySuffix);
    m_lockPath = QDir(Folder()).filePath(id + kLockSuffix);
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Write(); });
    m_document.AddView(this);
}

RecoveryCopy::~RecoveryCopy()
{
    m_document.RemoveView(this);
    Remove();
    if (m_lockFd >= 0) {
        QFile::remove(m_lockPath);
        ::close(m_lockFd);
    }
}

QString RecoveryCopy::Folder()
{
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    const QString base = QDir::isAbsolutePath(state) ? state : QDir::homePath() + "/.local/state";
    return base + "/ambrel";
}

void RecoveryCopy::SetDelay(int milliseconds) { g_delay = milliseconds; }

void RecoveryCopy::OnUpdate(View*, int hint, const char*)
{
    // A roll's lines change nothing that is kept.
    if (hint == HINT_TRANSCRIPT)
        return;
    ModifiedChanged(m_document.IsModified());
}

void RecoveryCopy::ModifiedChanged(bool modified)
{
    if (modified) {
        m_timer.start(g_delay);
    } else {
        m_timer.stop();
        Remove();
    }
}

void RecoveryCopy::Write()
{
    if (!m_document.IsModified())
        return;
    if (m_lockFd < 0) {
        if (const int error = MakeFolder(Folder()); error != 0)
            return Report(Folder(), error);
        m_lockFd = LockFile(m_lockPath);
        // No copy rather than one a start could take for a crashed window's.
        if (m_lockFd < 0)
            return Report(m_lockPath, errno);
    }
    std::string bytes = kHeading;
    bytes += FileNames::ToBytes(m_pathName()).toPercentEncoding("/").toStdString() + "\n";
    bytes += m_document.Store();
    if (const int error = WriteWhole(m_copyPath, bytes); error != 0)
        return Report(m_copyPath, error);
    if (m_failing && m_onProblem)
        m_onProblem({});
    m_failing = false;
}

void RecoveryCopy::Report(const QString& path, int error)
{
    if (m_failing)
        return;
    m_failing = true;
    if (m_onProblem)
        m_onProblem(Text::tr("Unsaved changes are not being kept in case Ambrel stops: %1: %2")
                        .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(error))));
}

void RecoveryCopy::Remove() { RemoveCopy(m_copyPath); }

RecoveryCopy::Orphan::Orphan(QString copyPath, int lockFd) : m_copyPath(std::move(copyPath)), m_lockFd(lockFd) {}

RecoveryCopy::Orphan::Orphan(Orphan&& other) noexcept
    : m_copyPath(std::move(other.m_copyPath)), m_lockFd(std::exchange(other.m_lockFd, -1)),
      m_originalPath(std::move(other.m_originalPath)), m_bytes(std::move(other.m_bytes))
{
}

RecoveryCopy::Orphan::~Orphan()
{
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

bool RecoveryCopy::Orphan::Read()
{
    QFile file(m_copyPath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxCopyBytes)
        return false;
    QByteArray all;
    try {
        all = file.read(kMaxCopyBytes + 1);  // a copy that grows while it is read stops here
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (all.size() > kMaxCopyBytes)
        return false;
    const qsizetype pathEnd = all.indexOf('\n', static_cast<qsizetype>(sizeof kHeading - 1));
    if (!all.startsWith(kHeading) || pathEnd < 0)
        return false;
    const qsizetype pathStart = static_cast<qsizetype>(sizeof kHeading - 1);
    m_originalPath = FileNames::FromBytes(QByteArray::fromPercentEncoding(all.mid(pathStart, pathEnd - pathStart)));
    m_bytes = all.mid(pathEnd + 1);
    return true;
}

void RecoveryCopy::Orphan::Discard()
{
    RemoveCopy(m_copyPath);
    QFile::remove(LockPathOf(m_copyPath));
}

QString RecoveryCopy::Orphan::KeepAside()
{
    QString aside = m_copyPath + ".unreadable";
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = m_copyPath + QString(".unreadable-%1").arg(n);
    QFile::rename(m_copyPath, aside);
    QFile::remove(m_copyPath + kNewSuffix);
    QFile::remove(LockPathOf(m_copyPath));
    return aside;
}

std::vector<RecoveryCopy::Orphan> RecoveryCopy::FindOrphans()
{
    std::vector<Orphan> orphans;
    QDir folder(Folder());
    // Names begin with the time the window opened: by name is oldest first.
    const QStringList copies = folder.entryList({QString("*") + kCopySuffix}, QDir::Files, QDir::Name);
    for (const QString& name : copies) {
        const QString copyPath = folder.filePath(name);
        const int fd = LockFile(LockPathOf(copyPath));
        if (fd >= 0)
            orphans.emplace_back(copyPath, fd);
    }
    // The lock of a window that ended with nothing unsaved is left over.
    for (const QString& name : folder.entryList({QString("*") + kLockSuffix}, QDir::Files)) {
        const QString lockPath = folder.filePath(name);
        const QString copyPath =
            lockPath.left(lockPath.size() - static_cast<int>(sizeof kLockSuffix - 1)) + kCopySuffix;
        if (QFileInfo::exists(copyPath))
            continue;
        if (const int fd = LockFile(lockPath); fd >= 0) {
            QFile::remove(lockPath);
            ::close(fd);
        }
    }
    return orphans;
}
