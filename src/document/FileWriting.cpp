// How a save puts new content in a document file without ever losing the
// old, and without changing what other people see of a shared file.

#include <cerrno>
#include <random>
#include <vector>

#include "document/DocumentFile.h"
#include "document/FileCalls.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace DocumentFile {

namespace {

constexpr const char* kSaveInfix = ".ambrel-save-";
constexpr const char* kBackupInfix = ".ambrel-backup-";
constexpr size_t kSuffixLength = 6;
// The longest part of the file's name that goes into a copy's name, so that
// any copy's name fits in 255 bytes.
constexpr size_t kNameInCopy = 200;

// Where a file lives and what it is called.
struct Place {
    std::string folder;
    std::string base;
    explicit Place(const std::string& target)
    {
        const size_t slash = target.rfind('/');
        folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
        base = slash == std::string::npos ? target : target.substr(slash + 1);
    }
    std::string CopyPrefix(const char* infix) const { return "." + base.substr(0, kNameInCopy) + infix; }
};

// Creates a new file next to the target named PREFIX + six random letters.
int CreateCopy(const Place& place, const char* infix, mode_t mode, std::string& name)
{
    thread_local std::mt19937 random(std::random_device{}());
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix;
        for (size_t i = 0; i < kSuffixLength; ++i)
            suffix += kLetters[random() % (sizeof kLetters - 1)];
        name = place.folder + "/" + place.CopyPrefix(infix) + suffix;
        const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Removes the replacements that saves of this file left when they were
// killed. The caller holds the file's lock, so no save of it is running. A
// name as long as the part that goes into a copy's name could share its
// copies with a longer one: its copies are left.
void RemoveStaleReplacements(const Place& place)
{
    if (place.base.size() >= kNameInCopy)
        return;
    const std::string prefix = place.CopyPrefix(kSaveInfix);
    DIR* folder = ::opendir(place.folder.c_str());
    if (!folder)
        return;
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.size() == prefix.size() + kSuffixLength && name.compare(0, prefix.size(), prefix) == 0)
            stale.push_back(place.folder + "/" + name);
    }
    ::closedir(folder);
    for (const std::string& path : stale) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(path.c_str());
    }
}

// Flushes a folder's entries to the disk; some file systems cannot, and say so with EINVAL.
bool SyncFolder(const std::string& folder)
{
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.fd < 0)
        return false;
    return ::fsync(fd.fd) == 0 || errno == EINVAL;
}

// The file a save writes: `path` with its links followed. Sets `exists`.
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

// Whether a new file can be made to look to others as the old one does.
enum class Kept { Yes, No, Failed };

// Gives the new file the old one's owner and group where this user may (root
// always may; anyone else cannot give a file away).
Kept KeepOwner(int fd, const struct stat& old)
{
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return Kept::Failed;
    if (now.st_uid == old.st_uid && now.st_gid == old.st_gid)
        return Kept::Yes;
    // EPERM for a user who may not; EINVAL for an owner a user namespace
    // (a container, Flatpak) cannot map. Writing in place keeps them anyway.
    return ::fchown(fd, old.st_uid, old.st_gid) == 0 ? Kept::Yes : Kept::No;
}

// Copies the old file's extended attributes, its ACLs among them, to the new
// file. One this user may read but not set means a replacement would lose it.
Kept KeepAttributes(const std::string& target, int fd)
{
    ssize_t size = ::listxattr(target.c_str(), nullptr, 0);
    if (size < 0)
        return errno == ENOTSUP ? Kept::Yes : Kept::Failed;
    if (size == 0)
        return Kept::Yes;
    std::vector<char> names(static_cast<size_t>(size));
    size = ::listxattr(target.c_str(), names.data(), names.size());
    if (size < 0)
        return Kept::Failed;  // changed under us; the lock says it should not
    for (size_t at = 0; at < static_cast<size_t>(size);) {
        const char* name = names.data() + at;
        at += std::char_traits<char>::length(name) + 1;
        const ssize_t length = ::getxattr(target.c_str(), name, nullptr, 0);
        if (length < 0)
            return Kept::Failed;
        std::vector<char> value(static_cast<size_t>(length));
        if (::getxattr(target.c_str(), name, value.data(), value.size()) != length)
            return Kept::Failed;
        // One this user may not set, or this file system cannot hold.
        if (::fsetxattr(fd, name, value.data(), value.size(), 0) != 0)
            return Kept::No;
    }
    return Kept::Yes;
}

// Copies all of `from`, read from its start, to `to` at its start, and cuts
// `to` to that length.
bool CopyContent(int from, int to)
{
    if (::lseek(from, 0, SEEK_SET) != 0 || ::lseek(to, 0, SEEK_SET) != 0)
        return false;
    char buffer[65536];
    off_t total = 0;
    for (;;) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return ::ftruncate(to, total) == 0;
        if (!WriteAll(to, std::string(buffer, static_cast<size_t>(n))))
            return false;
        total += n;
    }
}

// Writes over the file itself, which keeps everything others see of it. The
// old content is copied aside first and put back if the write fails.
Outcome WriteInPlace(const std::string& target, const Place& place, const std::string& bytes, const Writer& write)
{
    Fd file(::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.fd < 0)
        return Failed(Result::SaveFailed);
    struct stat st {};
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return Failed(Result::SaveFailed, EINVAL);
    std::string backupName;
    Fd backup(CreateCopy(place, kBackupInfix, 0600, backupName));
    if (backup.fd < 0)
        return Failed(Result::SaveFailed);
    if (!CopyContent(file.fd, backup.fd) || ::fsync(backup.fd) != 0 || !SyncFolder(place.folder)) {
        const int error = errno;
        ::unlink(backupName.c_str());
        return Failed(Result::SaveFailed, error);
    }
    // From here the old content is safe on the disk, whatever happens to the file.
    const bool written = ::lseek(file.fd, 0, SEEK_SET) == 0 && write(file.fd, bytes) &&
        ::ftruncate(file.fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(file.fd) == 0;
    const int error = errno;
    if (!written) {
        // Only a copy whose content is back in the file may go.
        if (CopyContent(backup.fd, file.fd) && ::fsync(file.fd) == 0)
            ::unlink(backupName.c_str());
        return Failed(Result::SaveFailed, error);
    }
    ::unlink(backupName.c_str());
    return {};
}

// Writes a new file next to the target and renames it over the target.
// Sets `inPlace` (and writes nothing) where the new file would not look to
// others as the old one does.
Outcome Replace(const std::string& target, const Place& place, const struct stat* old, const std::string& bytes,
                const Writer& write, bool& inPlace)
{
    const mode_t mode = old ? (old->st_mode & 07777) : 0666;
    // Created exclusively with the final permissions (the umask can only
    // narrow them), so that no one can read the copy who cannot read the file.
    std::string temp;
    Fd fd(CreateCopy(place, kSaveInfix, mode & 0777, temp));
    if (fd.fd < 0)
        return Failed(Result::SaveFailed);
    // Owner before mode (a change of owner may clear the set-id bits), and
    // mode before the attributes (an ACL sets the mode bits it carries).
    Kept kept = Kept::Yes;
    if (old) {
        kept = KeepOwner(fd.fd, *old);
        if (kept == Kept::Yes)
            kept = ::fchmod(fd.fd, mode) == 0 ? KeepAttributes(target, fd.fd) : Kept::Failed;
    }
    bool ok = kept == Kept::Yes && write(fd.fd, bytes) && ::fsync(fd.fd) == 0;
    int error = errno;
    if (ok) {
        ok = ::close(fd.Release()) == 0 && ::rename(temp.c_str(), target.c_str()) == 0;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        inPlace = kept == Kept::No;
        return Failed(Result::SaveFailed, error);
    }
    // Without this a power cut could bring the old file back after the save was reported.
    if (!SyncFolder(place.folder))
        return Failed(Result::SaveFailed);
    return {};
}

}  // namespace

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

Outcome WriteSafely(const std::string& path, const std::string& bytes, const Writer& write)
{
    std::string target;
    struct stat old {};
    bool exists = false;
    if (!ResolveTarget(path, target, old, exists))
        return Failed(Result::SaveFailed);
    if (exists && ((old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0))
        return Failed(Result::SaveFailed, EACCES);

    const Place place(target);
    RemoveStaleReplacements(place);
    if (exists && old.st_nlink > 1)
        return WriteInPlace(target, place, bytes, write);
    bool inPlace = false;
    const Outcome replaced = Replace(target, place, exists ? &old : nullptr, bytes, write, inPlace);
    return inPlace ? WriteInPlace(target, place, bytes, write) : replaced;
}

}  // namespace DocumentFile
