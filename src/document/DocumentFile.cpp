#include "document/DocumentFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>
#include <thread>

#include "document/AmbrelDoc.h"
#include "framework/Archive.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DocumentFile {

namespace {

// No document comes near this; a larger "file" is refused rather than read
// into memory whole.
constexpr int64_t kMaxDocumentBytes = int64_t{1} << 30;

Outcome Failed(Result result, int error = errno) { return {result, error}; }

FileStamp StampFrom(const struct stat& st)
{
    return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), static_cast<int64_t>(st.st_size),
            static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

// Closes a descriptor when it goes out of scope.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Release()
    {
        const int f = fd;
        fd = -1;
        return f;
    }
};

// Opens a regular file (or a link to one) for reading without ever blocking
// on a FIFO or touching a device: anything else fails with EINVAL or EISDIR.
int OpenRegular(const std::string& path, struct stat& st)
{
    if (::stat(path.c_str(), &st) != 0)
        return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.fd < 0)
        return -1;
    // The path may have been swapped for something else since the stat.
    if (::fstat(fd.fd, &st) != 0)
        return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    return fd.Release();
}

// Reads a whole file; false with errno set on a read error or a file too large.
bool ReadAll(int fd, int64_t sizeHint, std::string& bytes)
{
    bytes.reserve(static_cast<size_t>(std::clamp<int64_t>(sizeHint, 0, kMaxDocumentBytes)));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (static_cast<int64_t>(bytes.size()) + n > kMaxDocumentBytes) {
            errno = EFBIG;
            return false;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
}

// A name next to `target` that says what it is, short enough for any file name.
std::string TemporaryName(const std::string& folder, const std::string& base)
{
    thread_local std::mt19937 random(std::random_device{}());
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix;
    for (int i = 0; i < 6; ++i)
        suffix += kLetters[random() % (sizeof kLetters - 1)];
    return folder + "/." + base.substr(0, 200) + ".ambrel-save-" + suffix;
}

// Flushes a folder's entries to the disk; some file systems cannot, and say so with EINVAL.
bool SyncFolder(const std::string& folder)
{
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.fd < 0)
        return false;
    return ::fsync(fd.fd) == 0 || errno == EINVAL;
}

// Gives the new file the old one's owner and group. Root must manage it;
// anyone else keeps what the system allows (a user cannot give a file away).
bool CopyOwner(int fd, const struct stat& old)
{
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return false;
    if (now.st_uid == old.st_uid && now.st_gid == old.st_gid)
        return true;
    if (::geteuid() == 0)
        return ::fchown(fd, old.st_uid, old.st_gid) == 0;
    if (now.st_gid != old.st_gid && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0 && errno != EPERM)
        return false;
    return true;
}

// The file a save replaces: `path` with its links followed. Sets `exists`.
bool ResolveTarget(const std::string& path, std::string& target, struct stat& st, bool& exists)
{
    target = path;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat link {};
        if (::lstat(target.c_str(), &link) != 0) {
            if (errno != ENOENT || depth > 0)
                return false;  // a link to nothing is not a place to save
            exists = false;
            return true;
        }
        if (!S_ISLNK(link.st_mode)) {
            st = link;
            exists = true;
            if (!S_ISREG(st.st_mode)) {
                errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
                return false;
            }
            return true;
        }
        std::string to(static_cast<size_t>(link.st_size > 0 ? link.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(target.c_str(), to.data(), to.size());
        if (n < 0)
            return false;
        to.resize(static_cast<size_t>(n));
        if (to.empty() || to[0] != '/') {
            const size_t slash = target.rfind('/');
            to = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + to;
        }
        target = to;
    }
    errno = ELOOP;
    return false;
}

}  // namespace

const char* Message(Result result)
{
    switch (result) {
    case Result::BadFormat:
        return kBadFormat;
    case Result::OpenFailed:
        return kOpenFailed;
    case Result::SaveFailed:
        return kSaveFailed;
    case Result::Ok:
        break;
    }
    return "";
}

std::string Detail(const Outcome& outcome, const std::string& path)
{
    switch (outcome.error) {
    case 0:
        return path;
    case EINVAL:
        return path + ": Not a regular file";
    case EWOULDBLOCK:
        return path + ": In use by another program; try again";
    default:
        return path + ": " + std::strerror(outcome.error);
    }
}

std::optional<FileStamp> StampOf(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return StampFrom(st);
}

Outcome Load(CAmbrelDoc& document, const std::string& path, FileStamp* stamp)
{
    struct stat st {};
    Fd fd(OpenRegular(path, st));
    if (fd.fd < 0)
        return Failed(Result::OpenFailed);
    std::string bytes;
    try {
        if (!ReadAll(fd.fd, st.st_size, bytes))
            return Failed(Result::OpenFailed);
        document.Load(std::as_bytes(std::span(bytes.data(), bytes.size())));
    } catch (const ArchiveException&) {
        return Failed(Result::BadFormat, 0);
    } catch (const std::bad_alloc&) {
        return Failed(Result::OpenFailed, ENOMEM);
    }
    document.SetModifiedFlag(false);
    if (stamp)
        *stamp = StampFrom(st);
    return {};
}

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

Outcome WriteAtomically(const std::string& path, const std::string& bytes, const Writer& write)
{
    std::string target;
    struct stat old {};
    bool exists = false;
    if (!ResolveTarget(path, target, old, exists))
        return Failed(Result::SaveFailed);
    if (exists && ((old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0))
        return Failed(Result::SaveFailed, EACCES);

    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    const mode_t mode = exists ? (old.st_mode & 07777) : 0666;

    // Created exclusively with the final permissions (the umask can only
    // narrow them), so that no one can read the copy who cannot read the file.
    std::string temp;
    int created = -1;
    for (int attempt = 0; attempt < 100 && created < 0; ++attempt) {
        temp = TemporaryName(folder, base);
        created = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 0777);
        if (created < 0 && errno != EEXIST)
            return Failed(Result::SaveFailed);
    }
    if (created < 0)
        return Failed(Result::SaveFailed, EEXIST);
    Fd fd(created);

    // Owner before mode: a change of owner may clear the set-id bits.
    bool ok = write(fd.fd, bytes) && (!exists || (CopyOwner(fd.fd, old) && ::fchmod(fd.fd, mode) == 0)) &&
        ::fsync(fd.fd) == 0;
    int error = errno;
    if (ok) {
        ok = ::close(fd.Release()) == 0 && ::rename(temp.c_str(), target.c_str()) == 0;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return Failed(Result::SaveFailed, error);
    }
    // Without this a power cut could bring the old file back after the save was reported.
    if (!SyncFolder(folder))
        return Failed(Result::SaveFailed);
    return {};
}

Outcome Save(CAmbrelDoc& document, const std::string& path, FileStamp* stamp)
{
    const Outcome written = WriteAtomically(path, document.Store());
    if (!written.Ok())
        return written;
    document.SetModifiedFlag(false);
    if (stamp) {
        if (auto now = StampOf(path))
            *stamp = *now;
    }
    return {};
}

FileLock::~FileLock() { Release(); }

Outcome FileLock::Acquire(const std::string& path, bool createMissing, int waitMs)
{
    Release();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        struct stat st {};
        bool created = false;
        int fd = OpenRegular(path, st);
        if (fd < 0 && errno == ENOENT && createMissing) {
            struct stat link {};
            if (::lstat(path.c_str(), &link) == 0) {
                if (S_ISLNK(link.st_mode))
                    return Failed(Result::SaveFailed, ENOENT);  // a link to nothing is no place to save
                continue;  // someone else made it just now: lock theirs
            }
            fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno == EEXIST)
                continue;  // someone else made it first: lock theirs
            if (fd < 0)
                return Failed(Result::SaveFailed);
            created = true;
        }
        // The lock is taken to save: a path that cannot be saved to says so,
        // and only a document that is not there to change cannot be opened.
        if (fd < 0)
            return Failed(errno == ENOENT ? Result::OpenFailed : Result::SaveFailed);
        Fd guard(fd);
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR)
                return Failed(Result::SaveFailed);
            if (std::chrono::steady_clock::now() >= deadline)
                return Failed(Result::SaveFailed, EWOULDBLOCK);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The holder before us may have replaced the file: then lock the new one.
        struct stat now {};
        if (::fstat(fd, &st) == 0 && ::stat(path.c_str(), &now) == 0 && now.st_dev == st.st_dev &&
            now.st_ino == st.st_ino) {
            m_fd = guard.Release();
            m_created = created;
            m_path = path;
            return {};
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return Failed(Result::SaveFailed, EWOULDBLOCK);
    }
}

void FileLock::Release()
{
    if (m_fd < 0)
        return;
    if (m_created)
        ::unlink(m_path.c_str());
    ::close(m_fd);
    m_fd = -1;
    m_created = false;
}

}  // namespace DocumentFile
