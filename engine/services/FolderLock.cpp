/*
 * Takes an exclusive flock on a file inside the folder and keeps the descriptor open as the sign
 * of ownership. acquire drops a lock it already holds, opens the file, creating the folder and
 * trying once more if that was missing, then asks for the lock without waiting. release closes the
 * descriptor, which ends the lock and leaves the file in place.
 */
#include "engine/services/FolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace vf {

namespace {

int openLockFile(const std::string& path) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

FolderLock::~FolderLock() {
    release();
}

void FolderLock::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

FolderLock::Result FolderLock::acquire(const std::string& directory, int* error) {
    release();
    auto unavailable = [&](int why) {
        if (error) *error = why;
        return Result::Unavailable;
    };
    std::string path = directory;
    if (!path.ends_with('/')) path += '/';
    path += kFileName;
    int fd = openLockFile(path);
    if (fd < 0 && errno == ENOENT) {
        std::error_code ignored;
        std::filesystem::create_directories(directory, ignored);
        fd = openLockFile(path);
    }
    if (fd < 0) return unavailable(errno);
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // Saved first, because close may change errno.
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) return Result::HeldElsewhere;
        return unavailable(why);
    }
    fd_ = fd;
    return Result::Locked;
}

} // namespace vf
