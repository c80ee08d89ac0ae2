#include "game/harness/StandardOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

StandardOutput::StandardOutput() {
    struct stat info{};
    if (::fstat(STDOUT_FILENO, &info) != 0 || !S_ISREG(info.st_mode)) return;
    // Appending writes at the end whatever the offset says.
    const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
    const off_t at = flags != -1 && (flags & O_APPEND) ? info.st_size : ::lseek(STDOUT_FILENO, 0, SEEK_CUR);
    if (at >= 0) fileStart_ = at;
}

bool StandardOutput::finish(bool sayWhy) {
    // The C stream first: the C++ one, kept in step with it, would flush it and lose the reason.
    const bool flushed = std::fflush(stdout) == 0;
    const int error = flushed ? 0 : errno;
    std::cout.flush();
    if (flushed && std::cout && !std::ferror(stdout)) return true;
    if (fileStart_) {
        struct stat info{};
        if (::fstat(STDOUT_FILENO, &info) == 0 && info.st_size > *fileStart_)
            (void)!::ftruncate(STDOUT_FILENO, *fileStart_);
    }
    if (!sayWhy) return false;
    if (error) std::fprintf(stderr, "vantaflux: cannot write to standard output: %s\n", std::strerror(error));
    else std::fprintf(stderr, "vantaflux: cannot write to standard output\n");
    return false;
}
