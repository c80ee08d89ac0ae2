#include "game/harness/AssetCheck.h"

#include "engine/assets/FileSystem.h"
#include "engine/assets/Plist.h"
#include "game/app/AssetManifest.h"

#include <map>
#include <set>

namespace {

// Frame names of one atlas; empty when it is missing or unreadable.
const std::set<std::string>& framesOf(const std::string& atlas, std::map<std::string, std::set<std::string>>& cache) {
    auto it = cache.find(atlas);
    if (it != cache.end()) return it->second;
    std::set<std::string>& names = cache[atlas];
    auto text = vf::FileSystem::instance().readText(atlas);
    if (!text) return names;
    auto root = vf::parsePlist(*text);
    const vf::PlistValue* frames = root ? root->get("frames") : nullptr;
    if (frames)
        for (const auto& [name, value] : frames->asDict()) names.insert(name);
    return names;
}

} // namespace

int runAssetCheck(bool chinese, std::ostream& out) {
    auto& fs = vf::FileSystem::instance();
    int missing = 0;
    for (const std::string& name : AssetManifest::files(chinese)) {
        if (!fs.exists(name)) {
            out << name << "\n";
            ++missing;
        }
    }
    std::map<std::string, std::set<std::string>> atlases;
    for (const AssetManifest::AtlasFrame& f : AssetManifest::frames(chinese)) {
        bool found = false;
        for (const std::string& atlas : f.atlases) found = found || framesOf(atlas, atlases).count(f.frame) != 0;
        if (!found) {
            out << f.frame << " (expected in " << (f.atlases.empty() ? std::string("an atlas") : f.atlases.front())
                << ")\n";
            ++missing;
        }
    }
    out.flush();
    return missing == 0 ? 0 : 1;
}
