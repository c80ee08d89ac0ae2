/*
 * Keeps one process-wide list of names in the order they first came, refusing repeats by a linear
 * search, and registers a reset that empties it.
 */
#include "engine/assets/MissingAssets.h"

#include "engine/services/ProcessReset.h"

#include <algorithm>

namespace vf {

namespace {
// Built on first use, so it is ready even when another file's global asks during start-up.
std::vector<std::string>& names() {
    static std::vector<std::string> list;
    return list;
}
} // namespace

void noteMissingAsset(const std::string& name) {
    auto& list = names();
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

const std::vector<std::string>& missingAssets() {
    return names();
}

void clearMissingAssets() {
    names().clear();
}

namespace {
const ResetRegistration kReset{"missing assets", ResetStep::Services, [] { clearMissingAssets(); }};
} // namespace

} // namespace vf
