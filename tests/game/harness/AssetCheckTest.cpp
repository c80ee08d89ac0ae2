#include "game/harness/AssetCheck.h"

#include "engine/assets/FileSystem.h"
#include "tests/engine/services/StoreTestSupport.h"
#include "tests/game/harness/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vf::test {
namespace {

namespace fs = std::filesystem;

// A copy of the real asset tree to damage.
fs::path copyOfAssets(const TempDir& dir) {
    const fs::path root = dir.file("assets");
    fs::copy(std::string(VF_SOURCE_DIR) + "/assets", root, fs::copy_options::recursive);
    return root;
}

// Replaces the first `from` in a text file; false when it is not there.
bool replaceIn(const fs::path& file, const std::string& from, const std::string& to) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    std::string contents = text.str();
    const auto at = contents.find(from);
    if (at == std::string::npos) return false;
    std::ofstream(file, std::ios::trunc) << contents.replace(at, from.size(), to);
    return true;
}

class AssetCheckTest : public ::testing::Test {
  protected:
    void TearDown() override { FileSystem::instance().setSearchPaths({}); }
    static std::string check(const std::string& root, bool chinese, int& code) {
        FileSystem::instance().setSearchPaths({root});
        std::ostringstream out;
        code = runAssetCheck(chinese, out);
        return out.str();
    }
};

TEST_F(AssetCheckTest, the_real_tree_lacks_nothing_in_either_language) {
    for (bool chinese : {false, true}) {
        int code = -1;
        EXPECT_EQ(check(std::string(VF_SOURCE_DIR) + "/assets", chinese, code), "") << chinese;
        EXPECT_EQ(code, 0);
    }
}

TEST_F(AssetCheckTest, missing_files_atlas_pictures_particle_pictures_and_frames_are_each_named) {
    TempDir copy;
    const fs::path root = copyOfAssets(copy);
    fs::remove(root / "Audio/click.mp3");
    fs::remove(root / "Images/GameScene/enemies.png");
    fs::remove(root / "Images/GameScene/eat_particle.png");
    // A frame renamed inside its atlas.
    ASSERT_TRUE(replaceIn(root / "Images/GameScene/enemies.plist", "<key>enemy_level7.png</key>",
                          "<key>enemy_level7_old.png</key>"));

    int code = -1;
    const std::string out = check(root.string(), false, code);
    EXPECT_EQ(code, 1);
    EXPECT_NE(out.find("Audio/click.mp3\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Images/GameScene/enemies.png (the picture of Images/GameScene/enemies.plist)"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Images/GameScene/eat_particle.png (the picture of Images/GameScene/eat.plist)"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("enemy_level7.png (expected in "), std::string::npos) << out;
}

// Every kind of damage a file can have once it is there: each is one line naming the file.
TEST_F(AssetCheckTest, pictures_sounds_and_property_lists_that_do_not_decode_and_frames_outside_their_picture_are_each_named) {
    TempDir copy;
    const fs::path root = copyOfAssets(copy);
    auto cut = [&](const char* name, uintmax_t keep) { fs::resize_file(root / name, keep); };
    auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(root / name, std::ios::binary | std::ios::trunc) << bytes;
    };
    cut("Images/Public/scroll_bg1_1.png", 200);     // a whole header, the pixels cut off
    cut("Images/GameScene/bullets.png", 300);       // an atlas's picture, the same
    write("Audio/click.mp3", "not a sound at all"); // a sound that is not one
    write("Images/GameScene/eat.plist", "<plist><dict><key>x</key>");
    // A header that claims 30000 x 30000 pixels in a file of a few bytes.
    const unsigned char huge[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                  0, 0, 0x75, 0x30, 0, 0, 0x75, 0x30, 8, 6, 0, 0, 0, 0, 0, 0, 0};
    write("launch.png", std::string(reinterpret_cast<const char*>(huge), sizeof huge));
    // One frame moved beyond the right edge of its picture.
    ASSERT_TRUE(replaceIn(root / "Images/GameScene/enemies.plist", "<string>{{458,1387},{117,107}}</string>",
                          "<string>{{9000,1387},{117,107}}</string>"));

    int code = -1;
    const std::string out = check(root.string(), false, code);
    EXPECT_EQ(code, 1);
    for (const char* line : {
             "Images/Public/scroll_bg1_1.png (cannot decode it",
             "Images/GameScene/bullets.png (the picture of Images/GameScene/bullets.plist: cannot decode it",
             "Audio/click.mp3 (cannot decode it",
             "Images/GameScene/eat.plist (",
             "launch.png (30000x30000 pixels, more than 8192 on a side)",
             "enemy_level7.png (in Images/GameScene/enemies.plist: 9000,1387 117x107 lies outside the",
         })
        EXPECT_NE(("\n" + out).find(std::string("\n") + line), std::string::npos) << line << "\n" << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 6) << out;
}

TEST(AssetReportTest, a_picture_cut_off_after_its_header_is_a_missing_asset_of_the_run) {
    TempDir copy;
    const fs::path root = copyOfAssets(copy);
    const fs::path picture = root / "Images/HomeScene/home_ui.png";
    fs::resize_file(picture, fs::file_size(picture) / 2);
    const auto run = harness_test::runProgram({"--headless", "--seconds", "2", "--report", "json"},
                                              {"VANTAFLUX_ASSETS=" + root.string()});
    EXPECT_EQ(run.code, 1) << run.err;
    EXPECT_NE(run.err.find("vantaflux: missing asset Images/HomeScene/home_ui.png ("), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("\"missing_assets\":[\"Images/HomeScene/home_ui.png\"]"), std::string::npos) << run.out;
}

} // namespace
} // namespace vf::test
