// The window takes another shape (a phone turned, a window resized) while a screen is up: a
// menu in front is built again for the new shape at once; a panel over it, a guide and a round
// keep what they hold and are drawn in the larger area the design reaches.
#include "engine/core/ScreenRegistry.h"
#include "engine/core/Stage.h"
#include "game/app/AppDelegate.h"
#include "game/app/HomeScene.h"
#include "game/meta/FighterScene.h"
#include "game/meta/SettingLayer.h"
#include "game/play/GameScene.h"
#include "game/play/LoadingScene.h"
#include "tests/game/data/GameDataTest.h"

#include <functional>

namespace vf::test {
namespace {

constexpr Size kUpright{540, 1200}, kSideways{1280, 720};
constexpr int kBuiltBefore = 4711; // a tag on the screen built for the old shape

class TurnedWindowTest : public GameDataTest {
  protected:
    void SetUp() override {
        GameDataTest::SetUp();
        AppDelegate app;
        ASSERT_TRUE(launch(app));
        data()->setIsFirstToFighterScene(false); // no guide over the hangar
    }
    Stage& stage = Stage::instance();
};

TEST_F(TurnedWindowTest, the_home_screen_and_the_hangar_in_front_are_built_again_for_the_new_shape) {
    struct Case {
        const char* what;
        std::function<Ref<Scene>()> create;
        std::function<Node*()> screen;
    };
    const Case cases[] = {
        {"home", [] { return HomeScene::createScene(); }, [this] { return findScreen<HomeScene>(); }},
        {"hangar", [] { return FighterScene::createScene(); }, [this] { return findScreen<FighterScene>(); }},
    };
    for (const Case& c : cases) {
        for (const auto& [from, to] : {std::pair{kUpright, kSideways}, std::pair{kSideways, kUpright}}) {
            SCOPED_TRACE(std::string(c.what) + (from == kUpright ? " turned sideways" : " turned upright"));
            stage.setFrameSize(from);
            runScene(c.create());
            frames(2);
            ASSERT_NE(c.screen(), nullptr);
            ASSERT_EQ(stage.screens().front(), c.screen()) << "something is over the screen";
            c.screen()->setTag(kBuiltBefore);
            stage.setFrameSize(to);
            frames(2);
            ASSERT_NE(c.screen(), nullptr);
            EXPECT_NE(c.screen()->getTag(), kBuiltBefore) << "the screen was not built again";
            EXPECT_EQ(stage.getGameArea(), Stage::gameAreaOf(to)) << "not laid out for the new shape";
        }
    }
}

TEST_F(TurnedWindowTest, a_panel_over_the_home_screen_and_a_round_keep_their_screens) {
    stage.setFrameSize(kUpright);
    runScene(HomeScene::createScene());
    Ref<SettingLayer> settings = SettingLayer::create();
    ASSERT_NE(settings, nullptr);
    scene()->addChild(settings, 6);
    advance(1);
    findScreen<HomeScene>()->setTag(kBuiltBefore);
    stage.setFrameSize(kSideways);
    frames(2);
    EXPECT_EQ(findScreen<HomeScene>()->getTag(), kBuiltBefore) << "the open panel was lost";
    EXPECT_NE(findScreen<SettingLayer>(), nullptr);

    // A round begun sideways and turned upright: the same round, taller than its own shape.
    stage.setFrameSize(kSideways);
    runScene(LoadingScene::createScene());
    runScene(GameScene::createScene());
    frames(30);
    GameScene* round = findScreen<GameScene>();
    ASSERT_NE(round, nullptr);
    round->setTag(kBuiltBefore);
    stage.setFrameSize(kUpright);
    frames(2);
    ASSERT_NE(findScreen<GameScene>(), nullptr);
    EXPECT_EQ(findScreen<GameScene>()->getTag(), kBuiltBefore);
    // Its own 768x1024 would be 540x720; with the design's full height it is 540x799.
    EXPECT_NEAR(stage.getGameArea().size.height, 798.75f, 0.1);
}

} // namespace
} // namespace vf::test
