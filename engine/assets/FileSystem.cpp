/*
 * Finds asset files by name in an ordered list of root folders and reads them. FileSystem::resolve
 * does the search under the mutex and remembers what it found; fullPath adds the wait for files
 * still arriving, and exists and readText go through it. Changing the roots forgets the found
 * paths and raises the generation, by which caches such as the atlas map notice. Until a root is
 * set, relative names resolve to nothing; defaultAssetRoot only proposes a folder and does not add
 * it.
 */
#include "engine/assets/FileSystem.h"

#include "engine/services/FileOps.h"
#include "engine/services/Log.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace vf {

namespace {

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string join(const std::string& root, const std::string& name) {
    // An empty root leaves the name relative to the working directory.
    if (root.empty()) return name;
    return root.back() == '/' ? root + name : root + '/' + name;
}

std::string executableDirectory() {
    char buffer[PATH_MAX];
    ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return {};
    // readlink does not end its result with a zero byte, so the length must be passed.
    std::string path(buffer, static_cast<size_t>(length));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace

FileSystem& FileSystem::instance() {
    static FileSystem fileSystem;
    return fileSystem;
}

void FileSystem::setSearchPaths(std::vector<std::string> paths) {
    std::lock_guard lock(mutex_);
    searchPaths_ = std::move(paths);
    resolved_.clear();
    ++generation_;
}

void FileSystem::addSearchPath(const std::string& path, bool front) {
    std::lock_guard lock(mutex_);
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), path);
    } else {
        searchPaths_.push_back(path);
    }
    // A root put in front can take over names already resolved, and a new root anywhere can hold
    // files that a cache missed before.
    resolved_.clear();
    ++generation_;
}

// "Images/ui.plist" with "ui.png" gives "Images/ui.png"; a name without a folder gives the file
// alone.
std::string FileSystem::siblingName(const std::string& name, const std::string& file) {
    auto slash = name.rfind('/');
    return slash == std::string::npos ? file : name.substr(0, slash + 1) + file;
}

bool FileSystem::isSafeRelativeName(const std::string& name) {
    // A zero byte would end the name early in stat, which would then see another name than the one
    // checked here.
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) return false;
    size_t start = 0;
    for (;;) {
        size_t slash = name.find('/', start);
        std::string_view part(name.data() + start,
                              (slash == std::string::npos ? name.size() : slash) - start);
        // Only a whole part counts: "a/../b" is refused, "a..b" is not.
        if (part == "..") return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

std::string FileSystem::fullPath(const std::string& name) const {
    std::string path = resolve(name);
    if (!path.empty() && arrivalWait_) arrivalWait_(path);
    return path;
}

std::string FileSystem::resolve(const std::string& name) const {
    if (name.empty()) return {};
    if (name.front() == '/') return isRegularFile(name) ? name : std::string();
    if (!isSafeRelativeName(name)) {
        if (logOnce("asset-unsafe:" + name))
            logWarn("refused asset name outside the asset folders: %s", name.c_str());
        return {};
    }
    std::lock_guard lock(mutex_);
    auto cached = resolved_.find(name);
    if (cached != resolved_.end()) return cached->second;
    for (const std::string& root : searchPaths_) {
        std::string candidate = join(root, name);
        if (isRegularFile(candidate)) {
            // Only hits are remembered, and they are not checked on disk again until the roots
            // change. A name that was missing is searched for anew at each call.
            resolved_.emplace(name, candidate);
            return candidate;
        }
    }
    return {};
}

bool FileSystem::exists(const std::string& name) const {
    return !fullPath(name).empty();
}

std::optional<std::string> FileSystem::readText(const std::string& name, size_t limit, std::string* problem) const {
    std::string path = fullPath(name);
    std::string text;
    const int error = path.empty() ? ENOENT : readRegularFile(path, limit, text);
    if (error) {
        if (problem) *problem = error == ENOENT ? "not found" : fileErrorText(error);
        return std::nullopt;
    }
    return text;
}

std::string FileSystem::assetName(const std::string& path) const {
    std::lock_guard lock(mutex_);
    for (const std::string& root : searchPaths_) {
        if (root.empty()) continue;
        std::string prefix = root.back() == '/' ? root : root + '/';
        // The prefix ends in a slash, so the root "/data/a" does not claim "/data/ab/x.png". The
        // longer size keeps the name from coming out empty.
        if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0)
            return path.substr(prefix.size());
    }
    return path;
}

std::string FileSystem::defaultAssetRoot() {
    // A folder named by the user is the only one: another tree in its place would hide the mistake.
    if (const char* variable = std::getenv("VANTAFLUX_ASSETS"); variable && *variable)
        return isDirectory(variable) ? std::string(variable) : std::string();
    std::vector<std::string> candidates;
    std::string exeDir = executableDirectory();
    if (!exeDir.empty()) {
        candidates.push_back(exeDir + "/assets");
#ifdef VF_INSTALL_ASSETS_FROM_BINDIR
        // The macro has to be a string literal, as it is joined to the "/" at compile time.
        candidates.push_back(exeDir + "/" VF_INSTALL_ASSETS_FROM_BINDIR);
#endif
    }
#ifdef VF_INSTALL_ASSETS
    candidates.emplace_back(VF_INSTALL_ASSETS);
#endif
#ifdef VF_SOURCE_ASSETS
    candidates.emplace_back(VF_SOURCE_ASSETS);
#endif
    // The order of the list is the priority: the first folder that exists wins.
    for (const std::string& candidate : candidates) {
        if (isDirectory(candidate)) return candidate;
    }
    return {};
}

} // namespace vf
