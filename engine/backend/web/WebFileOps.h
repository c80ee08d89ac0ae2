#pragma once
// The key-value store's file operations in the browser: POSIX calls on the page's in-memory
// file system, and a folder flush that copies the folder into IndexedDB in one transaction.
// The store's own write order (new file, flush, rename, flush the folder) is unchanged, so the
// file format and the damaged-file rules are the desktop's.
#include "engine/services/FileOps.h"

namespace vf {

class WebFileOps : public PosixFileOps {
  public:
    static WebFileOps& instance();
    // The folder's files go to IndexedDB in one transaction; the call returns once the browser
    // has confirmed it (the program sleeps meanwhile), and fails (EIO) when it did not.
    int fsyncDirectory(const std::string& path) override;
};

} // namespace vf
