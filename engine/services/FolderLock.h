#pragma once

#include <string>

namespace vf {

// One game per data folder: an exclusive lock on a file in the folder, held for as long as the
// object lives. The system releases it when the process ends, even by a crash, so a stale lock
// never keeps the player out.
class FolderLock {
  public:
    static constexpr const char* kFileName = "vantaflux.lock";

    enum class Result {
        Locked,        // this process has the folder
        HeldElsewhere, // another running process has it
        // Something is in the lock file's place that cannot be locked (a folder, a link, a
        // file the player may not open) or the lock itself fails: the game must not start, or
        // two games could share the folder. problem() says what, in one line.
        Refused,
        // No lock file can be made because the folder cannot be written (or made): nothing
        // can be saved there either, so there is nothing to guard.
        Unavailable,
    };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Creates the folder if needed. `error` is the errno behind Unavailable or Refused.
    Result acquire(const std::string& directory, int* error = nullptr);
    void release();
    // What stands in the way after Refused or Unavailable, e.g. "/d/vantaflux.lock is a folder".
    const std::string& problem() const { return problem_; }

  private:
    int fd_ = -1;
    std::string problem_;
};

} // namespace vf
