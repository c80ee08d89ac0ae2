/*
 * Answers the store's file calls from three containers: a set of folder paths, a map from path to
 * contents, and a map from open descriptor to path. Opening truncates the file and hands out a
 * descriptor, writes append through it, and closing forgets it. A call gives 0 or an error number,
 * and failed checks return before anything is changed.
 */
#pragma once
// File operations on an in-memory folder tree, so fuzzers can drive the store through its real
// file reader and writer at full speed and without touching the disk. Semantics follow POSIX
// where the store depends on them: a file needs its folder, rename replaces the target, mkdir of
// something that exists is EEXIST.
#include "engine/services/FileOps.h"

#include <map>
#include <set>
#include <string>

namespace vf::fuzz {

class MemoryFileOps : public FileOps {
  public:
    // The root must exist from the start: mkdir wants the parent folder, so "/data" could not be
    // made without "/".
    MemoryFileOps() { directories_.insert("/"); }

    // Keyed by full path and open to the caller, who can plant a file or look at its bytes without
    // a descriptor.
    std::map<std::string, std::string> files;

    bool hasDirectory(const std::string& path) const { return directories_.count(path) != 0; }

    int openForWrite(const std::string& path, int& fd) override {
        if (directories_.count(path)) return EISDIR;
        if (!directories_.count(parentOf(path))) return ENOENT;
        // Creates the entry or empties the old one at once, before the first write.
        files[path].clear();
        fd = nextFd_++;
        open_[fd] = path;
        return 0;
    }
    int write(int fd, const void* data, size_t size) override {
        auto found = open_.find(fd);
        if (found == open_.end()) return EBADF;
        files[found->second].append(static_cast<const char*>(data), size);
        return 0;
    }
    int fsync(int fd) override { return open_.count(fd) ? 0 : EBADF; }
    int close(int fd) override { return open_.erase(fd) ? 0 : EBADF; }
    int rename(const std::string& from, const std::string& to) override {
        auto found = files.find(from);
        if (found == files.end()) return ENOENT;
        if (directories_.count(to)) return EISDIR;
        if (!directories_.count(parentOf(to))) return ENOENT;
        // The contents are taken out before the erase, which ends the iterator; renaming a file to
        // itself therefore keeps its bytes.
        std::string contents = std::move(found->second);
        files.erase(found);
        files[to] = std::move(contents);
        return 0;
    }
    int fsyncDirectory(const std::string& path) override {
        return directories_.count(path) ? 0 : ENOENT;
    }
    int readFile(const std::string& path, std::string& contents, size_t limit) override {
        if (directories_.count(path)) return EISDIR;
        auto found = files.find(path);
        if (found == files.end()) return ENOENT;
        // The limit is inclusive, and a refused read leaves the caller's string as it was.
        if (found->second.size() > limit) return kFileTooLarge;
        contents = found->second;
        return 0;
    }
    int unlink(const std::string& path) override {
        if (directories_.count(path)) return EISDIR;
        return files.erase(path) ? 0 : ENOENT;
    }
    int mkdir(const std::string& path) override {
        if (directories_.count(path) || files.count(path)) return EEXIST;
        if (!directories_.count(parentOf(path))) return ENOENT;
        directories_.insert(path);
        return 0;
    }
    int probe(const std::string& path, PathKind& kind) override {
        // A missing path is an answer here, not an error: the result is still 0.
        kind = directories_.count(path) ? PathKind::Directory
               : files.count(path)      ? PathKind::File
                                        : PathKind::Missing;
        return 0;
    }

  private:
    // "/data/a" gives "/data" and "/data" gives "/". A bare name gives ".", which is not in the
    // folder set, so it is refused with ENOENT.
    static std::string parentOf(const std::string& path) {
        const size_t slash = path.find_last_of('/');
        if (slash == std::string::npos) return ".";
        return slash == 0 ? std::string("/") : path.substr(0, slash);
    }

    std::set<std::string> directories_;
    std::map<int, std::string> open_;
    // Numbers only go up, so a closed descriptor stays unknown and gives EBADF.
    int nextFd_ = 3;
};

} // namespace vf::fuzz
