#include "document/FilePlace.h"

#include <cerrno>
#include <random>

#include "document/FileCalls.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace DocumentFile {

namespace {

constexpr size_t kSuffixLength = 6;
// The longest part of the file's name that goes into a copy's name, so that
// any copy's name fits in 255 bytes.
constexpr size_t kNameInCopy = 200;

}  // namespace

Place::Place(const std::string& target)
{
    const size_t slash = target.rfind('/');
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    base = slash == std::string::npos ? target : target.substr(slash + 1);
}

std::string Place::CopyPrefix(const char* infix) const { return "." + base.substr(0, kNameInCopy) + infix; }

bool Place::IsCopyName(const std::string& name, const char* infix) const
{
    const std::string prefix = CopyPrefix(infix);
    return name.size() == prefix.size() + kSuffixLength && name.compare(0, prefix.size(), prefix) == 0;
}

bool Place::NameFitsCopies() const { return base.size() < kNameInCopy; }

bool IsAnyCopyName(const std::string& name, const char* infix)
{
    const std::string_view mark(infix);
    return name.size() > 1 + mark.size() + kSuffixLength && name[0] == '.' &&
        name.compare(name.size() - kSuffixLength - mark.size(), mark.size(), mark) == 0;
}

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

std::vector<std::string> FilesIn(const std::string& folder, const std::function<bool(const std::string&)>& take)
{
    std::vector<std::string> found;
    DIR* entries = ::opendir(folder.c_str());
    if (!entries)
        return found;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string name = entry->d_name;
        if (take(name))
            found.push_back(folder + "/" + name);
    }
    ::closedir(entries);
    std::erase_if(found, [](const std::string& path) {
        struct stat st {};
        return ::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode);
    });
    return found;
}

bool SyncFolder(const std::string& folder)
{
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.fd < 0)
        return false;
    return ::fsync(fd.fd) == 0 || errno == EINVAL;
}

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

}  // namespace DocumentFile
