#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "framework/Translatable.h"

class CAmbrelDoc;

// Reading and writing document files, with the messages a user sees.
namespace DocumentFile {

enum class Result { Ok, OpenFailed, BadFormat, SaveFailed, Interrupted };

constexpr const char* kBadFormat = AMBREL_TEXT("DocumentFile", "Unexpected file format.");
constexpr const char* kOpenFailed = AMBREL_TEXT("DocumentFile", "Failed to open document.");
constexpr const char* kSaveFailed = AMBREL_TEXT("DocumentFile", "Failed to save document.");
constexpr const char* kInterrupted =
    AMBREL_TEXT("DocumentFile",
                "The last save of this document was interrupted, and the file holds part of "
                "the old sets and part of the new.");

// No document comes near this; a larger "file" is refused rather than read
// into memory whole.
constexpr int64_t kMaxDocumentBytes = int64_t{1} << 30;

// How a load or save ended: the result and, where a system call failed, its
// error number (0 when the bytes were at fault or nothing failed); for an
// interrupted save, or a journal that cannot be read, the journal's path.
struct Outcome {
    Result result = Result::Ok;
    int error = 0;
    std::string journal;
    bool Ok() const { return result == Result::Ok; }
    bool operator==(Result other) const { return result == other; }
};

// The message for a failure; empty for Ok.
const char* Message(Result result);
inline const char* Message(const Outcome& outcome) { return Message(outcome.result); }
// The line shown under the message: the file and, where a system call
// failed, why ("party.amb: No such file or directory"); the journal where
// one is at the heart of it.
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

class FileLock;

// Loads `path` into the document and clears its modified flag. Only regular
// files (or links to them) are read; a file of zero bytes is an empty
// document with the report style, as New makes. Any failure leaves the
// document unchanged. `stamp`, when given, receives the stamp of the file read.
//
// A file with journals beside it (see SaveJournal.h) is read under its lock,
// `held` when the caller holds it, after the journals that need no choice
// are settled; one that a killed save left torn is not read: Interrupted,
// with the journal, which Restore puts back.
Outcome Load(CAmbrelDoc& document, const std::string& path, FileStamp* stamp = nullptr, const FileLock* held = nullptr);

// Puts back the content from before a save that was killed while writing
// over the file at `path`, from the journal it left, and removes the journal.
// Under the file's lock, `held` when the caller holds it.
Outcome Restore(const std::string& path, const FileLock* held = nullptr);

// Writes the document to `path` and clears its modified flag; see
// WriteSafely. `stamp`, when given, receives the stamp of the new file.
Outcome Save(CAmbrelDoc& document, const std::string& path, FileStamp* stamp = nullptr);

// Writes all of `bytes` to an open file; false (with errno set) on any error.
// Tests put a failing writer in its place.
using Writer = std::function<bool(int fd, const std::string& bytes)>;
bool WriteAll(int fd, const std::string& bytes);

// Puts `bytes` in the file at `path` so that a failure at any point leaves
// the old content as it was, and the file as others see it (owner, group,
// links, extended attributes and ACLs) as it was. A link is followed and its
// target written; a missing file is created; anything else that is not a
// regular file, and a file without write permission in its mode bits (for
// root too), is refused. Call it holding the file's FileLock.
//
// Usually the file is replaced: the new content is written next to it under
// a recognisable name (".NAME.ambrel-save-XXXXXX"), created with the old
// file's mode (never wider), given its owner, group and extended attributes,
// flushed to the disk, renamed over the old one, and the folder flushed after
// it. Such copies left by a save that was killed are removed first.
//
// A replacement would change what others see where the file has more than
// one name, or its owner, group or an extended attribute cannot be given to
// a new file by this user. Then the file is written in place: the old
// content goes into a journal beside it first (SaveJournal.h), the new
// content over the file, flushed, and the journal is removed only after; a
// failed write puts the old content back. A journal left by a save killed in
// between is what Load and Restore settle.
Outcome WriteSafely(const std::string& path, const std::string& bytes, const Writer& write = WriteAll);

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
