/*
 * Checks three accounts of the game's pictures against each other: the manifest of what each
 * screen asks for, the atlas map, and the files under the assets folder. The map is compared with
 * the files, the manifest with the files and the map, and the map with the manifest, so an entry
 * present in one and absent from another shows up. Checks that depend on the language run once for
 * each. Files are read straight from the source tree, with no stage or window running.
 */
#include "game/app/AssetManifest.h"
#include "engine/assets/Plist.h"
#include "tests/support/SourceAtlasMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// Built from a path fixed at compile time, so the tests find the assets from any working
// directory.
const std::filesystem::path kRoot = std::filesystem::path(VF_SOURCE_DIR) / "assets";

// Binary mode keeps PNG bytes as they are on platforms that translate line ends. A file that
// cannot be opened gives an empty string, not an error, so callers have to check what they get.
std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Width and height from a PNG's IHDR chunk; (0, 0) if the file is not a PNG.
std::pair<uint32_t, uint32_t> pngSize(const std::filesystem::path& p) {
    // The first 24 bytes are the 8-byte signature, the chunk's length (4) and type (4), then width
    // at 16 and height at 20.
    std::string head = readText(p).substr(0, 24);
    if (head.size() < 24 || head.compare(1, 3, "PNG") != 0 || head.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    // PNG numbers are big-endian: 00 00 08 00 is 2048. Without the unsigned char cast, a byte of
    // 0x80 or more could be sign-extended and spoil the higher bits.
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(head[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

// The string value of a key in a property list's text, empty if absent.
std::string plistString(const std::string& text, const std::string& key) {
    std::smatch m;
    // The key goes into the pattern unescaped, so it must hold no regex characters. The first
    // match in the text wins, however deeply it is nested.
    std::regex re("<key>" + key + "</key>\\s*<string>([^<]*)</string>");
    return std::regex_search(text, m, re) ? m[1].str() : std::string();
}

// Reads each atlas file once. References stay valid as more are added, because std::map does not
// move its elements. A missing file is remembered as empty text.
class AtlasTexts {
  public:
    const std::string& get(const std::string& rel) {
        auto it = texts_.find(rel);
        if (it == texts_.end()) it = texts_.emplace(rel, readText(kRoot / rel)).first;
        return it->second;
    }

  private:
    std::map<std::string, std::string> texts_;
};

struct Language {
    const char* name;
    bool chinese;
};
const Language kLanguages[] = {{"en", false}, {"zh", true}};

TEST(AssetManifestTest, every_named_file_and_frame_exists_in_both_languages) {
    // A wrong root would otherwise be reported as every single file missing.
    ASSERT_TRUE(std::filesystem::is_directory(kRoot)) << kRoot;
    AtlasTexts atlases;
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.name);
        for (const std::string& f : AssetManifest::files(sourceAtlasMap(), lang.chinese))
            EXPECT_TRUE(std::filesystem::is_regular_file(kRoot / f)) << "missing file " << f;

        const auto frames = AssetManifest::frames(sourceAtlasMap(), lang.chinese);
        // A floor, so that an empty or cut-off manifest cannot pass by giving the loop nothing to
        // check.
        EXPECT_GT(frames.size(), 350u);
        for (const auto& af : frames) {
            // Fatal because the message further down reads the first atlas.
            ASSERT_FALSE(af.atlases.empty()) << af.frame;
            bool found = false;
            // Every atlas in the list has to exist, but one that holds the frame is enough. The
            // search includes the key tags, so a name that is only the tail of a longer one does
            // not match.
            for (const std::string& a : af.atlases) {
                EXPECT_TRUE(std::filesystem::is_regular_file(kRoot / a)) << "missing atlas " << a;
                found = found ||
                        atlases.get(a).find("<key>" + af.frame + "</key>") != std::string::npos;
            }
            EXPECT_TRUE(found) << "frame " << af.frame << " is in none of the atlases loaded by "
                               << "then (first: " << af.atlases.front() << ")";
        }
    }
}

// The frame names of an atlas file, from its "frames" dictionary.
std::set<std::string> atlasFrameNames(AtlasTexts& atlases, const std::string& atlas) {
    // Stays empty when the file does not parse or has no "frames", which then shows as a mismatch
    // in the comparison.
    std::set<std::string> names;
    const std::optional<vf::PlistValue> root = vf::parsePlist(atlases.get(atlas));
    if (const vf::PlistValue* frames = root ? root->get("frames") : nullptr)
        for (const auto& [name, entry] : frames->asDict()) names.insert(name);
    return names;
}

TEST(AssetManifestTest, the_atlas_map_names_every_atlas_file_with_the_frames_it_holds) {
    const vf::AtlasMap& map = sourceAtlasMap();
    AtlasTexts atlases;
    std::set<std::string> inTree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kRoot / "Images")) {
        const std::string rel = std::filesystem::relative(entry.path(), kRoot).string();
        // eat.plist is left out by its exact path, so the comparison below would also fail if the
        // map named it.
        if (entry.path().extension() == ".plist" && rel != "Images/GameScene/eat.plist") inTree.insert(rel);
    }
    EXPECT_EQ(std::set<std::string>(map.atlases().begin(), map.atlases().end()), inTree);
    for (const std::string& atlas : map.atlases()) {
        // Compared as sets, because the order of the frames does not matter.
        const std::set<std::string> frames(map.framesOf(atlas).begin(), map.framesOf(atlas).end());
        EXPECT_EQ(frames, atlasFrameNames(atlases, atlas)) << atlas;
    }
}

TEST(AssetManifestTest, every_picture_a_screen_asks_for_is_in_an_atlas_the_map_gives_it) {
    const vf::AtlasMap& map = sourceAtlasMap();
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.name);
        for (const auto& af : AssetManifest::frames(map, lang.chinese)) {
            EXPECT_TRUE(map.hasScreen(af.screen)) << af.frame << ": the map names no screen " << af.screen;
            const auto& own = map.atlasesFor(af.screen, lang.chinese);
            // The manifest may list more atlases than the screen's own, but each of the screen's
            // own has to be among them.
            for (const std::string& a : own)
                EXPECT_NE(std::find(af.atlases.begin(), af.atlases.end(), a), af.atlases.end())
                    << af.frame << " is asked for without " << a << ", which " << af.screen << " loads";
            bool found = false;
            for (const std::string& a : af.atlases) {
                const auto& frames = map.framesOf(a);
                // Looks in the map's frame lists, where the first test searches the text of the
                // files.
                found = found || std::find(frames.begin(), frames.end(), af.frame) != frames.end();
            }
            EXPECT_TRUE(found) << af.screen << " asks for " << af.frame
                               << ", which is in none of the atlases the map gives it";
        }
    }
}

// A screen added to the generator's map, or a picture drawn into an atlas, that the manifest
// does not ask for would go unchecked: the asset check and the tests above read the manifest.
TEST(AssetManifestTest, every_screen_of_the_map_and_every_picture_it_holds_is_in_the_manifest) {
    const vf::AtlasMap& map = sourceAtlasMap();
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.name);
        std::set<std::string> screens, frames;
        for (const auto& af : AssetManifest::frames(map, lang.chinese)) {
            screens.insert(af.screen);
            frames.insert(af.frame);
        }
        for (const std::string& screen : map.screens()) {
            // A screen with no atlas in this language has no pictures to ask for.
            if (map.atlasesFor(screen, lang.chinese).empty()) continue;
            EXPECT_TRUE(screens.count(screen)) << "the manifest asks for no picture of " << screen;
            // A frame counts as asked for when any screen names it, not only the screen that loads
            // this atlas.
            for (const std::string& atlas : map.atlasesFor(screen, lang.chinese))
                for (const std::string& frame : map.framesOf(atlas))
                    EXPECT_TRUE(frames.count(frame)) << frame << " (" << atlas << ") is asked for by no screen";
        }
    }
}

TEST(AssetManifestTest, atlas_textures_and_fonts_exist_and_fit_the_engine_limits) {
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.name);
        for (const std::string& f : AssetManifest::files(sourceAtlasMap(), lang.chinese)) {
            // The length is tested first: for a shorter name, size() - 6 would wrap around and
            // substr would throw.
            if (f.size() < 6 || f.substr(f.size() - 6) != ".plist") continue;
            const std::string text = readText(kRoot / f);
            const std::string texture = plistString(text, "textureFileName");
            ASSERT_FALSE(texture.empty()) << f << " names no texture";
            // The texture is named relative to the folder of its property list.
            const auto png = (kRoot / f).parent_path() / texture;
            const auto [w, h] = pngSize(png);
            EXPECT_GT(w, 0u) << png << " is not a PNG";
            EXPECT_LE(w, 2048u) << png;
            EXPECT_LE(h, 2048u) << png;
            const std::string size = plistString(text, "size");
            if (!size.empty()) {
                // The text has to match exactly, with no spaces: a 1024 x 512 picture needs
                // "{1024,512}". A list without a size passes.
                EXPECT_EQ(size, "{" + std::to_string(w) + "," + std::to_string(h) + "}") << f;
            }
        }
    }
    // character-map fonts: one row of cells from '0'
    const std::pair<const char*, std::pair<uint32_t, uint32_t>> fonts[] = {
        {"fonts/num_distance_small.png", {21, 29}}, {"fonts/num_distance_big.png", {35, 48}}};
    // A height equal to the cell's means a single row. The width must be whole cells, ten or more,
    // so a cell 21 wide needs at least 210. A missing file reads as height 0 and fails.
    for (const auto& [name, cell] : fonts) {
        const auto [w, h] = pngSize(kRoot / name);
        EXPECT_EQ(h, cell.second) << name;
        EXPECT_EQ(w % cell.first, 0u) << name;
        EXPECT_GE(w / cell.first, 10u) << name << " lacks the digits";
    }
}

} // namespace
