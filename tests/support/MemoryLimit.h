#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Running code with little memory to spare. The sanitizers reserve far more
// address space than any such limit, so tests that use this skip under them.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define AMBREL_MEMORY_LIMITS_WORK 0
#else
#define AMBREL_MEMORY_LIMITS_WORK 1
#endif

// The address space this process has mapped, from the kernel's account.
inline rlim_t MappedBytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0)
            return static_cast<rlim_t>(std::stoull(line.substr(7))) * 1024;
    return 0;
}

// Runs `body` in a child process that may map only `spareBytes` more than
// it has at the start; returns the child's exit code, or 128 + the signal
// that ended it.
inline int RunWithSpareMemory(rlim_t spareBytes, const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        const rlimit limit{MappedBytes() + spareBytes, RLIM_INFINITY};
        ::setrlimit(RLIMIT_AS, &limit);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
