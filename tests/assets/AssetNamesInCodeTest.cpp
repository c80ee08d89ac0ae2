// The asset manifest is written by hand; this keeps it honest against the game's code. Every
// whole asset name quoted in game/ (plain, or a "%d" pattern) must be one the manifest lists,
// so that the manifest's existence checks cover what the screens really open.
#include "game/app/AssetManifest.h"
#include "tests/support/SourceAtlasMap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// Names the code can form but no screen opens.
const std::set<std::string> kNeverOpened = {
    "Images/Public/scroll_bg%d.png", // backdrop indices above 2
};

std::set<std::string> manifestNames() {
    std::set<std::string> out;
    for (bool chinese : {false, true}) {
        for (const std::string& f : AssetManifest::files(sourceAtlasMap(), chinese)) out.insert(f);
        for (const AssetManifest::AtlasFrame& f : AssetManifest::frames(sourceAtlasMap(), chinese)) out.insert(f.frame);
    }
    return out;
}

// "%d" and "%ld" stand for any count; everything else is literal.
std::regex patternOf(const std::string& name) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    std::string escaped = std::regex_replace(name, special, R"(\$&)");
    return std::regex(std::regex_replace(escaped, std::regex("%l?d"), "[0-9]+"));
}

TEST(AssetNamesInCodeTest, every_asset_name_in_the_game_code_is_in_the_manifest) {
    const std::set<std::string> known = manifestNames();
    // a whole relative name: starts with a letter, so suffixes such as "_h.png" are left out
    const std::regex quoted(R"re("([A-Za-z][A-Za-z0-9_/%.\-]*\.(png|jpg|plist|mp3|wav))")re");
    int seen = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VF_SOURCE_DIR) / "game")) {
        const fs::path& p = entry.path();
        if (!entry.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h")) continue;
        if (p.stem() == "AssetManifest") continue;
        std::ifstream in(p, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (std::sregex_iterator m(text.begin(), text.end(), quoted), end; m != end; ++m) {
            const std::string name = (*m)[1].str();
            ++seen;
            if (kNeverOpened.count(name)) continue;
            bool listed = known.count(name) != 0;
            if (!listed && name.find('%') != std::string::npos) {
                const std::regex re = patternOf(name);
                for (const std::string& k : known) listed = listed || std::regex_match(k, re);
            }
            EXPECT_TRUE(listed) << name << " (" << fs::relative(p, VF_SOURCE_DIR).string()
                                << ") is not in the asset manifest";
        }
    }
    EXPECT_GT(seen, 150) << "the scan found too few names to be looking at the game's code";
}

} // namespace
