#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

class CAmbrelDoc;

// Reading and writing document files, with the messages a user sees.
namespace DocumentFile {

enum class Result { Ok, OpenFailed, BadFormat, SaveFailed };

constexpr const char* kBadFormat = "Unexpected file format.";
constexpr const char* kOpenFailed = "Failed to open document.";
constexpr const char* kSaveFailed = "Failed to save document.";

// How a load or save ended: the result and, where a system call failed, its
// error number (0 when the bytes were at fault or nothing failed).
struct Outcome {
    Result result = Result::Ok;
    int error = 0;
    bool Ok() const { return result == Result::Ok; }
    bool operator==(Result other) const { return result == other; }
};

// The message for a failure; empty for Ok.
const char* Message(Result result);
inline const char* Message(const Outcome& outcome) { return Message(outcome.result); }
// The line shown under the message: the file and, where a system call
// failed, why ("party.amb: No such file or directory").
std::string Detail(const Outcome& outcome, const std::string& path);

// What identifies one version of a file: a save replaces the file (a new
// inode), and a writer in place changes its size or time.
struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at `path`, links followed; none when nothing is there.
std::optional<FileStamp> StampOf(const std::string& path);

// Loads `path` into the document and clears its modified flag. Only regular
// files (or links to them) are read; a file of zero bytes is an empty
// document with the report style, as New makes. Any failure leaves the
// document unchanged. `stamp`, when given, receives the stamp of the file read.
Outcome Load(CAmbrelDoc& document, const std::string& path, FileStamp* stamp = nullptr);

// Writes the document to `path` and clears its modified flag; see
// WriteAtomically. `stamp`, when given, receives the stamp of the new file.
Outcome Save(CAmbrelDoc& document, const std::string& path, FileStamp* stamp = nullptr);

// Writes all of `bytes` to an open file; false (with errno set) on any error.
// Tests put a failing writer in its place.
using Writer = std::function<bool(int fd, const std::string& bytes)>;
bool WriteAll(int fd, const std::string& bytes);

// Replaces the file at `path` with `bytes` so that a failure at any point
// leaves the old file as it was. A link is followed and its target replaced;
// a missing file is created; anything else that is not a regular file, and a
// file without write permission in its mode bits (for root too), is refused.
// The new file is written next to the old one under a recognisable name
// (".NAME.ambrel-save-XXXXXX"), created with the old file's mode (never
// wider), given its owner and group where the process may, flushed to the
// disk, renamed over the old one, and the folder flushed after it.
Outcome WriteAtomically(const std::string& path, const std::string& bytes, const Writer& write = WriteAll);

// An exclusive lock on the document file at `path`, held from reading it to
// saving it, so that two programs changing one file never lose either's
// change. Every Ambrel program that rewrites a file takes it.
class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Waits up to `waitMs` for the lock (then fails with EWOULDBLOCK). A
    // missing file is created empty (which reads as an empty document) when
    // `createMissing` is set, and removed again by Release unless it was
    // kept. Anything that is not a regular file or a link to one is refused
    // as a place to save; a missing file, without createMissing, as a
    // document that cannot be opened.
    Outcome Acquire(const std::string& path, bool createMissing, int waitMs = 10000);
    // A file this lock created stays once it has been saved.
    void KeepCreatedFile() { m_created = false; }
    void Release();

private:
    int m_fd = -1;
    bool m_created = false;
    std::string m_path;
};

}  // namespace DocumentFile
