#include "document/SaveJournal.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <vector>

#include "document/FileCalls.h"
#include "document/JournalIndex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SaveJournal {

namespace {

using DocumentFile::Fd;
using DocumentFile::Place;

constexpr std::array<char, 8> kMagic = {'A', 'M', 'B', 'R', 'J', 'R', 'N', '1'};
// The magic, the inode, the birth time (seconds, nanoseconds, whether it is
// known), when the journal was written, the old and the new content's length
// and checksum, and the length of the file's name.
constexpr size_t kFixedHeader = 8 + 8 + 8 + 4 + 4 + 8 + 8 + 8 + 8 + 8 + 4;
constexpr size_t kMaxName = 255;

// A 64-bit checksum of a stream of bytes, taken eight bytes at a time, that
// a journal or a file cut short or filled with zeros cannot match.
class Checksum {
public:
    void Add(const char* bytes, size_t size)
    {
        m_length += size;
        size_t i = 0;
        for (; i < size && m_pending != 0; ++i)
            AddByte(bytes[i]);
        for (; i + 8 <= size; i += 8) {
            uint64_t word = 0;
            for (unsigned b = 0; b < 8; ++b)
                word |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[i + b])) << (8 * b);
            m_word = word;
            Mix();
        }
        for (; i < size; ++i)
            AddByte(bytes[i]);
    }
    uint64_t Value() const
    {
        Checksum last = *this;
        if (last.m_pending)
            last.Mix();
        uint64_t h = last.m_state ^ (last.m_length * 0x9e3779b97f4a7c15u);
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdu;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53u;
        return h ^ (h >> 33);
    }

private:
    void AddByte(char byte)
    {
        m_word |= static_cast<uint64_t>(static_cast<unsigned char>(byte)) << (8 * m_pending);
        if (++m_pending == 8)
            Mix();
    }
    void Mix()
    {
        m_state = (((m_state << 27) | (m_state >> 37)) ^ m_word) * 0x100000001b3u + 0x9e3779b97f4a7c15u;
        m_word = 0;
        m_pending = 0;
    }
    uint64_t m_state = 0xcbf29ce484222325u;
    uint64_t m_word = 0;
    uint64_t m_length = 0;
    unsigned m_pending = 0;
};

uint64_t ChecksumOf(const std::string& bytes)
{
    Checksum sum;
    sum.Add(bytes.data(), bytes.size());
    return sum.Value();
}

// What tells one file from another that later took its inode number.
struct Identity {
    uint64_t inode = 0;
    bool birthKnown = false;
    int64_t birthSeconds = 0;
    uint32_t birthNanoseconds = 0;
    bool operator==(const Identity& other) const
    {
        // A file system that keeps no birth time leaves the inode alone to tell.
        return inode == other.inode &&
            (!birthKnown || !other.birthKnown ||
             (birthSeconds == other.birthSeconds && birthNanoseconds == other.birthNanoseconds));
    }
};

std::optional<Identity> IdentityOf(int fd)
{
    struct statx st {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &st) != 0)
        return std::nullopt;
    Identity identity;
    identity.inode = st.stx_ino;
    identity.birthKnown = (st.stx_mask & STATX_BTIME) != 0;
    if (identity.birthKnown) {
        identity.birthSeconds = st.stx_btime.tv_sec;
        identity.birthNanoseconds = st.stx_btime.tv_nsec;
    }
    return identity;
}

std::optional<Identity> IdentityOf(const std::string& path)
{
    Fd fd(::open(path.c_str(), O_PATH | O_CLOEXEC));
    if (fd.fd < 0)
        return std::nullopt;
    return IdentityOf(fd.fd);
}

struct Header {
    Identity file;
    std::string name;  // the file's name in its folder
    int64_t writtenNs = 0;
    uint64_t oldLength = 0;
    uint64_t oldChecksum = 0;
    uint64_t newLength = 0;
    uint64_t newChecksum = 0;
    uint64_t Size() const { return kFixedHeader + name.size() + 8; }
};

void Put(std::string& out, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
}

uint64_t Take(const std::string& in, size_t& at, int bytes)
{
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<uint64_t>(static_cast<unsigned char>(in[at++])) << (8 * i);
    return value;
}

std::string Encode(const Header& h)
{
    std::string out(kMagic.begin(), kMagic.end());
    Put(out, h.file.inode, 8);
    Put(out, static_cast<uint64_t>(h.file.birthSeconds), 8);
    Put(out, h.file.birthNanoseconds, 4);
    Put(out, h.file.birthKnown ? 1 : 0, 4);
    Put(out, static_cast<uint64_t>(h.writtenNs), 8);
    Put(out, h.oldLength, 8);
    Put(out, h.oldChecksum, 8);
    Put(out, h.newLength, 8);
    Put(out, h.newChecksum, 8);
    Put(out, h.name.size(), 4);
    out += h.name;
    Put(out, ChecksumOf(out), 8);
    return out;
}

// Reads `size` bytes at `at`; false on an error or a file that ends before.
bool ReadAt(int fd, uint64_t at, size_t size, std::string& out)
{
    out.assign(size, '\0');
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, out.data() + done, size - done, static_cast<off_t>(at + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The file a journal was begun for, read from the start of its header,
// which goes in first: a journal killed before it was whole says whose it is.
std::optional<Identity> ReadIdentity(int fd)
{
    std::string start;
    if (!ReadAt(fd, 0, kMagic.size() + 24, start) || !std::equal(kMagic.begin(), kMagic.end(), start.begin()))
        return std::nullopt;
    size_t at = kMagic.size();
    Identity identity;
    identity.inode = Take(start, at, 8);
    identity.birthSeconds = static_cast<int64_t>(Take(start, at, 8));
    identity.birthNanoseconds = static_cast<uint32_t>(Take(start, at, 4));
    identity.birthKnown = Take(start, at, 4) == 1;
    return identity;
}

// The header of a journal, if it is a whole one.
std::optional<Header> ReadHeader(int fd)
{
    std::string fixed;
    if (!ReadAt(fd, 0, kFixedHeader, fixed) || !std::equal(kMagic.begin(), kMagic.end(), fixed.begin()))
        return std::nullopt;
    size_t at = kMagic.size();
    Header h;
    h.file.inode = Take(fixed, at, 8);
    h.file.birthSeconds = static_cast<int64_t>(Take(fixed, at, 8));
    h.file.birthNanoseconds = static_cast<uint32_t>(Take(fixed, at, 4));
    h.file.birthKnown = Take(fixed, at, 4) == 1;
    h.writtenNs = static_cast<int64_t>(Take(fixed, at, 8));
    h.oldLength = Take(fixed, at, 8);
    h.oldChecksum = Take(fixed, at, 8);
    h.newLength = Take(fixed, at, 8);
    h.newChecksum = Take(fixed, at, 8);
    const uint64_t nameLength = Take(fixed, at, 4);
    std::string rest;
    if (nameLength > kMaxName || !ReadAt(fd, kFixedHeader, nameLength + 8, rest))
        return std::nullopt;
    h.name = rest.substr(0, nameLength);
    size_t sumAt = nameLength;
    if (Take(rest, sumAt, 8) != ChecksumOf(fixed + h.name))
        return std::nullopt;
    return h;
}

// Copies what `from` holds from `fromAt` to its end into `to` at `toAt`,
// cuts `to` there, and sums what it copied.
bool Copy(int from, uint64_t fromAt, int to, uint64_t toAt, Checksum& sum)
{
    char buffer[65536];
    for (uint64_t done = 0;;) {
        const ssize_t n = ::pread(from, buffer, sizeof buffer, static_cast<off_t>(fromAt + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return ::ftruncate(to, static_cast<off_t>(toAt + done)) == 0;
        for (ssize_t put = 0; put < n;) {
            const ssize_t w = ::pwrite(to, buffer + put, static_cast<size_t>(n - put),
                                       static_cast<off_t>(toAt + done + static_cast<uint64_t>(put)));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                if (w == 0)
                    errno = ENOSPC;
                return false;
            }
            put += w;
        }
        sum.Add(buffer, static_cast<size_t>(n));
        done += static_cast<uint64_t>(n);
    }
}

// The checksum of what `fd` holds from `at` to its end.
std::optional<Checksum> SumFrom(int fd, uint64_t at)
{
    Checksum sum;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return sum;
        sum.Add(buffer, static_cast<size_t>(n));
        at += static_cast<uint64_t>(n);
    }
}

uint64_t SizeOf(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
}

// Whether the journal holds all the old content its header promises.
bool IsComplete(int fd, const Header& h)
{
    if (SizeOf(fd) != h.Size() + h.oldLength)
        return false;
    const auto sum = SumFrom(fd, h.Size());
    return sum && sum->Value() == h.oldChecksum;
}

// What a file now holds, against a journal's old and new content.
enum class Holds { Old, New, Neither, Unknown };

Holds WhatFileHolds(const std::string& target, const Header& h)
{
    Fd fd(::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.fd < 0)
        return Holds::Unknown;
    const uint64_t size = SizeOf(fd.fd);
    if (size != h.oldLength && size != h.newLength)
        return Holds::Neither;
    const auto sum = SumFrom(fd.fd, 0);
    if (!sum)
        return Holds::Unknown;
    if (size == h.newLength && sum->Value() == h.newChecksum)
        return Holds::New;
    if (size == h.oldLength && sum->Value() == h.oldChecksum)
        return Holds::Old;
    return Holds::Neither;
}

// A whole journal of the file being settled.
struct Found {
    std::string path;
    Header header;
};

// Opens a journal and shares its lock; -1 with errno set (EWOULDBLOCK while its writer runs).
int OpenJournal(const std::string& path)
{
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    if (fd.fd < 0)
        return -1;
    if (::flock(fd.fd, LOCK_SH | LOCK_NB) != 0)
        return -1;
    return fd.Release();
}

// Removes a journal that has served. Where it cannot be removed (a sticky
// folder keeps another saver's), it is emptied, which no open takes for a
// journal of anything: left whole, it would take a later save's content for
// torn.
void Discard(const std::string& path)
{
    if (::unlink(path.c_str()) == 0 || errno == ENOENT)
        return;
    Fd fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    if (fd.fd >= 0)
        (void)!::ftruncate(fd.fd, 0);
}

// Discards a journal of `target`, and the index's note of it first (the
// note names it by its whole path, which is found while it is there).
void DiscardOf(const std::string& target, const std::string& path)
{
    JournalIndex::ForgetJournal(target, path);
    Discard(path);
}

std::vector<std::string> JournalsIn(const std::string& folder)
{
    return DocumentFile::FilesIn(folder,
                                 [](const std::string& name) { return DocumentFile::IsAnyCopyName(name, kInfix); });
}

// Whether a file of `folder` is the one identified: a journal of a file
// renamed within its folder stays that file's.
bool FolderHolds(const std::string& folder, const Identity& identity)
{
    for (const std::string& path : DocumentFile::FilesIn(folder, [](const std::string&) { return true; }))
        if (const auto other = IdentityOf(path); other && *other == identity)
            return true;
    return false;
}

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The journals that may be `target`'s: those beside it, and the one this
// user's index notes for it where it was saved by a name in another folder.
std::vector<std::string> JournalsOf(const Place& place, const std::string& target)
{
    std::vector<std::string> paths = JournalsIn(place.folder);
    const auto noted = JournalIndex::Noted(target);
    if (!noted)
        return paths;
    struct stat st {};
    if (::stat(noted->c_str(), &st) != 0)
        return paths;
    for (const std::string& path : paths) {
        struct stat beside {};
        if (::stat(path.c_str(), &beside) == 0 && beside.st_dev == st.st_dev && beside.st_ino == st.st_ino)
            return paths;
    }
    paths.push_back(*noted);
    return paths;
}

}  // namespace

Journal::~Journal()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool Journal::Write(const Place& place, int file, const std::string& newContent)
{
    struct stat st {};
    const auto identity = IdentityOf(file);
    if (::fstat(file, &st) != 0 || !identity)
        return false;
    Header h;
    h.file = *identity;
    h.name = place.base.substr(0, kMaxName);
    h.writtenNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    h.newLength = newContent.size();
    h.newChecksum = ChecksumOf(newContent);
    m_fd = DocumentFile::CreateCopy(place, kInfix, 0600, m_path);
    if (m_fd < 0)
        return false;
    // Held until the journal is gone: an open that finds it locked knows its save still runs.
    (void)::flock(m_fd, LOCK_EX);
    // Anyone who may read the file may read its old content, and no one else;
    // anyone who may write the file may empty its journal once it has served.
    // The group may only where the journal could be given the file's group.
    mode_t mode = 0600 | (st.st_mode & 0066);
    if (::fchown(m_fd, static_cast<uid_t>(-1), st.st_gid) != 0)
        mode &= ~mode_t{0060};
    m_contentAt = h.Size();
    // Whose it is goes in first; the lengths and checksums that make it whole, last.
    std::string begun = Encode(h);
    begun.back() = static_cast<char>(begun.back() ^ 1);  // not whole until the last header goes in
    Checksum old;
    bool ok = ::fchmod(m_fd, mode) == 0 &&
        ::pwrite(m_fd, begun.data(), begun.size(), 0) == static_cast<ssize_t>(begun.size()) &&
        Copy(file, 0, m_fd, m_contentAt, old);
    if (ok) {
        h.oldLength = SizeOf(m_fd) - m_contentAt;
        h.oldChecksum = old.Value();
        const std::string header = Encode(h);
        ok = ::pwrite(m_fd, header.data(), header.size(), 0) == static_cast<ssize_t>(header.size()) &&
            ::fsync(m_fd) == 0 && DocumentFile::SyncFolder(place.folder);
    }
    if (ok)
        (void)JournalIndex::Note(file, m_path, m_noted);  // for the file's other names, where it can be
    if (!ok) {
        const int error = errno;
        Remove();
        errno = error;
    }
    return ok;
}

bool Journal::RollBack(int file) const
{
    Checksum unused;
    return Copy(m_fd, m_contentAt, file, 0, unused) && ::fsync(file) == 0;
}

void Journal::Remove()
{
    if (m_fd < 0)
        return;
    ::unlink(m_path.c_str());
    JournalIndex::Forget(m_noted);
    m_noted.clear();
    ::close(m_fd);
    m_fd = -1;
}

bool AnyFor(const std::string& target) { return !JournalsOf(Place(target), target).empty(); }

Finding Settle(const std::string& target)
{
    const Place place(target);
    const auto identity = IdentityOf(target);
    if (!identity)
        return {};
    std::vector<Found> ours;
    for (const std::string& path : JournalsOf(place, target)) {
        const bool namedOurs = place.IsCopyName(NameOf(path), kInfix);
        Fd fd(OpenJournal(path));
        if (fd.fd < 0) {
            if (!namedOurs || errno == ENOENT)
                continue;  // another file's, whose own open deals with it, or gone
            if (errno == EWOULDBLOCK)
                return {Finding::State::InUse, path, EWOULDBLOCK};
            return {Finding::State::Unreadable, path, errno};
        }
        const auto header = ReadHeader(fd.fd);
        if (!header) {
            // Killed before it was whole: the file was never touched.
            if (const auto begunFor = ReadIdentity(fd.fd); namedOurs || (begunFor && *begunFor == *identity))
                DiscardOf(target, path);
            continue;
        }
        if (!(header->file == *identity)) {
            if (namedOurs && !FolderHolds(place.folder, header->file))
                DiscardOf(target, path);  // its file is gone; another took its name
            continue;
        }
        if (!IsComplete(fd.fd, *header)) {
            DiscardOf(target, path);  // the save was killed before it touched the file
            continue;
        }
        ours.push_back({path, *header});
    }
    std::sort(ours.begin(), ours.end(),
              [](const Found& a, const Found& b) { return a.header.writtenNs > b.header.writtenNs; });
    for (size_t i = 0; i < ours.size(); ++i) {
        switch (WhatFileHolds(target, ours[i].header)) {
        case Holds::New:
            // That save finished: every older journal is older than its content too.
            for (size_t j = i; j < ours.size(); ++j)
                DiscardOf(target, ours[j].path);
            return {};
        case Holds::Old:
            DiscardOf(target, ours[i].path);  // that save never began to write
            break;
        case Holds::Neither:
            return {Finding::State::Torn, ours[i].path, 0};
        case Holds::Unknown:
            return {Finding::State::Unreadable, target, errno};
        }
    }
    return {};
}

bool Restore(const std::string& target, const std::string& journal)
{
    Fd fd(OpenJournal(journal));
    if (fd.fd < 0)
        return false;
    const auto header = ReadHeader(fd.fd);
    const auto identity = IdentityOf(target);
    if (!header || !identity || !(header->file == *identity) || !IsComplete(fd.fd, *header)) {
        errno = EINVAL;
        return false;
    }
    Fd file(::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    Checksum unused;
    if (file.fd < 0 || !Copy(fd.fd, header->Size(), file.fd, 0, unused) || ::fsync(file.fd) != 0)
        return false;
    DiscardOf(target, journal);
    DocumentFile::SyncFolder(Place(target).folder);
    return true;
}

void RemoveAfterSave(const std::string& target)
{
    const Place place(target);
    const auto identity = IdentityOf(target);
    for (const std::string& path : JournalsOf(place, target)) {
        Fd fd(OpenJournal(path));
        if (fd.fd < 0)
            continue;
        const auto header = ReadHeader(fd.fd);
        if (header ? identity && header->file == *identity : place.IsCopyName(NameOf(path), kInfix))
            DiscardOf(target, path);
    }
}

}  // namespace SaveJournal
