#include "views/mainwindow/RecoveryCopy.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "document/AmbrelDoc.h"
#include "document/UpdateHints.h"

namespace {

// A copy starts with these lines: the format's name, then the document's
// file, percent-encoded so that any name fits on one line; the file bytes
// of the sets follow.
constexpr char kHeading[] = "Ambrel recovery copy 1\n";
constexpr char kCopySuffix[] = ".recovery";
constexpr char kLockSuffix[] = ".lock";
int g_delay = 2000;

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
        QDir().mkpath(Folder());
        m_lockFd = LockFile(m_lockPath);
        if (m_lockFd < 0)
            return;  // no copy rather than one a start could take for a crashed window's
    }
    const std::string bytes = m_document.Store();
    QSaveFile file(m_copyPath);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(kHeading);
    file.write(m_pathName().toUtf8().toPercentEncoding("/") + "\n");
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    file.commit();  // a copy that cannot be written leaves the last one whole
}

void RecoveryCopy::Remove() { QFile::remove(m_copyPath); }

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
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = file.readAll();
    const qsizetype pathEnd = all.indexOf('\n', static_cast<qsizetype>(sizeof kHeading - 1));
    if (!all.startsWith(kHeading) || pathEnd < 0)
        return false;
    const qsizetype pathStart = static_cast<qsizetype>(sizeof kHeading - 1);
    m_originalPath = QString::fromUtf8(QByteArray::fromPercentEncoding(all.mid(pathStart, pathEnd - pathStart)));
    m_bytes = all.mid(pathEnd + 1);
    return true;
}

void RecoveryCopy::Orphan::Discard()
{
    QFile::remove(m_copyPath);
    QFile::remove(LockPathOf(m_copyPath));
}

QString RecoveryCopy::Orphan::KeepAside()
{
    QString aside = m_copyPath + ".unreadable";
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = m_copyPath + QString(".unreadable-%1").arg(n);
    QFile::rename(m_copyPath, aside);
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
