#pragma once

#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>

namespace vf {

enum class PathKind { Missing, File, Directory, Other };

// Refusals of readRegularFile besides the errno of a failed open or read. Real errno values,
// so that strerror still says something, but fileErrorText says it better.
inline constexpr int kNotRegularFile = ENODEV;
inline constexpr int kFileTooLarge = EFBIG;

// Reads a whole regular file of at most `limit` bytes into `contents`. Anything else (a FIFO,
// a device, a socket, a folder: EISDIR) is refused before it is read and without blocking; a
// file over the limit, or one that grows past it while being read, is refused with
// kFileTooLarge. Returns 0 or the error; on an error `contents` is empty. Memory is bounded
// by the limit, never by what the path claims or streams.
int readRegularFile(const std::string& path, size_t limit, std::string& contents);
// The same checks, leaving the file open for reading in `fd` (the caller closes it), and its
// size at the time in `size` when given. For readers that need only a part of a file.
int openRegularFile(const std::string& path, size_t limit, int& fd, size_t* size = nullptr);

// Creates or replaces a file with `data`: for outputs a run is asked to write (a picture, a
// tape), where what matters is that a short write or a failing close is reported and that a
// failure leaves no part of a file: the data goes to a temporary name beside it
// ("<name>.partial-XXXXXX", removed on failure) and is renamed over it whole. A device or FIFO
// at the path is written directly. Returns 0 or the errno; a full disk is ENOSPC, never a
// success.
int writeWholeFile(const std::string& path, std::string_view data);

// A short reason for an error of readRegularFile: "not a regular file", "larger than the
// limit", or the system's text.
std::string fileErrorText(int error);

// The file operations of the key-value store, behind one interface so tests can make any of
// them fail. Every operation returns 0 on success or an errno value.
class FileOps {
  public:
    virtual ~FileOps() = default;

    // Creates or truncates the file for writing (mode 0644).
    virtual int openForWrite(const std::string& path, int& fd) = 0;
    // Writes all of the data (retrying short writes).
    virtual int write(int fd, const void* data, size_t size) = 0;
    virtual int fsync(int fd) = 0;
    virtual int close(int fd) = 0;
    virtual int rename(const std::string& from, const std::string& to) = 0;
    virtual int fsyncDirectory(const std::string& path) = 0;
    // readRegularFile's rules: only regular files, at most `limit` bytes.
    virtual int readFile(const std::string& path, std::string& contents, size_t limit) = 0;
    virtual int unlink(const std::string& path) = 0;
    // One level; EEXIST when something is already there.
    virtual int mkdir(const std::string& path) = 0;
    // What is at the path; a missing path is a success with PathKind::Missing.
    virtual int probe(const std::string& path, PathKind& kind) = 0;
    // The file a write to `path` should replace: `path` itself, or the final target when it
    // is a symbolic link to a regular file. An error (ENOENT, ELOOP) for a link that leads
    // nowhere.
    virtual int resolveLink(const std::string& path, std::string& target);
};

class PosixFileOps : public FileOps {
  public:
    static PosixFileOps& instance();

    int openForWrite(const std::string& path, int& fd) override;
    int write(int fd, const void* data, size_t size) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int rename(const std::string& from, const std::string& to) override;
    int fsyncDirectory(const std::string& path) override;
    int readFile(const std::string& path, std::string& contents, size_t limit) override;
    int unlink(const std::string& path) override;
    int mkdir(const std::string& path) override;
    int probe(const std::string& path, PathKind& kind) override;
};

// Passes every operation to another FileOps and fails the k-th one (1-based) with a chosen
// errno; sticky makes every operation from the k-th on fail (a disk that stays full). A failing
// write first writes half of its data, as a short write would. failAt 0 never fails, which
// counts the operations of a path.
class FaultyFileOps : public FileOps {
  public:
    explicit FaultyFileOps(int failAt = 0, int error = EIO, bool sticky = false,
                           FileOps* inner = nullptr);

    void arm(int failAt, int error, bool sticky = false);
    int operations() const { return operations_; }
    int failures() const { return failures_; }
    void resetCount() {
        operations_ = 0;
        failures_ = 0;
    }

    int openForWrite(const std::string& path, int& fd) override;
    int write(int fd, const void* data, size_t size) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int rename(const std::string& from, const std::string& to) override;
    int fsyncDirectory(const std::string& path) override;
    int readFile(const std::string& path, std::string& contents, size_t limit) override;
    int unlink(const std::string& path) override;
    int mkdir(const std::string& path) override;
    int probe(const std::string& path, PathKind& kind) override;

  private:
    bool failNow();

    FileOps* inner_;
    int failAt_;
    int error_;
    bool sticky_;
    int operations_ = 0;
    int failures_ = 0;
};

} // namespace vf
