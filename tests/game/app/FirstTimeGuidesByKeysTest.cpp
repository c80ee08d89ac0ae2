// A new player with only a keyboard, and one with only a game controller, from a fresh save
// through every first-time guide (the prop hint, the free rebirth, the results guide, the two
// hangar guides), then LUCKY on the home screen and a spin: every guide ends, its flag is on
// disk, and no press ever reaches a button behind the screen in front.
#include "engine/services/KeyValueStore.h"
#include "engine/ui/FocusNavigator.h"
#include "game/app/AppDelegate.h"
#include "game/app/HomeScene.h"
#include "game/harness/RunChecks.h"
#include "game/meta/FighterScene.h"
#include "game/meta/SlotLayer.h"
#include "tests/game/play/PlayTestSupport.h"

#include <string>

namespace {

using vf::Button;
using vf::KeyCode;

// The keys of one device.
struct Hands {
    const char* name;
    KeyCode next, previous, press, back, bomb, pause;
};
const Hands kKeyboard{"keyboard", KeyCode::Down, KeyCode::Up, KeyCode::Enter,
                      KeyCode::Back, KeyCode::Num2, KeyCode::P};
const Hands kController{"controller", KeyCode::GamepadDown, KeyCode::GamepadUp, KeyCode::GamepadA,
                        KeyCode::GamepadB, KeyCode::GamepadA, KeyCode::GamepadStart};

class FirstTimeGuidesByKeysTest : public vf::test::GameDataTest,
                                  public ::testing::WithParamInterface<Hands> {
  protected:
    const Hands& hands() const { return GetParam(); }
    static vf::FocusNavigator& focus() { return vf::FocusNavigator::instance(); }

    // Walks the highlight onto `target` and presses it.
    void pressWithKeys(Button* target) {
        ASSERT_NE(target, nullptr);
        for (int i = 0; i < 40 && !(focus().isShowing() && focus().focused() == target); ++i)
            key(hands().next);
        ASSERT_EQ(focus().focused(), target) << target->getFrameName();
        key(hands().press);
    }
    // The keys that would walk off a guide's target or press what lies beneath: none do.
    void tryToLeave(Button* target) {
        for (KeyCode k : {hands().next, hands().previous, KeyCode::Tab, KeyCode::Left})
            key(k);
        EXPECT_EQ(focus().focused(), target) << "the focus knows only the guide's target";
    }
    bool savedFlag(const char* key) const {
        vf::KeyValueStore disk;
        disk.open(dataDir(), vf::KeyValueStore::Access::ReadOnly);
        return disk.getBool(key, true);
    }
    // No enemy waves: the test crashes the fighter itself.
    static void quiet(GameScene* game) {
        for (const char* name : {"OnMonitor", "CreateNormalEnemyPlane", "CreateSpecialEnemyPlane",
                                 "CreateRandEnemyPlane", "CreateOneMeteoroliteTransaction"})
            game->getFightLayer()->unschedule(name);
    }
    GameScene* enterRound() {
        advance(4.5); // the loading scene
        auto* game = findScreen<GameScene>();
        if (game) quiet(game);
        return game;
    }
};

TEST_P(FirstTimeGuidesByKeysTest, every_guide_ends_and_is_saved_and_lucky_spins) {
    RunChecks checks; // and its watch on every press
    AppDelegate app;
    ASSERT_TRUE(launch(app));
    advance(1.6);
    auto* home = findScreen<HomeScene>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getSlotButton(), nullptr) << "no LUCKY before the hangar";
    pressWithKeys(home->getStartButton());

    // The round: the prop hint, ended by the bomb key.
    GameScene* game = enterRound();
    ASSERT_NE(game, nullptr);
    advance(7.5);
    ASSERT_NE(game->getChildByTag(GameScene::kGuideHandTag), nullptr) << "the prop hint shows";
    key(hands().bomb);
    EXPECT_EQ(game->getChildByTag(GameScene::kGuideHandTag), nullptr);
    EXPECT_TRUE(data()->getIsUsedProp());

    // The first crash: the free rebirth's guide.
    game->getFightLayer()->OnFighterCrash();
    advance(1.6);
    ASSERT_NE(findScreen("GameSceneUserGuideLayer"), nullptr);
    tryToLeave(game->getRebirthButton());
    key(hands().back);
    EXPECT_NE(findScreen("GameSceneUserGuideLayer"), nullptr) << "Back does not end the guide";
    pressWithKeys(game->getRebirthButton());
    EXPECT_EQ(findScreen("GameSceneUserGuideLayer"), nullptr) << "the guide is gone, mask and all";
    EXPECT_FALSE(savedFlag("is_first_died"));
    advance(0.3);
    EXPECT_FALSE(game->getFightLayer()->isPaused) << "the round goes on";

    // The second crash: a paid offer, given up.
    game->getFightLayer()->OnFighterCrash();
    advance(1.6);
    ASSERT_NE(game->getGiveupButton(), nullptr);
    EXPECT_EQ(findScreen("GameSceneUserGuideLayer"), nullptr) << "the free rebirth was taught once";
    pressWithKeys(game->getGiveupButton());
    advance(0.2);

    // The results' guide to the hangar, then the hangar's two guides.
    auto* results = findScreen<GameEndScene>();
    ASSERT_NE(results, nullptr);
    ASSERT_NE(findScreen("GameEndSceneGuideLayer"), nullptr);
    tryToLeave(results->getFighterButton());
    pressWithKeys(results->getFighterButton());
    frames(1);
    auto* hangar = findScreen<FighterScene>();
    ASSERT_NE(hangar, nullptr);
    EXPECT_EQ(findScreen("GameEndSceneGuideLayer"), nullptr);
    ASSERT_NE(findScreen("GuideUpgradeLayer"), nullptr);
    const int coins = data()->getUserCoinCounts();
    tryToLeave(hangar->getUpgradeGuideButton());
    pressWithKeys(hangar->getUpgradeGuideButton());
    EXPECT_EQ(data()->getUserCoinCounts(), coins - 500) << "upgraded once";
    EXPECT_EQ(data()->getFighterGradeByIndex(1), 4);
    EXPECT_FALSE(savedFlag("is_first_to_fighter_scene"));
    EXPECT_EQ(findScreen("GuideUpgradeLayer"), nullptr);
    ASSERT_NE(findScreen("GuideFightLayer"), nullptr);
    tryToLeave(hangar->getFightGuideButton());
    pressWithKeys(hangar->getFightGuideButton());
    EXPECT_EQ(data()->getUserCoinCounts(), coins - 500) << "and only once";

    // A round with the upgraded fighter, ended from the pause screen.
    game = enterRound();
    ASSERT_NE(game, nullptr);
    key(hands().pause);
    ASSERT_TRUE(game->getFightLayer()->isPaused);
    pressWithKeys(game->getEndGameButton());
    advance(0.2);
    ASSERT_NE(findScreen<GameEndScene>(), nullptr);
    EXPECT_EQ(findScreen("GameEndSceneGuideLayer"), nullptr) << "the hangar's guide has run";
    key(hands().back);
    frames(1);

    // LUCKY on home, and a spin.
    home = findScreen<HomeScene>();
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home->getSlotButton(), nullptr);
    pressWithKeys(home->getSlotButton());
    auto* slot = findScreen<SlotLayer>();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(focus().focused(), slot->getCloseButton()) << "the focus starts on close, not the spin";
    const int beforeSpin = data()->getUserCoinCounts();
    pressWithKeys(slot->getRockerButton());
    EXPECT_EQ(data()->getUserCoinCounts(), beforeSpin - 2000);
    advance(25);
    EXPECT_FALSE(savedFlag("isFirstSpin")) << "the spin ran to its end";

    EXPECT_TRUE(checks.problems().empty()) << checks.problems().front();
}

INSTANTIATE_TEST_SUITE_P(Devices, FirstTimeGuidesByKeysTest, ::testing::Values(kKeyboard, kController),
                         [](const ::testing::TestParamInfo<Hands>& info) { return std::string(info.param.name); });

} // namespace
