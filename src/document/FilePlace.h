#pragma once

#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

// Where a document file lives, and the files that saves make beside it.
namespace DocumentFile {

// The folder and name of a file, and the names of the files saves make
// beside it: "." + NAME + INFIX + six random letters.
struct Place {
    std::string folder;
    std::string base;
    explicit Place(const std::string& target);
    std::string CopyPrefix(const char* infix) const;
    // Whether `name` is one a save of this file makes with `infix`.
    bool IsCopyName(const std::string& name, const char* infix) const;
    // Whether the whole name goes into its copies' names: a longer one shares
    // them with every other name of the same start.
    bool NameFitsCopies() const;
};

// Whether `name` is one a save of any file makes with `infix`.
bool IsAnyCopyName(const std::string& name, const char* infix);

// Creates a new file next to the target, named after it and `infix`, with
// `mode`; its path in `name`. -1 with errno set on failure.
int CreateCopy(const Place& place, const char* infix, mode_t mode, std::string& name);

// The paths of the regular files in `folder` whose names `take` takes.
std::vector<std::string> FilesIn(const std::string& folder, const std::function<bool(const std::string&)>& take);

// Flushes a folder's entries to the disk; some file systems cannot, and say so with EINVAL.
bool SyncFolder(const std::string& folder);

// The file a save writes: `path` with its links followed. Sets `exists`;
// false with errno set when the path is no place for a document.
bool ResolveTarget(const std::string& path, std::string& target, struct stat& st, bool& exists);

}  // namespace DocumentFile
