#include "game/harness/AssetCheck.h"

#include "engine/assets/FileSystem.h"
#include "engine/assets/Plist.h"
#include "engine/assets/SpriteFrame.h"
#include "game/app/AssetManifest.h"

#include <map>
#include <set>

namespace {

// Frame names of one atlas; empty when it is missing or unreadable.
const std::set<std::string>& framesOf(const std::string& atlas, std::map<std::string, std::set<std::string>>& cache) {
    auto it = cache.find(atlas);
    if (it != cache.end()) return it->second;
    std::set<std::string>& names = cache[atlas];
    auto text = vf::FileSystem::instance().readText(atlas, vf::kPlistMaxBytes);
    if (!text) return names;
    auto root = vf::parsePlist(*text);
    const vf::PlistValue* frames = root ? root->get("frames") : nullptr;
    if (frames)
        for (const auto& [name, value] : frames->asDict()) names.insert(name);
    return names;
}

// The picture a property list draws with: an atlas's texture or a particle file's; empty when
// it names none or cannot be read (its own check reports that).
std::string textureOf(const std::string& plistName) {
    auto text = vf::FileSystem::instance().readText(plistName, vf::kPlistMaxBytes);
    auto root = text ? vf::parsePlist(*text) : std::nullopt;
    if (!root) return {};
    if (root->get("frames")) return vf::SpriteFrameCache::atlasTextureName(plistName, *root);
    if (const vf::PlistValue* t = root->get("textureFileName"))
        return vf::FileSystem::siblingName(plistName, t->asString());
    return {};
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : " or ") + n;
    return out.empty() ? "an atlas" : out;
}

} // namespace

int runAssetCheck(bool chinese, std::ostream& out) {
    auto& fs = vf::FileSystem::instance();
    int missing = 0;
    for (const std::string& name : AssetManifest::files(chinese)) {
        if (!fs.exists(name)) {
            out << name << "\n";
            ++missing;
            continue;
        }
        if (!endsWith(name, ".plist")) continue;
        const std::string texture = textureOf(name);
        if (!texture.empty() && !fs.exists(texture)) {
            out << texture << " (the picture of " << name << ")\n";
            ++missing;
        }
    }
    std::map<std::string, std::set<std::string>> atlases;
    for (const AssetManifest::AtlasFrame& f : AssetManifest::frames(chinese)) {
        bool found = false;
        for (const std::string& atlas : f.atlases) found = found || framesOf(atlas, atlases).count(f.frame) != 0;
        if (!found) {
            out << f.frame << " (expected in " << joined(f.atlases) << ")\n";
            ++missing;
        }
    }
    out.flush();
    return missing == 0 ? 0 : 1;
}
