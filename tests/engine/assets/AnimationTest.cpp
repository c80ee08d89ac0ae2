/*
 * Builds animations from small in-memory frames and checks their frame list, their duration and
 * their lookup by name. The animation cache is shared by the whole process, so it is emptied
 * around each test. Log messages are captured to show that a failed lookup is reported.
 */
#include "engine/assets/Animation.h"

#include "engine/services/Log.h"

#include <gtest/gtest.h>

namespace vf::test {
namespace {

class AnimationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Messages meant to appear once are remembered between tests; forgetting them lets the
        // counts below start afresh.
        resetLogOnce();
        AnimationCache::instance().clear();
    }
    void TearDown() override { AnimationCache::instance().clear(); }

    static Ref<SpriteFrame> frame(const std::string& name) {
        // 4 x 4 pixels of 4 bytes each make the 64 bytes.
        auto tex = Texture::fromPixels("animation-test.png", 4, 4, std::vector<uint8_t>(64, 255));
        return SpriteFrame::create(name, tex, Rect(0, 0, 4, 4));
    }
};

TEST_F(AnimationTest, holds_frames_delay_and_loops) {
    // The null entry is dropped, so two frames at 0.25 s last 0.5 s, and three loops last 1.5 s.
    auto a = Animation::create({frame("a"), nullptr, frame("b")}, 0.25f);
    EXPECT_EQ(a->getFrames().size(), 2u);
    EXPECT_EQ(a->getLoops(), 1u);
    EXPECT_FALSE(a->getRestoreOriginalFrame());
    EXPECT_EQ(a->getDuration(), 0.5f);
    a->setLoops(3);
    EXPECT_EQ(a->getDuration(), 1.5f);

    // Frames by name come from the sprite-frame cache.
    SpriteFrameCache::instance().addSpriteFrame(frame("animation-test-frame.png"));
    auto named = Animation::create();
    LogCapture log;
    EXPECT_TRUE(named->addSpriteFrameWithName("animation-test-frame.png"));
    // A failed lookup returns false and adds no empty frame, so the count below stays at 1.
    EXPECT_FALSE(named->addSpriteFrameWithName("animation-test-absent.png"));
    EXPECT_EQ(named->getFrames().size(), 1u);
    EXPECT_EQ(log.count("animation-test-absent.png"), 1u);
}

TEST_F(AnimationTest, cache_replaces_by_name_and_reports_a_missing_name_once) {
    auto& cache = AnimationCache::instance();
    auto first = Animation::create({frame("a")}, 0.1f);
    auto second = Animation::create({frame("b"), frame("c")}, 0.2f);
    cache.addAnimation(first, "blast");
    EXPECT_EQ(cache.getAnimation("blast"), first);
    cache.addAnimation(second, "blast");
    EXPECT_EQ(cache.getAnimation("blast"), second);
    EXPECT_EQ(cache.size(), 1u);

    LogCapture log;
    EXPECT_EQ(cache.getAnimation("nowhere"), nullptr);
    // The second miss must still return null but add no second log line.
    EXPECT_EQ(cache.getAnimation("nowhere"), nullptr);
    EXPECT_EQ(log.count("\"nowhere\""), 1u);

    cache.removeAnimation("blast");
    EXPECT_FALSE(cache.hasAnimation("blast"));
    cache.addAnimation(first, "x");
    cache.addAnimation(second, "y");
    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
}

} // namespace
} // namespace vf::test
