#pragma once

#include <cerrno>

#include <unistd.h>

#include "document/DocumentFile.h"

namespace DocumentFile {

// A failure and the error number the system call behind it left.
inline Outcome Failed(Result result, int error = errno) { return {result, error, {}}; }

// Closes a descriptor when it goes out of scope.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Release()
    {
        const int f = fd;
        fd = -1;
        return f;
    }
};

}  // namespace DocumentFile
