/*
 * Picks the folder from the first source that is not empty; it only builds the path and creates
 * nothing.
 */
#include "game/harness/DataDir.h"

#include <cstdlib>

std::string resolveDataDir(const std::string& fromOption) {
    if (!fromOption.empty()) return fromOption;
    // A variable set to nothing counts as unset.
    if (const char* env = std::getenv("VANTAFLUX_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/vantaflux";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/vantaflux";
    // Relative to the working directory.
    return ".vantaflux";
}
