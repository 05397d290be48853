// How a save puts new content in a document file without ever losing the
// old, and without changing what other people see of a shared file.

#include <cerrno>
#include <vector>

#include "document/DocumentFile.h"
#include "document/FileCalls.h"
#include "document/FilePlace.h"
#include "document/SaveJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace DocumentFile {

namespace {

constexpr const char* kSaveInfix = ".ambrel-save-";

// Removes the replacements that saves of this file left when they were
// killed. The caller holds the file's lock, so no save of it is running. A
// name longer than the part that goes into a copy's name could share its
// copies with another: its copies are left.
void RemoveStaleReplacements(const Place& place)
{
    if (!place.NameFitsCopies())
        return;
    for (const std::string& path :
         FilesIn(place.folder, [&](const std::string& name) { return place.IsCopyName(name, kSaveInfix); }))
        ::unlink(path.c_str());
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

// Writes over the file itself, which keeps everything others see of it.
// The old content goes into a journal first, which puts it back if the write
// fails, and which the next open uses if the save is killed halfway.
Outcome WriteInPlace(const std::string& target, const Place& place, const std::string& bytes, const Writer& write)
{
    Fd file(::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.fd < 0)
        return Failed(Result::SaveFailed);
    struct stat st {};
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return Failed(Result::SaveFailed, EINVAL);
    SaveJournal::Journal journal;
    if (!journal.Write(place, file.fd, bytes))
        return Failed(Result::SaveFailed);
    // From here the old content is safe on the disk, whatever happens to the file.
    const bool written = ::lseek(file.fd, 0, SEEK_SET) == 0 && write(file.fd, bytes) &&
        ::ftruncate(file.fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(file.fd) == 0;
    const int error = errno;
    if (!written) {
        // Only a journal whose content is back in the file may go.
        if (journal.RollBack(file.fd))
            journal.Remove();
        return Failed(Result::SaveFailed, error);
    }
    journal.Remove();
    SaveJournal::RemoveAfterSave(target);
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
