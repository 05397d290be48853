#include "document/JournalIndex.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "document/FilePlace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace JournalIndex {

namespace {

std::string KeyOf(const struct stat& st)
{
    return std::to_string(static_cast<unsigned long long>(st.st_dev)) + "-" +
        std::to_string(static_cast<unsigned long long>(st.st_ino));
}

// Makes the folder and those above it that are missing, for this user alone.
bool MakeFolder(const std::string& folder)
{
    for (size_t at = 0; at != std::string::npos;) {
        at = folder.find('/', at + 1);
        if (::mkdir(folder.substr(0, at).c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    struct stat st {};
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

}  // namespace

std::string Folder()
{
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/')
        return std::string(state) + "/ambrel/journals";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return std::string(home) + "/.local/state/ambrel/journals";
    return {};
}

bool Note(int file, const std::string& journal, std::string& key)
{
    struct stat st {};
    char whole[PATH_MAX];
    const std::string folder = Folder();
    if (folder.empty() || ::fstat(file, &st) != 0 || !::realpath(journal.c_str(), whole) || !MakeFolder(folder))
        return false;
    const std::string note = folder + "/" + KeyOf(st);
    // A note left by a save killed before this one names a journal that the
    // open before this save has settled.
    ::unlink(note.c_str());
    if (::symlink(whole, note.c_str()) != 0 || !DocumentFile::SyncFolder(folder))
        return false;
    key = note;
    return true;
}

void Forget(const std::string& key)
{
    if (!key.empty())
        ::unlink(key.c_str());
}

void ForgetJournal(const std::string& target, const std::string& journal)
{
    struct stat st {};
    const std::string folder = Folder();
    if (folder.empty() || ::stat(target.c_str(), &st) != 0)
        return;
    const std::string note = folder + "/" + KeyOf(st);
    char named[PATH_MAX], whole[PATH_MAX];
    const ssize_t length = ::readlink(note.c_str(), named, sizeof named - 1);
    if (length <= 0)
        return;
    named[length] = '\0';
    // The note names the journal by its whole path; `journal` may be relative.
    if (::realpath(journal.c_str(), whole) ? std::string(whole) == named : journal == named)
        ::unlink(note.c_str());
}

std::optional<std::string> Noted(const std::string& target)
{
    struct stat st {};
    const std::string folder = Folder();
    if (folder.empty() || ::stat(target.c_str(), &st) != 0)
        return std::nullopt;
    // Only this user's own index, which no one else may write in, and only
    // a journal this user's save wrote, are believed.
    struct stat fs {};
    if (::lstat(folder.c_str(), &fs) != 0 || !S_ISDIR(fs.st_mode) || fs.st_uid != ::geteuid() ||
        (fs.st_mode & 0022) != 0)
        return std::nullopt;
    const std::string note = folder + "/" + KeyOf(st);
    char journal[PATH_MAX];
    const ssize_t length = ::readlink(note.c_str(), journal, sizeof journal - 1);
    if (length <= 0)
        return std::nullopt;
    journal[length] = '\0';
    struct stat js {};
    if (::lstat(journal, &js) != 0 || !S_ISREG(js.st_mode) || js.st_uid != ::geteuid())
        return std::nullopt;  // gone or not ours: a save's open or its own end removes the note
    return std::string(journal);
}

}  // namespace JournalIndex
