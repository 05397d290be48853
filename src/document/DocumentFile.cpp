#include "document/DocumentFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "document/AmbrelDoc.h"
#include "document/FileCalls.h"
#include "document/FilePlace.h"
#include "document/SaveJournal.h"
#include "framework/Archive.h"
#include "framework/CodePage.h"
#include "framework/Translatable.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DocumentFile {

namespace {

FileStamp StampFrom(const struct stat& st)
{
    return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), static_cast<int64_t>(st.st_size),
            static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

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

// Reads a whole file; false with errno set on a read error or a file too
// large. It stops at the limit, and a file that grows while it is read
// never takes more memory than the limit.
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
        const int64_t size = static_cast<int64_t>(bytes.size()) + n;
        if (size > kMaxDocumentBytes) {
            errno = EFBIG;
            return false;
        }
        if (static_cast<size_t>(size) > bytes.capacity())
            bytes.reserve(static_cast<size_t>(
                std::min(std::max<int64_t>(size, 2 * static_cast<int64_t>(bytes.capacity())), kMaxDocumentBytes)));
        bytes.append(buffer, static_cast<size_t>(n));
    }
}

// A reason of Ambrel's own, in the user's language and, as the path and the
// system's reasons are, in UTF-8.
std::string Reason(const char* text) { return CodePage::ToUtf8(Translatable::Translated("DocumentFile", text)); }

// How long an open waits for a save of the file that is running.
constexpr int kSaveWaitMs = 2000;

// The file a path names, its links followed; the path itself where it names none.
std::string TargetOf(const std::string& path)
{
    std::string target;
    struct stat st {};
    bool exists = false;
    return ResolveTarget(path, target, st, exists) ? target : path;
}

// Reads the whole file at `path`; `st` is what it was when read.
Outcome ReadFile(const std::string& path, std::string& bytes, struct stat& st)
{
    Fd fd(OpenRegular(path, st));
    if (fd.fd < 0)
        return Failed(Result::OpenFailed);
    // Refused by its size, before a byte is read.
    if (st.st_size > kMaxDocumentBytes)
        return Failed(Result::OpenFailed, EFBIG);
    try {
        if (!ReadAll(fd.fd, st.st_size, bytes))
            return Failed(Result::OpenFailed);
    } catch (const std::bad_alloc&) {
        return Failed(Result::OpenFailed, ENOMEM);
    }
    return {};
}

// Loads a file's bytes into the document.
Outcome Parse(CAmbrelDoc& document, const std::string& bytes, const struct stat& st, FileStamp* stamp)
{
    try {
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

// Takes the file's lock unless the caller holds it.
Outcome LockUnlessHeld(FileLock& own, const std::string& path, const FileLock* held)
{
    if (held)
        return {};
    Outcome locked = own.Acquire(path, false, kSaveWaitMs);
    if (!locked.Ok())
        locked.result = Result::OpenFailed;
    return locked;
}

// What is left of the file's journals once those that need no choice are gone.
Outcome Settled(const std::string& target)
{
    const SaveJournal::Finding found = SaveJournal::Settle(target);
    switch (found.state) {
    case SaveJournal::Finding::State::Clean:
        break;
    case SaveJournal::Finding::State::Torn:
        return {Result::Interrupted, 0, found.journal};
    case SaveJournal::Finding::State::Unreadable:
        return {Result::OpenFailed, found.error, found.journal};
    case SaveJournal::Finding::State::InUse:
        return {Result::OpenFailed, EWOULDBLOCK, {}};
    }
    return {};
}

// Reads a file with journals beside it, under its lock, once they are settled.
Outcome LoadSettled(CAmbrelDoc& document, const std::string& path, FileStamp* stamp, const FileLock* held)
{
    FileLock own;
    if (Outcome locked = LockUnlessHeld(own, path, held); !locked.Ok())
        return locked;
    if (Outcome settled = Settled(TargetOf(path)); !settled.Ok())
        return settled;
    std::string bytes;
    struct stat st {};
    if (Outcome read = ReadFile(path, bytes, st); !read.Ok())
        return read;
    return Parse(document, bytes, st, stamp);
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
    case Result::Interrupted:
        return kInterrupted;
    case Result::Ok:
        break;
    }
    return "";
}

std::string Detail(const Outcome& outcome, const std::string& path)
{
    if (!outcome.journal.empty() && outcome.result != Result::Interrupted)
        return Detail({outcome.result, outcome.error, {}}, outcome.journal) + "\n" +
            Translatable::Filled(
                   Reason(AMBREL_TEXT("DocumentFile", "It may hold the sets of %1 from before an interrupted save.")),
                   {path});
    std::string line;
    switch (outcome.error) {
    case 0:
        line = path;
        break;
    case EINVAL:
        line = path + ": " + Reason(AMBREL_TEXT("DocumentFile", "Not a regular file"));
        break;
    case EWOULDBLOCK:
        line = path + ": " + Reason(AMBREL_TEXT("DocumentFile", "In use by another program; try again"));
        break;
    default:
        line = path + ": " + std::strerror(outcome.error);
        break;
    }
    if (!outcome.journal.empty())
        line += "\n" +
            Translatable::Filled(Reason(AMBREL_TEXT("DocumentFile", "The sets from before that save are kept in %1.")),
                                 {outcome.journal});
    return line;
}

std::optional<FileStamp> StampOf(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return StampFrom(st);
}

Outcome Load(CAmbrelDoc& document, const std::string& path, FileStamp* stamp, const FileLock* held)
{
    const std::string target = TargetOf(path);
    if (SaveJournal::AnyFor(target))
        return LoadSettled(document, path, stamp, held);
    std::string bytes;
    struct stat st {};
    if (Outcome read = ReadFile(path, bytes, st); !read.Ok())
        return read;
    // A save in place that began while the file was read may have torn what was read.
    if (SaveJournal::AnyFor(target))
        return LoadSettled(document, path, stamp, held);
    return Parse(document, bytes, st, stamp);
}

Outcome Restore(const std::string& path, const FileLock* held)
{
    FileLock own;
    if (Outcome locked = LockUnlessHeld(own, path, held); !locked.Ok())
        return locked;
    const std::string target = TargetOf(path);
    // Each round puts back one save's old content; saves killed one over
    // another are put back newest first.
    Outcome settled = Settled(target);
    for (int round = 0; round < 100 && settled.result == Result::Interrupted; ++round) {
        if (!SaveJournal::Restore(target, settled.journal)) {
            settled.error = errno;
            return settled;
        }
        settled = Settled(target);
    }
    return settled;
}

Outcome Save(CAmbrelDoc& document, const std::string& path, FileStamp* stamp)
{
    const Outcome written = WriteSafely(path, document.Store());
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
