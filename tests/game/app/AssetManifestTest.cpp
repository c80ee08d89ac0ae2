/*
 * Checks the asset manifest against the files in the source tree, without starting the engine. The
 * first test looks up each listed file, and each frame name in the text of the atlases listed for
 * it, once per language. The second follows each property list to its texture and compares sizes
 * read straight from the PNG header, then checks that the digit fonts divide into whole cells. A
 * missing file reads as empty text, so it surfaces as a failed expectation and not as an
 * exception.
 */
#include "game/app/AssetManifest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace {

const std::filesystem::path kRoot = std::filesystem::path(VF_SOURCE_DIR) / "assets";

std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Width and height from a PNG's IHDR chunk; (0, 0) if the file is not a PNG.
std::pair<uint32_t, uint32_t> pngSize(const std::filesystem::path& p) {
    // A PNG starts with an 8-byte signature, then the chunk length, the name IHDR at offset 12,
    // the width at 16 and the height at 20, so 24 bytes are enough.
    std::string head = readText(p).substr(0, 24);
    if (head.size() < 24 || head.compare(1, 3, "PNG") != 0 || head.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    // Big-endian: bytes 00 00 08 00 give 2048. The cast to unsigned char keeps bytes of 0x80 and
    // above from being sign-extended into the higher bits.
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
    // The key goes into the pattern unescaped, so it must not hold regex characters.
    std::smatch m;
    std::regex re("<key>" + key + "</key>\\s*<string>([^<]*)</string>");
    return std::regex_search(text, m, re) ? m[1].str() : std::string();
}

class AtlasTexts {
  public:
    // Each atlas is read once and then searched for many frames. The returned reference stays
    // valid while others are added, because std::map does not move its elements.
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
    ASSERT_TRUE(std::filesystem::is_directory(kRoot)) << kRoot;
    AtlasTexts atlases;
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.name);
        for (const std::string& f : AssetManifest::files(lang.chinese))
            EXPECT_TRUE(std::filesystem::is_regular_file(kRoot / f)) << "missing file " << f;

        const auto frames = AssetManifest::frames(lang.chinese);
        // A lower bound, so that an empty or cut-down list cannot pass the loop below unnoticed.
        EXPECT_GT(frames.size(), 350u);
        for (const auto& af : frames) {
            ASSERT_FALSE(af.atlases.empty()) << af.frame;
            bool found = false;
            for (const std::string& a : af.atlases) {
                EXPECT_TRUE(std::filesystem::is_regular_file(kRoot / a)) << "missing atlas " << a;
                // Being in one atlas is enough. Once found, the later atlases are not searched,
                // but their existence is still checked.
                found = found ||
                        atlases.get(a).find("<key>" + af.frame + "</key>") != std::string::npos;
            }
            EXPECT_TRUE(found) << "frame " << af.frame << " is in none of the atlases loaded by "
                               << "then (first: " << af.atlases.front() << ")";
        }
    }
}

TEST(AssetManifestTest, atlas_textures_and_fonts_exist_and_fit_the_engine_limits) {
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.name);
        for (const std::string& f : AssetManifest::files(lang.chinese)) {
            if (f.size() < 6 || f.substr(f.size() - 6) != ".plist") continue;
            const std::string text = readText(kRoot / f);
            const std::string texture = plistString(text, "textureFileName");
            ASSERT_FALSE(texture.empty()) << f << " names no texture";
            const auto png = (kRoot / f).parent_path() / texture;
            const auto [w, h] = pngSize(png);
            EXPECT_GT(w, 0u) << png << " is not a PNG";
            EXPECT_LE(w, 2048u) << png;
            EXPECT_LE(h, 2048u) << png;
            const std::string size = plistString(text, "size");
            if (!size.empty()) {
                EXPECT_EQ(size, "{" + std::to_string(w) + "," + std::to_string(h) + "}") << f;
            }
        }
    }
    // character-map fonts: one row of cells from '0'
    const std::pair<const char*, std::pair<uint32_t, uint32_t>> fonts[] = {
        {"fonts/num_distance_small.png", {21, 29}}, {"fonts/num_distance_big.png", {35, 48}}};
    // The pair is the cell's width and height. With cells 21 wide the picture must be a multiple
    // of 21 and at least 210 wide.
    for (const auto& [name, cell] : fonts) {
        const auto [w, h] = pngSize(kRoot / name);
        EXPECT_EQ(h, cell.second) << name;
        EXPECT_EQ(w % cell.first, 0u) << name;
        EXPECT_GE(w / cell.first, 10u) << name << " lacks the digits";
    }
}

} // namespace
