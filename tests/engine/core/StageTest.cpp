/*
 * Checks how the stage maps its 768x1136 design area to a window and how it swaps scenes.
 * setFrameSize leads to a game area inside the window, the visible part of the design fills that
 * area, and designToPixel and pixelToDesign convert between the two. A scene fixes its visible
 * rectangle when it is created, so a window can give different results before and after a new
 * scene is made. runWithScene and replaceScene only queue a scene; the next frame() brings it in.
 * The tests share one Stage instance, so they reset it and put back a window size they changed.
 */
#include "engine/core/Stage.h"

#include "engine/core/Scene.h"
#include "tests/engine/StageTestSupport.h"

#include <string>
#include <vector>

namespace vf::test {
namespace {

TEST(StageScreen, visible_rectangle_follows_the_no_border_rule) {
    struct Case {
        Size window;
        Vec2 origin;
        Size visible;
    };
    // scale = max(W / 768, H / 1136); V = window / scale; O = (D - V) / 2.
    const Case cases[] = {
        {{768, 1136}, {0, 0}, {768, 1136}},          {{1080, 1920}, {64.5f, 0}, {639, 1136}},
        {{1080, 2400}, {128.4f, 0}, {511.2f, 1136}}, {{1536, 2048}, {0, 56}, {768, 1024}},
        {{1200, 1600}, {0, 56}, {768, 1024}},
    };
    Stage& stage = Stage::instance();
    stage.reset();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width << "x" << c.window.height);
        stage.setFrameSize(c.window);
        EXPECT_EQ(stage.getWinSize(), Size(768, 1136));
        EXPECT_NEAR(stage.getVisibleOrigin().x, c.origin.x, 1e-3);
        EXPECT_NEAR(stage.getVisibleOrigin().y, c.origin.y, 1e-3);
        EXPECT_NEAR(stage.getVisibleSize().width, c.visible.width, 1e-3);
        EXPECT_NEAR(stage.getVisibleSize().height, c.visible.height, 1e-3);
        // The visible rectangle fills the window exactly: O is the bottom-left pixel corner.
        const Vec2 bottomLeft = stage.designToPixel(c.origin);
        const Vec2 topRight =
            stage.designToPixel(c.origin + Vec2(c.visible.width, c.visible.height));
        EXPECT_NEAR(bottomLeft.x, 0, 1e-2);
        // Pixel y runs down while design y runs up, so the bottom of the visible rectangle lands
        // at the window's height and its top at 0.
        EXPECT_NEAR(bottomLeft.y, c.window.height, 1e-2);
        EXPECT_NEAR(topRight.x, c.window.width, 1e-2);
        EXPECT_NEAR(topRight.y, 0, 1e-2);
        const Vec2 back = stage.pixelToDesign(stage.designToPixel({300, 500}));
        EXPECT_NEAR(back.x, 300, 1e-3);
        EXPECT_NEAR(back.y, 500, 1e-3);
    }
    stage.setFrameSize({768, 1136});
}

TEST(StageScreen, game_area_is_the_largest_centred_rectangle_between_the_tallest_and_widest_shapes) {
    struct Case {
        const char* what;
        Size window;
        Rect area;    // pixels, y down
        Rect visible; // design units
    };
    // The area's shape is held between 3:4 and 3:7, centred, in whole pixels. A 1920x1080 window
    // is too wide: 1080 * 3 / 4 = 810 across, from (1920 - 810) / 2 = 555. A 600x2000 one is too
    // tall: 600 * 7 / 3 = 1400 down, from 300. At 1536x2047 the width 1535.25 drops to 1535, and
    // the half pixel beside it leaves x at 0.
    const Case cases[] = {
        {"portrait phone", {1080, 1920}, {0, 0, 1080, 1920}, {64.5f, 0, 639, 1136}},
        {"tallest phone", {1080, 2520}, {0, 0, 1080, 2520}, {140.571f, 0, 486.857f, 1136}},
        {"a pixel taller than the tallest", {1080, 2521}, {0, 0, 1080, 2520}, {140.571f, 0, 486.857f, 1136}},
        {"a pixel shorter than 3:4", {1536, 2047}, {0, 0, 1535, 2047}, {0, 55.9167f, 768, 1024.1667f}},
        {"3:4 tablet", {1536, 2048}, {0, 0, 1536, 2048}, {0, 56, 768, 1024}},
        {"a pixel wider than 3:4", {1537, 2048}, {0, 0, 1536, 2048}, {0, 56, 768, 1024}},
        {"square", {1000, 1000}, {125, 0, 750, 1000}, {0, 56, 768, 1024}},
        {"16:9", {1920, 1080}, {555, 0, 810, 1080}, {0, 56, 768, 1024}},
        {"ultra-wide", {3440, 1440}, {1180, 0, 1080, 1440}, {0, 56, 768, 1024}},
        {"very tall", {600, 2000}, {0, 300, 600, 1400}, {140.571f, 0, 486.857f, 1136}},
    };
    Stage& stage = Stage::instance();
    stage.reset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stage.setFrameSize(c.window);
        const Rect a = stage.getGameArea();
        EXPECT_EQ(a, Stage::gameAreaOf(c.window));
        EXPECT_EQ(a, c.area);
        EXPECT_NEAR(stage.getVisibleOrigin().x, c.visible.origin.x, 1e-3);
        EXPECT_NEAR(stage.getVisibleOrigin().y, c.visible.origin.y, 1e-3);
        EXPECT_NEAR(stage.getVisibleSize().width, c.visible.size.width, 1e-3);
        EXPECT_NEAR(stage.getVisibleSize().height, c.visible.size.height, 1e-3);
        // The visible rectangle fills the game area: O at its bottom-left corner.
        const Vec2 bottomLeft = stage.designToPixel(c.visible.origin);
        const Vec2 topRight = stage.designToPixel(
            c.visible.origin + Vec2(c.visible.size.width, c.visible.size.height));
        EXPECT_NEAR(bottomLeft.x, a.getMinX(), 1e-2);
        EXPECT_NEAR(bottomLeft.y, a.getMaxY(), 1e-2);
        EXPECT_NEAR(topRight.x, a.getMaxX(), 1e-2);
        EXPECT_NEAR(topRight.y, a.getMinY(), 1e-2);
        const Affine m = stage.designToPixelTransform();
        EXPECT_NEAR(m.apply({300, 500}).x, stage.designToPixel({300, 500}).x, 1e-3);
        EXPECT_NEAR(m.apply({300, 500}).y, stage.designToPixel({300, 500}).y, 1e-3);
        const Vec2 back = stage.pixelToDesign(stage.designToPixel({300, 500}));
        EXPECT_NEAR(back.x, 300, 1e-3);
        EXPECT_NEAR(back.y, 500, 1e-3);
        // The area is half open: its left and top edges belong to it, the right and bottom ones do
        // not.
        EXPECT_TRUE(stage.isInGameArea(a.origin));
        EXPECT_FALSE(stage.isInGameArea({a.getMaxX(), a.getMidY()}));
        EXPECT_FALSE(stage.isInGameArea({a.getMinX() - 1, a.getMidY()}));
        EXPECT_FALSE(stage.isInGameArea({a.getMidX(), a.getMinY() - 1}));
        EXPECT_FALSE(stage.isInGameArea({a.getMidX(), a.getMaxY()}));
    }
    stage.setFrameSize({768, 1136});
}

// A shown scene keeps the visible rectangle it was laid out with, drawn whole and centred in
// the new game area; the next scene created is laid out for the new shape.
TEST(StageScreen, a_resized_scene_is_drawn_whole_and_the_next_scene_fits_the_new_shape) {
    Stage& stage = Stage::instance();
    stage.reset();
    stage.setFrameSize({768, 1136});
    stage.runWithScene(Scene::create());
    // The queued scene becomes the shown one here; the resize below has to find it in place.
    stage.frame(1.0f / 60);

    stage.setFrameSize({1920, 1080}); // game area 810x1080 from x = 555
    EXPECT_EQ(stage.getVisibleSize(), Size(768, 1136)) << "the shown screen was laid out again";
    // The full 1136 units must fit in 1080 pixels, so the scale is about 0.951 and the drawn width
    // about 730, narrower than the 810 that the window's own game area has.
    const float scale = 1080.0f / 1136;
    EXPECT_NEAR(stage.getScaleFactor(), scale, 1e-5);
    const Rect drawn = stage.getGameArea();
    EXPECT_NEAR(drawn.size.width, 768 * scale, 1e-2);
    EXPECT_NEAR(drawn.size.height, 1080, 1e-2);
    EXPECT_NEAR(drawn.getMidX(), 960, 1e-2);
    EXPECT_NEAR(stage.designToPixel({0, 0}).x, drawn.getMinX(), 1e-2);
    EXPECT_NEAR(stage.designToPixel({768, 1136}).y, 0, 1e-2);
    // This point, at about x = 593, is still inside the 810 wide area that begins at 555, so the
    // check tells the drawn area from the window's own.
    EXPECT_FALSE(stage.isInGameArea({drawn.getMinX() - 2, 540})) << "the strip beside it is a bar";

    // Creating a scene is enough to change the visible size, even before it replaces the shown
    // one, so it must be created after the resize.
    auto next = Scene::create();
    EXPECT_EQ(next->getVisibleRect(), Rect(0, 56, 768, 1024));
    EXPECT_EQ(stage.getVisibleSize(), Size(768, 1024)) << "a new scene is laid out afresh";
    stage.replaceScene(next);
    stage.frame(1.0f / 60);
    EXPECT_EQ(stage.getGameArea(), Rect(555, 0, 810, 1080));
    EXPECT_NEAR(stage.getScaleFactor(), 810.0f / 768, 1e-5);
    stage.reset();
    stage.setFrameSize({768, 1136});
}

// A scene built for one shape and shown in another (a phone turned in a round) shows as much
// of the design area around its visible rectangle as the new shape takes, not just itself.
TEST(StageScreen, a_scene_built_for_another_shape_fills_as_much_of_the_new_one_as_the_design_reaches) {
    struct Case {
        const char* what;
        Size built, shown;
        Rect drawnDesign; // the part of the design area drawn
        Rect drawnPixels;
    };
    // The scale is the largest at which the visible rectangle the scene was built with still fits
    // the new area. First case: min(540 / 768, 1200 / 1024) = 0.703, so 1136 units take 798.75
    // pixels, from (1200 - 798.75) / 2 = 200.625. Second: min(540 / 486.857, 720 / 1136) = 0.634,
    // so 768 units take 486.76 of the 540 across.
    const Case cases[] = {
        // visible 768x1024 of a 3:4 area; upright it grows to the design's full height, not beyond
        {"sideways then upright", {1280, 720}, {540, 1200}, {0, 0, 768, 1136}, {0, 200.625f, 540, 798.75f}},
        // visible 486.857x1136 of a 9:21 area; in a 3:4 one the whole design width fits
        {"upright then sideways", {600, 1400}, {1280, 720}, {0, 0, 768, 1136}, {396.62f, 0, 486.76f, 720}},
    };
    Stage& stage = Stage::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stage.reset();
        stage.setFrameSize(c.built);
        stage.runWithScene(Scene::create());
        stage.frame(1.0f / 60);
        stage.setFrameSize(c.shown);
        const Rect drawn = stage.getGameArea();
        EXPECT_NEAR(drawn.getMinX(), c.drawnPixels.getMinX(), 0.1);
        EXPECT_NEAR(drawn.getMinY(), c.drawnPixels.getMinY(), 0.1);
        EXPECT_NEAR(drawn.size.width, c.drawnPixels.size.width, 0.1);
        EXPECT_NEAR(drawn.size.height, c.drawnPixels.size.height, 0.1);
        // The drawn part's corners are the design's corners there.
        const Vec2 bottomLeft = stage.designToPixel(c.drawnDesign.origin);
        const Vec2 topRight = stage.designToPixel({c.drawnDesign.getMaxX(), c.drawnDesign.getMaxY()});
        EXPECT_NEAR(bottomLeft.x, drawn.getMinX(), 0.1);
        EXPECT_NEAR(bottomLeft.y, drawn.getMaxY(), 0.1);
        EXPECT_NEAR(topRight.x, drawn.getMaxX(), 0.1);
        EXPECT_NEAR(topRight.y, drawn.getMinY(), 0.1);
    }
    stage.reset();
    stage.setFrameSize({768, 1136});
}

// Kept outside the fixture because scenes still write to it when they are destroyed, which can be
// as late as TearDown.
std::vector<std::string> g_log;

// Writes a line for the steps of a scene's life. The enter, exit and cleanup overrides call Scene
// first, so their line means the base work is done; update only logs.
struct LoggedScene : Scene {
    std::string id;
    explicit LoggedScene(std::string name) : id(std::move(name)) {}
    ~LoggedScene() override { g_log.push_back(id + " destroyed"); }
    void onEnter() override {
        Scene::onEnter();
        g_log.push_back(id + " enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        g_log.push_back(id + " entered");
    }
    void onExit() override {
        Scene::onExit();
        g_log.push_back(id + " exit");
    }
    void cleanup() override {
        Scene::cleanup();
        g_log.push_back(id + " cleanup");
    }
    void update(float) override { g_log.push_back(id + " update"); }
};

struct SceneReplacement : ::testing::Test {
    void SetUp() override {
        // Reset first, clear second: letting go of a scene from an earlier test can itself write
        // to the log.
        Stage::instance().reset();
        g_log.clear();
    }
    void TearDown() override { Stage::instance().reset(); }
};

TEST_F(SceneReplacement, old_scene_exits_cleans_up_and_dies_before_the_new_one_enters_at_the_next_frame) {
    Stage& stage = Stage::instance();
    // No local variable keeps the scene, so its destruction shows in the log as soon as the stage
    // lets go of it.
    stage.runWithScene(make<LoggedScene>("A"));
    EXPECT_TRUE(g_log.empty()) << "nothing happens before the next frame";
    stage.frame(1.0f / 60);
    ASSERT_EQ(g_log, (std::vector<std::string>{"A enter", "A entered"}));
    // Without a scheduled update, the missing "A update" in the replacement frame would prove
    // nothing.
    stage.getRunningScene()->scheduleUpdate();
    stage.frame(1.0f / 60);
    g_log.clear();

    stage.replaceScene(make<LoggedScene>("B"));
    EXPECT_EQ(g_log, (std::vector<std::string>{})) << "replacement waits for the next frame";
    EXPECT_TRUE(stage.hasPendingScene());
    stage.frame(1.0f / 60);
    // A's update does not run in the replacement frame: the change comes first.
    EXPECT_EQ(g_log, (std::vector<std::string>{"A exit", "A cleanup", "A destroyed", "B enter",
                                               "B entered"}));
    EXPECT_EQ(static_cast<LoggedScene*>(stage.getRunningScene())->id, "B");
}

TEST_F(SceneReplacement, only_the_last_of_two_replacements_in_one_frame_enters) {
    Stage& stage = Stage::instance();
    stage.runWithScene(make<LoggedScene>("A"));
    stage.replaceScene(make<LoggedScene>("B"));
    stage.frame(1.0f / 60);
    // A never entered, so it leaves no exit or cleanup line, only its destruction, and that comes
    // before B enters.
    EXPECT_EQ(g_log, (std::vector<std::string>{"A destroyed", "B enter", "B entered"}));
}

} // namespace
} // namespace vf::test
