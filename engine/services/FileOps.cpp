/*
 * Reads and writes whole files on POSIX calls, with every failure handed back as an errno value
 * and 0 for success. Reading goes through openRegularFile, which checks the path, opens it and
 * checks the descriptor again before readRegularFile copies the bytes out in bounded steps.
 * writeWholeFile borrows the shared PosixFileOps for its writing, flushing, closing and renaming,
 * in that order, so the new name appears only over finished data. FaultyFileOps wraps another
 * FileOps and counts the calls passing through it, replacing chosen ones with an error.
 */
#include "engine/services/FileOps.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vf {

namespace {

// 0 means the file may be read. It takes a filled stat, so the same rule serves the check by path
// and the check by descriptor.
int refusalOf(const struct stat& info) {
    if (S_ISREG(info.st_mode)) return 0;
    return S_ISDIR(info.st_mode) ? EISDIR : kNotRegularFile;
}

} // namespace

int openRegularFile(const std::string& path, size_t limit, int& fd, size_t* size) {
    // Set first, so that every early return leaves the caller with no descriptor to close.
    fd = -1;
    // Look before opening: opening a FIFO waits for a writer, and a device may act on open.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return errno;
    if (int refusal = refusalOf(info)) return refusal;
    // A file of exactly `limit` bytes passes. The size is compared unsigned, at the widest type,
    // so a large one is not cut down first.
    if (static_cast<uintmax_t>(info.st_size) > limit) return kFileTooLarge;

    // The path may have been swapped since: open without waiting and look again.
    int opened;
    do {
        opened = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    } while (opened < 0 && errno == EINTR);
    if (opened < 0) return errno;
    // fstat asks about the file actually opened, whatever the path names by now.
    int error = ::fstat(opened, &info) == 0 ? refusalOf(info) : errno;
    if (!error && static_cast<uintmax_t>(info.st_size) > limit) error = kFileTooLarge;
    if (error) {
        ::close(opened);
        return error;
    }
    fd = opened;
    if (size) *size = static_cast<size_t>(info.st_size);
    return 0;
}

int readRegularFile(const std::string& path, size_t limit, std::string& contents) {
    contents.clear();
    int fd = -1;
    size_t size = 0;
    if (int error = openRegularFile(path, limit, fd, &size)) return error;
    std::string text;
    // The size has passed the limit check, so this reserves at most `limit` bytes. It is only a
    // hint: the loop reads to the end of the file whatever the size was.
    text.reserve(size);
    char buffer[16384];
    int error = 0;
    for (;;) {
        // One byte past the limit tells a file that grew from one that fits exactly.
        const size_t room = limit - text.size() + 1;
        // With a limit of 10 and 10 bytes held, room is 1: a read of 0 ends the loop with a file
        // that fits, a read of 1 makes 11 and is refused.
        ssize_t count = ::read(fd, buffer, room < sizeof buffer ? room : sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        if (count == 0) break;
        text.append(buffer, static_cast<size_t>(count));
        if (text.size() > limit) {
            error = kFileTooLarge;
            break;
        }
    }
    // Handed over only after a complete read, so a failure halfway leaves `contents` empty as
    // cleared above.
    if (!error) contents = std::move(text);
    ::close(fd);
    return error;
}

int writeWholeFile(const std::string& path, std::string_view data) {
    PosixFileOps& ops = PosixFileOps::instance();
    // A device or a FIFO (/dev/stdout, a pipe) is written as it stands: a rename would replace it.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        if (S_ISDIR(info.st_mode)) return EISDIR;
        int fd = -1;
        if (int error = ops.openForWrite(path, fd)) return error;
        const int error = ops.write(fd, data.data(), data.size());
        // Closed even after a failed write, or the descriptor would leak; the write's error, being
        // the earlier one, is the one reported.
        const int closed = ops.close(fd);
        return error ? error : closed;
    }
    // A file is written whole beside itself, then renamed over the old one: a failure leaves
    // the old file or none, never a part. A link at the path is kept, its file replaced.
    std::string target = path;
    // realpath fails for a path that does not exist yet, and the target then stays the path as
    // given.
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        target = real;
        std::free(real);
    }
    // Being in the target's own directory keeps the rename within one file system. mkostemp
    // overwrites the X's in place, so `temp` then holds the real name.
    std::string temp = target + ".partial-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    // mkostemp creates the file for its owner alone; fchmod gives it the usual mode, unaffected by
    // the umask.
    int error = ::fchmod(fd, 0644) == 0 ? 0 : errno;
    if (!error) error = ops.write(fd, data.data(), data.size());
    // Flushed before the rename, so that a crash cannot leave the final name on data that never
    // reached the disk.
    if (!error) error = ops.fsync(fd);
    const int closed = ops.close(fd);
    if (!error) error = closed;
    if (!error) error = ops.rename(temp, target);
    if (error) ::unlink(temp.c_str());
    return error;
}

std::string fileErrorText(int error) {
    if (error == kNotRegularFile) return "not a regular file";
    if (error == kFileTooLarge) return "larger than the limit";
    return std::strerror(error);
}

PosixFileOps& PosixFileOps::instance() {
    static PosixFileOps ops;
    return ops;
}

int PosixFileOps::openForWrite(const std::string& path, int& fd) {
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd < 0 ? errno : 0;
}

// Of 10 bytes, a write that takes 4 moves the pointer by 4 and leaves 6 for the next round. An
// empty write returns 0 without a system call.
int PosixFileOps::write(int fd, const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // No progress and no errno: without this the loop could spin forever.
        if (written == 0) return EIO;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return 0;
}

int PosixFileOps::fsync(int fd) {
    return ::fsync(fd) == 0 ? 0 : errno;
}

int PosixFileOps::close(int fd) {
    // The descriptor is released even when close reports an error; never retry it.
    return ::close(fd) == 0 ? 0 : errno;
}

int PosixFileOps::rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Syncing a directory makes its entries durable, such as a name just changed by rename; syncing
// the file alone does not promise that.
int PosixFileOps::fsyncDirectory(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int result = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return result;
}

int PosixFileOps::readFile(const std::string& path, std::string& contents, size_t limit) {
    return readRegularFile(path, limit, contents);
}

int PosixFileOps::unlink(const std::string& path) {
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

int PosixFileOps::mkdir(const std::string& path) {
    return ::mkdir(path.c_str(), 0755) == 0 ? 0 : errno;
}

int PosixFileOps::probe(const std::string& path, PathKind& kind) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        kind = PathKind::Missing;
        // ENOTDIR comes when a parent in the path is a file, so nothing can exist there either.
        // Other errors, such as a denied search, are returned, with `kind` still Missing.
        return errno == ENOENT || errno == ENOTDIR ? 0 : errno;
    }
    kind = S_ISREG(info.st_mode)   ? PathKind::File
           : S_ISDIR(info.st_mode) ? PathKind::Directory
                                   : PathKind::Other;
    return 0;
}

int FileOps::resolveLink(const std::string& path, std::string& target) {
    target = path;
    struct stat info {};
    // A missing path or a plain file is its own target, which counts as success.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return 0;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return errno;
    // Only a file is written through; a link to anything else is the reader's to refuse.
    if (::stat(resolved, &info) == 0 && S_ISREG(info.st_mode)) target = resolved;
    std::free(resolved);
    return 0;
}

FaultyFileOps::FaultyFileOps(int failAt, int error, bool sticky, FileOps* inner)
    : inner_(inner ? inner : &PosixFileOps::instance()), failAt_(failAt), error_(error),
      sticky_(sticky) {}

// Counting restarts here, so `failAt` is relative to this call: 1 fails the very next operation.
void FaultyFileOps::arm(int failAt, int error, bool sticky) {
    failAt_ = failAt;
    error_ = error;
    sticky_ = sticky;
    resetCount();
}

// Every wrapped operation calls this exactly once. With failAt 3, calls 1 and 2 pass and 3 fails;
// call 4 passes again unless sticky.
bool FaultyFileOps::failNow() {
    ++operations_;
    bool fail = failAt_ > 0 && (operations_ == failAt_ || (sticky_ && operations_ > failAt_));
    if (fail) ++failures_;
    return fail;
}

int FaultyFileOps::openForWrite(const std::string& path, int& fd) {
    if (failNow()) {
        fd = -1;
        return error_;
    }
    return inner_->openForWrite(path, fd);
}

int FaultyFileOps::write(int fd, const void* data, size_t size) {
    if (failNow()) {
        // The result is ignored, since the chosen error is returned anyway. Of 5 bytes, 2 reach
        // the file.
        inner_->write(fd, data, size / 2);
        return error_;
    }
    return inner_->write(fd, data, size);
}

int FaultyFileOps::fsync(int fd) {
    return failNow() ? error_ : inner_->fsync(fd);
}

int FaultyFileOps::close(int fd) {
    // A failed close still releases the descriptor, as on Linux.
    if (failNow()) {
        inner_->close(fd);
        return error_;
    }
    return inner_->close(fd);
}

int FaultyFileOps::rename(const std::string& from, const std::string& to) {
    // The inner rename is not called on a failure, so both names stay as they were.
    return failNow() ? error_ : inner_->rename(from, to);
}

int FaultyFileOps::fsyncDirectory(const std::string& path) {
    return failNow() ? error_ : inner_->fsyncDirectory(path);
}

int FaultyFileOps::readFile(const std::string& path, std::string& contents, size_t limit) {
    if (failNow()) {
        contents.clear();
        return error_;
    }
    return inner_->readFile(path, contents, limit);
}

int FaultyFileOps::unlink(const std::string& path) {
    return failNow() ? error_ : inner_->unlink(path);
}

int FaultyFileOps::mkdir(const std::string& path) {
    return failNow() ? error_ : inner_->mkdir(path);
}

int FaultyFileOps::probe(const std::string& path, PathKind& kind) {
    if (failNow()) {
        kind = PathKind::Missing;
        return error_;
    }
    return inner_->probe(path, kind);
}

} // namespace vf
