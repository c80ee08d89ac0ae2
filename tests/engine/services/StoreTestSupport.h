#pragma once

// Temporary folders, raw file access and a read-only folder for the store's tests.

#include "engine/services/FileOps.h"
#include "engine/services/TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vf::test {

// Every operation that would change the folder fails with `error`, as in a read-only folder.
class ReadOnlyFolder : public PosixFileOps {
  public:
    explicit ReadOnlyFolder(int error = EACCES) : error_(error) {}
    int openForWrite(const std::string&, int& fd) override {
        fd = -1;
        return error_;
    }
    int rename(const std::string&, const std::string&) override { return error_; }
    int unlink(const std::string&) override { return error_; }
    int mkdir(const std::string&) override { return error_; }

  private:
    int error_;
};

class TempDir {
  public:
    TempDir() : path_(makeTemporaryFolder("vfstore")) {}
    ~TempDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// A file that can't be opened reads as an empty string, just like an empty file.
inline std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeAll(const std::string& path, const std::string& contents) {
    // The temporary stream closes at the end of the statement, so the contents are flushed before
    // the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
}

inline bool fileExists(const std::string& path) {
    return std::filesystem::exists(path);
}

// Names in the folder that were set aside as damaged.
inline std::vector<std::string> damagedFiles(const std::string& directory) {
    // Directory order is unspecified, so callers shouldn't rely on the order of the names.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        std::string name = entry.path().filename().string();
        if (name.find(".damaged-") != std::string::npos) names.push_back(name);
    }
    return names;
}

} // namespace vf::test
