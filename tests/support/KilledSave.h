#pragma once

#include <algorithm>
#include <csignal>
#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "document/DocumentFile.h"

// Saves killed halfway, as kill -9 or a crash leaves them: in a child
// process, which the kernel ends at once, with no chance to tidy up.

// Saves `bytes` to `path` in a child process (made someone else by `become`,
// when given) that is killed once `written` of the new bytes are in the
// file. True when the child died so; a save that does not write in place
// never comes to that point.
inline bool KillSaveAfter(const std::string& path, const std::string& bytes, size_t written,
                          const std::function<bool()>& become = {})
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (become && !become())
            ::_exit(100);
        const auto partThenDie = [written](int fd, const std::string& content) {
            const size_t n = std::min(written, content.size());
            if (n > 0 && ::write(fd, content.data(), n) != static_cast<ssize_t>(n))
                ::_exit(101);
            ::raise(SIGKILL);
            return false;
        };
        DocumentFile::WriteSafely(path, bytes, partThenDie);
        ::_exit(102);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}
