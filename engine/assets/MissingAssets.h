#pragma once

#include <string>
#include <vector>

namespace vf {

// Asset names that were asked for and not found, each once, in the order first asked.
void noteMissingAsset(const std::string& name);
const std::vector<std::string>& missingAssets();
void clearMissingAssets();

} // namespace vf
