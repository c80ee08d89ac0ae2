#include "engine/assets/FileSystem.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/Texture.h"
#include "engine/services/Log.h"

#include <gtest/gtest.h>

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

TEST_F(SpriteFrameCacheTest, AnAtlasLoadsItsFramesOnceFromOneTexture) {
    ASSERT_TRUE(cache.addSpriteFramesWithFile("Images/GameScene/enemies.plist"));
    const size_t frames = cache.size();
    EXPECT_EQ(frames, 44u);
    SpriteFrame* plane = cache.getSpriteFrameByName("enemy_level7.png");
    ASSERT_NE(plane, nullptr);
    EXPECT_GT(plane->getRect().size.width, 0);
    EXPECT_GT(plane->getOriginalSize().height, 0);
    EXPECT_EQ(plane->getTexture(), cache.getSpriteFrameByName("enemy_force.png")->getTexture());

    // A second load keeps the very same frames and textures.
    ASSERT_TRUE(cache.addSpriteFramesWithFile("Images/GameScene/enemies.plist"));
    EXPECT_EQ(cache.size(), frames);
    EXPECT_EQ(cache.getSpriteFrameByName("enemy_level7.png"), plane);
    EXPECT_EQ(TextureCache::instance().size(), 1u);
}

TEST_F(SpriteFrameCacheTest, MissingFramesAndBadFilesGiveOneLineNamingThem) {
    LogCapture log;
    EXPECT_EQ(cache.getSpriteFrameByName("no_such_frame.png"), nullptr);
    EXPECT_EQ(cache.getSpriteFrameByName("no_such_frame.png"), nullptr);
    EXPECT_EQ(log.count("no_such_frame.png"), 1u);

    EXPECT_FALSE(cache.addSpriteFramesWithFile("malformed.plist"));
    EXPECT_EQ(log.count("malformed.plist"), 1u);
    EXPECT_FALSE(cache.addSpriteFramesWithFile("Images/none.plist"));
    EXPECT_EQ(log.count("Images/none.plist"), 1u);
    EXPECT_EQ(cache.size(), 0u);
}

} // namespace
} // namespace vf
