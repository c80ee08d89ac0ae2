/*
 * Chooses a base directory and makes a uniquely named folder in it.
 */
#include "engine/services/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace vf {

std::string temporaryFolderBase() {
    const char* base = std::getenv("TMPDIR");
    std::error_code ignored;
    if (base && *base && std::filesystem::is_directory(base, ignored)) return base;
    return "/tmp";
}

std::string makeTemporaryFolder(const std::string& prefix, const std::string& base) {
    // mkdtemp replaces the six X's in place, so on success pattern holds the real path.
    std::string pattern = base + "/" + prefix + "-XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

} // namespace vf
