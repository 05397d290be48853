#pragma once

#include <functional>
#include <vector>

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// Users other than the one running the tests, for files that others share.
// Only root can become them: tests that need them skip otherwise.
namespace OtherUsers {

constexpr uid_t kOwner = 4242;  // owns the shared files
constexpr uid_t kMember = 4343;  // saves them, as a member of their group
constexpr gid_t kShared = 4321;  // the group they share

inline bool CanBecomeOthers() { return ::geteuid() == 0; }

// Turns this process into `uid`, a member of `groups` only (the first its
// primary group); false when it cannot.
inline bool Become(uid_t uid, const std::vector<gid_t>& groups)
{
    return !groups.empty() && ::setgroups(groups.size(), groups.data()) == 0 && ::setgid(groups.front()) == 0 &&
        ::setuid(uid) == 0;
}

// Runs `body` in a child process; its exit status is what `body` returns
// (200 when the child did not exit). `become`, when given, makes the child
// someone else first (100 when it cannot).
inline int InChild(const std::function<int()>& body, const std::function<bool()>& become = {})
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (become && !become())
            ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

// As InChild, run as kMember, a member of kShared.
inline int AsMember(const std::function<int()>& body)
{
    return InChild(body, [] { return Become(kMember, {kShared}); });
}

}  // namespace OtherUsers
