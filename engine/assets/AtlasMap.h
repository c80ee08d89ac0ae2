#pragma once
// Which atlases each screen loads, in order, and which frames each atlas holds, in each
// language. The asset generator writes it (kAtlasMapFile, from tools/assets/atlases.py) and the
// game reads it at its first use, so no screen spells an atlas file or branches on the language:
// a screen asks for its own atlases by its screen id, then for its pictures by frame name.
//
//     # a comment
//     screen <screen id> <en|zh> <atlas>...
//     atlas <atlas> <frame>...
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vf {

inline constexpr const char* kAtlasMapFile = "atlas_map.txt";

class AtlasMap {
  public:
    // The map of the asset tree, read at the first call; a missing or damaged file gives one
    // log line, is noted as a missing asset, and leaves the map empty.
    static const AtlasMap& shared();

    // The map of the asset tree, read now; nothing and the reason when it is missing or damaged.
    static std::optional<AtlasMap> read(std::string* problem = nullptr);
    // Nothing and a one-line reason (with the line number, for a bad line) for text that is no map.
    static std::optional<AtlasMap> parse(std::string_view text, std::string* error = nullptr);

    // The atlases the screen loads in that language, in loading order; empty for a screen the
    // map does not name.
    const std::vector<std::string>& atlasesFor(std::string_view screen, bool chinese) const;
    // The frames an atlas holds; empty for an atlas the map does not name.
    const std::vector<std::string>& framesOf(std::string_view atlas) const;
    bool hasScreen(std::string_view screen) const;
    // Every screen id, in the map's order.
    const std::vector<std::string>& screens() const { return screenOrder_; }
    // Every atlas file, in the map's order.
    const std::vector<std::string>& atlases() const { return atlasOrder_; }

  private:
    struct Screen {
        std::vector<std::string> atlases[2]; // [chinese]
        bool seen[2] = {false, false};
    };
    std::map<std::string, Screen, std::less<>> screens_;
    std::map<std::string, std::vector<std::string>, std::less<>> frames_;
    std::vector<std::string> screenOrder_;
    std::vector<std::string> atlasOrder_;
};

// Loads the atlases a screen needs in the device's language into the sprite-frame cache, in
// the map's order. A screen the map does not name loads nothing and is logged once.
void loadAtlasesFor(std::string_view screen);

} // namespace vf
