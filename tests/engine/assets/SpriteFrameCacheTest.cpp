/*
 * Checks loading atlases into the process-wide sprite frame cache, both from the game's real
 * assets and from small plists written to a temporary folder. Loading an atlas stores its frames
 * by name and its picture in TextureCache; asking for a name then gives the frame from the atlas
 * loaded last. Both caches are cleared around each test, since frames left by an earlier one would
 * change the counts. The record of lines logged once is reset too, as a name already reported
 * would stay silent.
 */
#include "engine/assets/FileSystem.h"
#include "engine/assets/MissingAssets.h"
#include "engine/assets/Plist.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/Texture.h"
#include "engine/services/Log.h"
#include "tests/engine/services/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace vf {
namespace {

class SpriteFrameCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        files.setSearchPaths({std::string(VF_SOURCE_DIR) + "/assets",
                              std::string(VF_TEST_FIXTURES) + "/plist"});
        cache.clear();
        TextureCache::instance().clear();
        resetLogOnce();
    }
    void TearDown() override {
        cache.clear();
        TextureCache::instance().clear();
        files.setSearchPaths({});
    }

    FileSystem& files = FileSystem::instance();
    SpriteFrameCache& cache = SpriteFrameCache::instance();
};

TEST_F(SpriteFrameCacheTest, an_atlas_loads_its_frames_once_from_one_texture) {
    ASSERT_TRUE(cache.addSpriteFramesWithFile("Images/GameScene/enemies.plist"));
    const size_t frames = cache.size();
    // This is the number of frames in the shipped atlas, so adding or removing one there changes
    // it.
    EXPECT_EQ(frames, 44u);
    SpriteFrame* plane = cache.getSpriteFrameByName("enemy_level7.png");
    ASSERT_NE(plane, nullptr);
    EXPECT_GT(plane->getRect().size.width, 0);
    EXPECT_GT(plane->getOriginalSize().height, 0);
    EXPECT_EQ(plane->getTexture(), cache.getSpriteFrameByName("enemy_force.png")->getTexture());

    // A second load keeps the very same frames and textures.
    ASSERT_TRUE(cache.addSpriteFramesWithFile("Images/GameScene/enemies.plist"));
    EXPECT_EQ(cache.size(), frames);
    // Comparing pointers catches a reload that builds equal but new frames.
    EXPECT_EQ(cache.getSpriteFrameByName("enemy_level7.png"), plane);
    EXPECT_EQ(TextureCache::instance().size(), 1u);
}

// The two languages' atlases hold the same frame names: the one loaded last is the one drawn,
// also when it was loaded before (a player who turns the language there and back).
TEST_F(SpriteFrameCacheTest, loading_an_atlas_again_brings_its_frames_back_over_the_other_languages) {
    const char* const kEnglish = "Images/Public/public_en.plist";
    const char* const kChinese = "Images/Public/public_cn.plist";
    auto pictureOf = [&] { return cache.getSpriteFrameByName("btn_options.png")->getTexture()->name(); };
    ASSERT_TRUE(cache.addSpriteFramesWithFile(kEnglish));
    EXPECT_EQ(pictureOf(), "Images/Public/public_en.png");
    // In the first round the Chinese atlas is new; in the second both have been loaded before, so
    // each switch has to bring back an atlas the cache already knows.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(cache.addSpriteFramesWithFile(kChinese));
        EXPECT_EQ(pictureOf(), "Images/Public/public_cn.png");
        ASSERT_TRUE(cache.addSpriteFramesWithFile(kEnglish));
        EXPECT_EQ(pictureOf(), "Images/Public/public_en.png");
    }
    EXPECT_TRUE(cache.isAtlasLoaded(kChinese));
    EXPECT_EQ(TextureCache::instance().size(), 2u) << "each picture read once";
}

TEST_F(SpriteFrameCacheTest, missing_frames_and_bad_files_give_one_line_naming_them) {
    LogCapture log;
    EXPECT_EQ(cache.getSpriteFrameByName("no_such_frame.png"), nullptr);
    // Asked twice on purpose: the second miss must add no line.
    EXPECT_EQ(cache.getSpriteFrameByName("no_such_frame.png"), nullptr);
    EXPECT_EQ(log.count("no_such_frame.png"), 1u);

    EXPECT_FALSE(cache.addSpriteFramesWithFile("malformed.plist"));
    EXPECT_EQ(log.count("malformed.plist"), 1u);
    EXPECT_FALSE(cache.addSpriteFramesWithFile("Images/none.plist"));
    EXPECT_EQ(log.count("Images/none.plist"), 1u);
    // Neither failed load may leave frames behind.
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(SpriteFrameCacheTest, a_frame_outside_its_picture_is_left_out_and_named_when_asked_for) {
    test::TempDir dir;
    std::filesystem::copy_file(std::string(VF_SOURCE_DIR) + "/assets/Images/GameScene/eat_particle.png",
                               dir.file("odd.png"));
    // The picture is 32 x 32; a rotated frame is stored turned, its width running down.
    auto frame = [](const char* name, const char* rect, bool rotated) {
        return std::string("<key>") + name + "</key><dict><key>frame</key><string>" + rect +
               "</string><key>rotated</key><" + (rotated ? "true" : "false") + "/></dict>";
    };
    // Touching the far edge is allowed: corner.png ends at 16 + 16 = 32, but right_by_one.png at
    // 17 + 16 = 33. For a rotated frame width and height swap: turned.png, 32 by 16, covers 16
    // across and 32 down, while turned_by_one.png, 16 by 33, would need 33 across. Frames with a
    // zero side are left out as well.
    std::ofstream(dir.file("odd.plist"))
        << "<plist><dict><key>frames</key><dict>" << frame("whole.png", "{{0,0},{32,32}}", false)
        << frame("turned.png", "{{0,0},{32,16}}", true) << frame("beyond.png", "{{20,0},{16,16}}", false)
        << frame("turned_beyond.png", "{{0,0},{16,40}}", true) << frame("negative.png", "{{-1,0},{8,8}}", false)
        << frame("corner.png", "{{16,16},{16,16}}", false) << frame("right_by_one.png", "{{17,0},{16,16}}", false)
        << frame("down_by_one.png", "{{0,17},{16,16}}", false) << frame("turned_by_one.png", "{{0,0},{16,33}}", true)
        << frame("no_width.png", "{{0,0},{0,8}}", false) << frame("no_height.png", "{{0,0},{8,0}}", false)
        << "</dict><key>metadata</key><dict><key>textureFileName</key><string>odd.png</string></dict></dict></plist>";
    files.setSearchPaths({dir.path()});
    LogCapture log;
    // Bad frames do not fail the atlas; the sound ones beside them still load.
    ASSERT_TRUE(cache.addSpriteFramesWithFile("odd.plist"));
    EXPECT_NE(cache.getSpriteFrameByName("whole.png", false), nullptr);
    EXPECT_NE(cache.getSpriteFrameByName("turned.png", false), nullptr);
    EXPECT_NE(cache.getSpriteFrameByName("corner.png", false), nullptr); // touches both far edges
    for (const char* name : {"beyond.png", "turned_beyond.png", "negative.png", "right_by_one.png", "down_by_one.png",
                             "turned_by_one.png", "no_width.png", "no_height.png"}) {
        EXPECT_EQ(cache.getSpriteFrameByName(name, false), nullptr) << name;
        // The name is matched with its opening quote, as beyond.png is also the end of
        // turned_beyond.png.
        EXPECT_EQ(log.count(std::string("\"") + name + "\" lies outside its 32x32 picture"), 1u) << name;
    }
}

// An atlas of the largest size loads; one byte more is refused unread, named once and noted
// missing.
TEST_F(SpriteFrameCacheTest, an_atlas_is_read_up_to_its_byte_limit_and_refused_one_byte_past) {
    test::TempDir dir;
    std::filesystem::copy_file(std::string(VF_SOURCE_DIR) + "/assets/Images/GameScene/eat_particle.png",
                               dir.file("odd.png"));
    // a.png has no rotated key, and is expected to load without one.
    const std::string head = "<plist><dict><key>frames</key><dict><key>a.png</key><dict><key>frame</key>"
                             "<string>{{0,0},{8,8}}</string></dict></dict><key>metadata</key><dict>"
                             "<key>textureFileName</key><string>odd.png</string></dict></dict></plist>\n";
    // Spaces after the closing tag bring the file to exactly kPlistMaxBytes without changing what
    // it holds; one more space makes over.plist too large.
    const std::string fits = head + std::string(kPlistMaxBytes - head.size(), ' ');
    test::writeAll(dir.file("fits.plist"), fits);
    test::writeAll(dir.file("over.plist"), fits + " ");
    files.setSearchPaths({dir.path()});
    // The list is compared whole below, so names noted by earlier tests must go first.
    clearMissingAssets();
    LogCapture log;
    ASSERT_TRUE(cache.addSpriteFramesWithFile("fits.plist"));
    EXPECT_NE(cache.getSpriteFrameByName("a.png", false), nullptr);
    // Emptied so that the size check below shows over.plist added nothing.
    cache.clear();
    EXPECT_FALSE(cache.addSpriteFramesWithFile("over.plist"));
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(log.count("cannot read atlas \"over.plist\": larger than the limit"), 1u);
    EXPECT_EQ(missingAssets(), std::vector<std::string>{"over.plist"});
    // TearDown does not clear this list.
    clearMissingAssets();
}

} // namespace
} // namespace vf
