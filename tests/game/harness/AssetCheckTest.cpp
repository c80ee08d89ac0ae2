#include "game/harness/AssetCheck.h"

#include "engine/assets/FileSystem.h"
#include "tests/engine/services/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vf::test {
namespace {

namespace fs = std::filesystem;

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

TEST_F(AssetCheckTest, TheRealTreeLacksNothingInEitherLanguage) {
    for (bool chinese : {false, true}) {
        int code = -1;
        EXPECT_EQ(check(std::string(VF_SOURCE_DIR) + "/assets", chinese, code), "") << chinese;
        EXPECT_EQ(code, 0);
    }
}

TEST_F(AssetCheckTest, MissingFilesAtlasPicturesParticlePicturesAndFramesAreEachNamed) {
    TempDir copy;
    const fs::path root = copy.file("assets");
    fs::copy(std::string(VF_SOURCE_DIR) + "/assets", root, fs::copy_options::recursive);
    fs::remove(root / "Audio/click.mp3");
    fs::remove(root / "Images/GameScene/enemies.png");
    fs::remove(root / "Images/GameScene/eat_particle.png");
    // A frame renamed inside its atlas.
    const fs::path atlas = root / "Images/GameScene/enemies.plist";
    std::stringstream text;
    text << std::ifstream(atlas).rdbuf();
    std::string xml = text.str();
    const std::string frame = "<key>enemy_level7.png</key>";
    ASSERT_NE(xml.find(frame), std::string::npos);
    xml.replace(xml.find(frame), frame.size(), "<key>enemy_level7_old.png</key>");
    std::ofstream(atlas) << xml;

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

} // namespace
} // namespace vf::test
