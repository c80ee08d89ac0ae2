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
        Unavailable,   // no lock could be made (a read-only or missing folder): nothing to guard
    };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Creates the folder if needed. `error` is the errno behind Unavailable.
    Result acquire(const std::string& directory, int* error = nullptr);
    void release();

  private:
    int fd_ = -1;
};

} // namespace vf
