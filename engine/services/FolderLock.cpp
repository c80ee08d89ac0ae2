#include "engine/services/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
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

// What is at the path when it is not a lock file this game could have made, else null.
const char* foreignKind(const struct stat& info) {
    if (S_ISREG(info.st_mode)) return nullptr;
    if (S_ISDIR(info.st_mode)) return "a folder";
    if (S_ISLNK(info.st_mode)) return "a symbolic link";
    if (S_ISFIFO(info.st_mode)) return "a named pipe";
    if (S_ISSOCK(info.st_mode)) return "a socket";
    return "a device";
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
    problem_.clear();
    std::string path = directory;
    if (!path.ends_with('/')) path += '/';
    path += kFileName;
    auto fail = [&](Result result, int why, const std::string& what) {
        if (error) *error = why;
        problem_ = path + " " + what;
        return result;
    };
    int fd = openLockFile(path);
    if (fd < 0 && errno == ENOENT) {
        std::error_code ignored;
        std::filesystem::create_directories(directory, ignored);
        fd = openLockFile(path);
    }
    if (fd < 0) {
        const int why = errno;
        // Nothing in the way: the folder takes no new file, so nothing can be saved in it.
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0)
            return fail(Result::Unavailable, why, std::string("cannot be made: ") + std::strerror(why));
        // Something is there that no game of ours could have locked; moving it would race a
        // second game doing the same, so the player is asked to remove it.
        if (const char* kind = foreignKind(info))
            return fail(Result::Refused, why, std::string("is ") + kind + ", not a lock file (remove it)");
        return fail(Result::Refused, why, std::string("cannot be opened: ") + std::strerror(why));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int why = errno;
        ::close(fd);
        return fail(Result::Refused, why, std::string("cannot be read: ") + std::strerror(why));
    }
    if (const char* kind = foreignKind(info)) {
        ::close(fd);
        return fail(Result::Refused, EINVAL, std::string("is ") + kind + ", not a lock file (remove it)");
    }
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) return Result::HeldElsewhere;
        return fail(Result::Refused, why, std::string("cannot be locked: ") + std::strerror(why));
    }
    fd_ = fd;
    return Result::Locked;
}

} // namespace vf
