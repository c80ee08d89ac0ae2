/*
 * Tests the scrolling backdrop of CommonLayer: two copies of a strip, one above the other, move
 * down and wrap, and backdrops 1 and 2 add an overlay pair that moves twice as fast. show() puts a
 * small subclass on the stage with a chosen backdrop and step. From there a test either calls
 * updateBgPosition() itself, to count single ticks, or lets frames run, at two ticks a frame.
 * Other tests take the layer off the stage and put it back, remove picture files, or post
 * update_gold to see who still listens.
 */
#include "game/ui/CommonLayer.h"

#include "engine/assets/FileSystem.h"
#include "engine/assets/Texture.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/services/Clock.h"
#include "engine/services/Log.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/Random.h"
#include "tests/game/data/GameDataTest.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vf::test {
namespace {

// A screen built on the backdrop layer, as the fight and the menus are.
class BackdropScreen : public CommonLayer {
  public:
    // Both values are set in the constructor, before the layer enters a scene. An index of -1 asks
    // the layer to choose a backdrop itself.
    BackdropScreen(int index, float step) : CommonLayer("BackdropScreen") {
        backgroundIndex_ = index;
        scrollStep_ = step;
    }
    // Counts the calls, so that a test can see the notification arrive at the override.
    void updateGoldNotificationCallBack(RefCounted*) override { ++coinRefreshes; }
    int coinRefreshes = 0;
};

class CommonLayerTest : public GameDataTest {
  protected:
    // The returned reference keeps the layer alive when a test takes it out of its parent.
    Ref<BackdropScreen> show(int index, float step = 2.0f) {
        auto layer = make<BackdropScreen>(index, step);
        auto scene = Scene::create();
        scene->addChild(layer);
        runScene(scene);
        return layer;
    }
};

TEST_F(CommonLayerTest, each_backdrop_has_its_strip_and_only_1_and_2_an_overlay) {
    struct Case {
        int index;
        const char* picture;
        const char* overlay; // nullptr: none
    };
    const std::vector<Case> cases = {
        {0, "Images/Public/scroll_bg0.jpg", nullptr},
        {1, "Images/Public/scroll_bg1.jpg", "Images/Public/scroll_bg1_1.png"},
        {2, "Images/Public/scroll_bg2.jpg", "Images/Public/scroll_bg2_1.png"},
    };
    for (const Case& c : cases) {
        auto layer = show(c.index);
        ASSERT_NE(layer->getBackgroundA(), nullptr) << c.index;
        ASSERT_NE(layer->getBackgroundB(), nullptr) << c.index;
        for (Sprite* copy : {layer->getBackgroundA(), layer->getBackgroundB()}) {
            EXPECT_EQ(copy->getFrameName(), c.picture);
            EXPECT_EQ(copy->getAnchorPoint(), Vec2(0, 0));
            // The strip lies at -2 and the overlay at -1, so the overlay is drawn over the strip
            // and both stay beneath children of order 0 or higher.
            EXPECT_EQ(copy->getLocalZOrder(), -2);
        }
        EXPECT_EQ(layer->getBackgroundA()->getPosition(), Vec2(0, 0));
        EXPECT_EQ(layer->getBackgroundB()->getPosition(), Vec2(0, 1134));
        if (!c.overlay) {
            EXPECT_EQ(layer->getOverlayA(), nullptr);
            EXPECT_EQ(layer->getOverlayB(), nullptr);
            // Two children are the two strip copies, so nothing else was added in place of an
            // overlay.
            EXPECT_EQ(layer->getChildrenCount(), 2u);
            continue;
        }
        ASSERT_NE(layer->getOverlayA(), nullptr) << c.index;
        ASSERT_NE(layer->getOverlayB(), nullptr) << c.index;
        for (Sprite* copy : {layer->getOverlayA(), layer->getOverlayB()}) {
            EXPECT_EQ(copy->getFrameName(), c.overlay);
            EXPECT_EQ(copy->getLocalZOrder(), -1);
        }
        EXPECT_EQ(layer->getOverlayB()->getPosition(), Vec2(0, 1134));
    }
}

TEST_F(CommonLayerTest, index_minus_1_picks_from_the_generator_seeded_with_the_clock) {
    auto layer = show(-1);
    // Repeats the layer's own steps after the fact: seed with the clock's whole seconds, draw
    // once, take the remainder by 3. It relies on both clock readings falling in the same second.
    randomSeed(long(Clock::nowSeconds()));
    EXPECT_EQ(layer->getBackgroundIndex(), int(randomInt() % 3));
}

TEST_F(CommonLayerTest, at_step_2_the_strip_wraps_after_568_ticks) {
    auto layer = show(1);
    Sprite* a = layer->getBackgroundA();
    Sprite* b = layer->getBackgroundB();
    Sprite* overlay = layer->getOverlayA();
    // Each call is one tick of one step, whatever the time passed in, as the 0 here shows. 567
    // ticks of 2 bring the first copy to -1134.
    for (int tick = 0; tick < 567; ++tick)
        layer->updateBgPosition(0);
    EXPECT_EQ(a->getPosition(), Vec2(0, -1134));
    // The second copy is placed from the first, at its y plus 1136: -1134 + 1136 = 2. Moved on its
    // own from its starting 1134 it would be at 0 by now.
    EXPECT_EQ(b->getPosition(), Vec2(0, 2));
    layer->updateBgPosition(0);
    EXPECT_EQ(a->getPosition(), Vec2(0, 0));
    EXPECT_EQ(b->getPosition(), Vec2(0, 1136));
    // The overlay moves twice as far: 568 ticks are two of its wraps.
    EXPECT_EQ(overlay->getPosition(), Vec2(0, 0));
    // At 4 a tick the overlay needs 284 ticks for 1136, so tick 569 is the first of its third
    // round: -4, with its second copy at 1136 - 4 = 1132.
    layer->updateBgPosition(0);
    EXPECT_EQ(overlay->getPosition(), Vec2(0, -4));
    EXPECT_EQ(layer->getOverlayB()->getPosition(), Vec2(0, 1132));
}

TEST_F(CommonLayerTest, scrolls_120_ticks_a_second_while_on_stage) {
    auto layer = show(0);
    advance(1.0);
    // 120 ticks of 2 make 240, well short of the wrap at 1136, so the position still shows the
    // whole distance.
    EXPECT_EQ(layer->getBackgroundA()->getPositionY(), -240);
}

TEST_F(CommonLayerTest, re_entering_keeps_the_strip_its_position_and_its_choice) {
    auto layer = show(-1);
    const int choice = layer->getBackgroundIndex();
    Sprite* a = layer->getBackgroundA();
    const size_t children = layer->getChildrenCount();
    frames(10);
    const float y = a->getPositionY();
    // The strip must have left 0, or a restart from the top could not be told from a kept
    // position.
    ASSERT_LT(y, 0);

    // The parent has to be read before the removal, which clears it.
    Node* parent = layer->getParent();
    layer->removeFromParent(false);
    frames(10);
    EXPECT_EQ(a->getPositionY(), y) << "no scrolling off stage";
    parent->addChild(layer);
    EXPECT_EQ(layer->getBackgroundA(), a);
    EXPECT_EQ(layer->getChildrenCount(), children);
    // The index was -1 at first, so a second entry that chose again could change the picture.
    EXPECT_EQ(layer->getBackgroundIndex(), choice);
    EXPECT_EQ(a->getPositionY(), y);
    frames(1);
    EXPECT_EQ(a->getPositionY(), y - 4) << "scrolling resumes from where it stopped";
}

// The strip goes on with whatever copies could be made; a second entry builds nothing more.
TEST_F(CommonLayerTest, missing_pictures_are_named_once_and_the_rest_still_scrolls) {
    struct Case {
        const char* what;
        std::vector<const char*> present; // copied into the only search path
        bool strip, overlay;
    };
    const std::vector<Case> cases = {
        {"no pictures at all", {}, false, false},
        {"overlay missing", {"Images/Public/scroll_bg1.jpg"}, true, false},
        {"strip missing", {"Images/Public/scroll_bg1_1.png"}, false, true},
    };
    for (const Case& c : cases) {
        // The address difference is the case's index, which gives each case a folder of its own,
        // free of pictures copied for an earlier one.
        const std::string root = dataDir() + "/" + std::to_string(&c - cases.data());
        std::filesystem::create_directories(root + "/Images/Public");
        for (const char* file : c.present)
            std::filesystem::copy_file(std::string(VF_SOURCE_DIR "/assets/") + file,
                                       root + "/" + file);
        FileSystem::instance().setSearchPaths({root});
        // Textures loaded by earlier cases would hide a missing file, and a message already logged
        // once would not come again, so both memories are cleared before the layer is built.
        TextureCache::instance().clear();
        resetLogOnce();
        LogCapture log;
        auto layer = show(1);
        EXPECT_EQ(layer->getBackgroundA() != nullptr, c.strip) << c.what;
        EXPECT_EQ(layer->getOverlayA() != nullptr, c.overlay) << c.what;
        // Two copies need the same file, yet its absence is reported once. Neither file name is
        // part of the other, so the two counts stay apart.
        EXPECT_EQ(log.count("scroll_bg1_1.png"), c.overlay ? 0u : 1u) << c.what;
        EXPECT_EQ(log.count("scroll_bg1.jpg"), c.strip ? 0u : 1u) << c.what;

        const size_t children = layer->getChildrenCount();
        frames(10);
        Node* parent = layer->getParent();
        layer->removeFromParent(false);
        parent->addChild(layer);
        frames(10);
        EXPECT_EQ(layer->getChildrenCount(), children) << c.what << ": nothing built twice";
        if (c.strip) {
            // Ten frames before the removal and ten after it make 40 ticks of 2, which is 80.
            EXPECT_EQ(layer->getBackgroundA()->getPositionY(), -80) << c.what;
            EXPECT_EQ(layer->getBackgroundB()->getPositionY(), 1136 - 80) << c.what;
        }
    }
}

TEST_F(CommonLayerTest, update_gold_reaches_the_subclass_until_the_layer_is_gone) {
    auto layer = show(0);
    NotificationCenter::instance().post("update_gold");
    EXPECT_EQ(layer->coinRefreshes, 1);
    // The stage and the test's own reference both hold the layer, so both must let go before it is
    // destroyed and its observer removed.
    Stage::instance().reset();
    layer.reset();
    EXPECT_EQ(NotificationCenter::instance().observerCount("update_gold"), 0u);
    // Nobody is left to receive this post; an observer left behind would be called on a destroyed
    // layer.
    NotificationCenter::instance().post("update_gold");
}

} // namespace
} // namespace vf::test
