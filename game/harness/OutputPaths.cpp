#include "game/harness/OutputPaths.h"

#include "engine/services/FolderLock.h"
#include "engine/services/KeyValueStore.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Every name the store and its lock give their files: the save, ".bak", ".tmp" and the other
// temporary names, ".damaged-N", the lock.
bool isStoreName(const std::string& name) {
    for (const char* file : {vf::KeyValueStore::kFileName, vf::FolderLock::kFileName})
        if (name.compare(0, std::char_traits<char>::length(file), file) == 0) return true;
    return false;
}

fs::path resolved(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    if (ec) return path.lexically_normal();
    fs::path canonical = fs::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal() : canonical;
}

} // namespace

bool isStoreFile(const std::string& output, const std::string& dataDir) {
    const fs::path out = resolved(output), data = resolved(dataDir);
    // weakly_canonical follows a link at the output's own name too, so a link to the save counts.
    if (out.parent_path() == data && isStoreName(out.filename().string())) return true;
    // The same file by another name: a hard link.
    std::error_code ec;
    if (!fs::exists(out, ec)) return false;
    for (fs::directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code same;
        if (isStoreName(it->path().filename().string()) && fs::equivalent(out, it->path(), same)) return true;
    }
    return false;
}

std::string storeFileRefusal(const CommandLine& o, const std::string& dataDir) {
    const struct {
        const char* option;
        const std::string& file;
    } outputs[] = {{"--record", o.recordFile}, {"--screenshot", o.screenshotFile}};
    for (const auto& output : outputs)
        if (!output.file.empty() && isStoreFile(output.file, dataDir))
            return std::string(output.option) + " " + output.file + " is one of the saved values' files in " +
                   dataDir + "; choose another name";
    return {};
}
