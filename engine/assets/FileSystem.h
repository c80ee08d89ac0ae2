#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vf {

// Resolves relative asset names ("Images/ui.plist") through an ordered list of search roots.
// Relative names never leave the roots: names with a ".." part are refused. Absolute names
// pass through when the file exists.
class FileSystem {
  public:
    static FileSystem& instance();

    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // Full path of the first regular file found, empty when none. A file still on its way
    // (see setArrivalWait) is waited for first, so what the caller reads is whole.
    std::string fullPath(const std::string& name) const;
    bool exists(const std::string& name) const;
    // The whole file, if it is a regular file of at most `limit` bytes (the reader's kind
    // decides); otherwise nothing, and the reason in `problem` when given.
    std::optional<std::string> readText(const std::string& name, size_t limit, std::string* problem = nullptr) const;
    // The name of a full path relative to the search root that holds it; the path itself when
    // no root does.
    std::string assetName(const std::string& fullPath) const;

    // A backend whose files may still be arriving (the browser fetches the later screens'
    // pictures after the first frame) waits in `wait` for a full path before it is handed out;
    // it returns at once for a file that is in. None by default.
    void setArrivalWait(std::function<void(const std::string& fullPath)> wait) { arrivalWait_ = std::move(wait); }

    // Changes whenever resolved names are forgotten (the search paths changed), for caches
    // built on fullPath().
    uint64_t generation() const { return generation_; }

    // $VANTAFLUX_ASSETS when set (empty when that is not a folder); otherwise the first that
    // exists of <exe dir>/assets, <exe dir>/../share/vantaflux/assets, the source tree's assets.
    // Empty when none does.
    static std::string defaultAssetRoot();
    // A relative name that stays inside its root.
    static bool isSafeRelativeName(const std::string& name);
    // `file` in the folder of `name` (a texture named by its atlas or particle file).
    static std::string siblingName(const std::string& name, const std::string& file);

  private:
    // fullPath without the wait (the lock is never held while a backend waits).
    std::string resolve(const std::string& name) const;

    std::vector<std::string> searchPaths_;
    mutable std::mutex mutex_;
    mutable std::unordered_map<std::string, std::string> resolved_;
    uint64_t generation_ = 0;
    std::function<void(const std::string&)> arrivalWait_;
};

} // namespace vf
