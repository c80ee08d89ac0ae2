/*
 * Drives a real game scene on the headless stage and reads the outcome from its labels, its layers
 * and the saved user data. A test first stores what the round depends on, then calls startRound(),
 * which replaces the scene and sets the fixture's game pointer; fight() goes through that pointer,
 * so it must not be null. Hits, kills and coins are reported straight to the fight layer, while
 * pauses and other choices come as taps, keys or posted notifications.
 */
#include "engine/core/Sprite.h"
#include "engine/services/NotificationCenter.h"
#include "engine/ui/NumberLabel.h"
#include "tests/game/play/PlayTestSupport.h"

#include <functional>

namespace playtest {
namespace {

using GameSceneTest = PlayTest;

TEST_F(GameSceneTest, the_loading_scene_leads_into_a_round) {
    runScene(LoadingScene::createScene());
    // LoadingSceneTest sees the loading scene still up at 3.9 s and gone at 4.1 s, so this is just
    // past the change.
    advance(4.1);
    auto* scene = findScreen<GameScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getFightLayer()->getGameScene(), scene);
    EXPECT_EQ(scene->getFightLayer()->getLocalZOrder(), GameScene::kFightLayerZ);
    EXPECT_EQ(scene->getHudLayer()->getLocalZOrder(), GameScene::kHudLayerZ);
}

TEST_F(GameSceneTest, the_fight_writes_the_three_labels) {
    ASSERT_TRUE(startRound());
    advance(1.0);
    EXPECT_EQ(game->getDistanceLabel()->getString(), std::to_string(fight()->distance));
    // Rules out the empty match of "0" with 0: a distance that never moved would satisfy the line
    // above.
    EXPECT_NE(fight()->distance, 0);
    fight()->OneEnemyCrashed({384, 900}, EnemyType(1), 50);
    EXPECT_EQ(game->getPointsLabel()->getString(), "50");
    for (int coin = 0; coin < 3; ++coin)
        fight()->CollectOneProp({384, 600}, DropOutPropCoin);
    EXPECT_EQ(game->getCoinLabel()->getString(), "3");
}

TEST_F(GameSceneTest, the_red_dot_shows_when_a_stock_and_its_bonus_are_empty) {
    struct Case {
        int bombs, invincibles, captures, fighter;
        bool dot;
    };
    // Rows four and five differ only in the fighter: with no invincibles, fighter 1 gets the dot
    // and fighter 7 does not. The last row takes fighter 7's bombs away too and the dot is back,
    // so that bonus does not make up for bombs.
    for (const Case& c :
         {Case{1, 1, 1, 1, false}, Case{0, 1, 1, 1, true}, Case{1, 1, 0, 1, true},
          Case{1, 0, 1, 1, true}, Case{1, 0, 1, 7, false}, Case{0, 0, 1, 7, true}}) {
        data()->setBombCount(c.bombs);
        data()->setInvincibleCount(c.invincibles);
        data()->setCaptureCount(c.captures);
        ASSERT_TRUE(startRound(c.fighter));
        tapButton(game->getPauseButton());
        ASSERT_NE(game->getRedDot(), nullptr);
        EXPECT_EQ(game->getRedDot()->isVisible(), c.dot)
            << c.bombs << c.invincibles << c.captures << " fighter " << c.fighter;
    }
}

TEST_F(GameSceneTest, pause_and_resume_restore_the_round_and_the_bought_stock) {
    data()->setBombCount(0);
    ASSERT_TRUE(startRound());
    EXPECT_FALSE(game->getBombButton()->isEnabled());

    tapButton(game->getPauseButton());
    EXPECT_TRUE(fight()->isPaused);
    EXPECT_FALSE(game->getHudLayer()->isVisible());
    ASSERT_NE(game->getPauseLayer(), nullptr);
    EXPECT_TRUE(game->getPauseLayer()->isVisible());
    EXPECT_TRUE(game->getRedDot()->isVisible());
    EXPECT_EQ(soundCount("Audio/click.mp3"), 1u);

    // Bought meanwhile: the dot goes at once, the button comes back on resume.
    data()->setBombCount(3);
    // No frame runs between the post and the check, so the dot has to change inside post() itself.
    vf::NotificationCenter::instance().post("props_purchase_success");
    EXPECT_FALSE(game->getRedDot()->isVisible());

    tapButton(game->getResumeButton());
    EXPECT_FALSE(fight()->isPaused);
    EXPECT_TRUE(game->getHudLayer()->isVisible());
    EXPECT_FALSE(game->getPauseLayer()->isVisible());
    EXPECT_TRUE(game->getBombButton()->isEnabled());
    EXPECT_EQ(game->getBombButton()->getBackground()->getOpacity(), 255);
    EXPECT_EQ(game->getBombCountLabel()->getString(), "3");

    // The overlay is built once and shown again.
    vf::LayerColor* overlay = game->getPauseLayer();
    key(vf::KeyCode::Back);
    EXPECT_EQ(game->getPauseLayer(), overlay);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_TRUE(fight()->isPaused);
}

TEST_F(GameSceneTest, back_backspace_and_resigning_pause_the_round) {
    struct Case {
        const char* how;
        std::function<void()> pause;
    };
    for (const Case& c :
         {Case{"Back", [this] { key(vf::KeyCode::Back); }},
          Case{"Backspace", [this] { key(vf::KeyCode::Backspace); }},
          Case{"resign",
               [] { vf::NotificationCenter::instance().post("applicationWillResignActive"); }}}) {
        // A new round for each way, so that a pause left by the row before cannot pass for this
        // one.
        ASSERT_TRUE(startRound());
        c.pause();
        EXPECT_TRUE(fight()->isPaused) << c.how;
        ASSERT_NE(game->getPauseLayer(), nullptr) << c.how;
        EXPECT_TRUE(game->getPauseLayer()->isVisible()) << c.how;
    }
}

TEST_F(GameSceneTest, back_does_nothing_while_the_fighter_is_down) {
    // With the flag still true the first crash brings up the guide over the rebirth button, which
    // would stand between these taps and the offer.
    data()->setIsFirstDied(false);
    ASSERT_TRUE(startRound());
    crash();
    key(vf::KeyCode::Back); // crashed
    advance(1.5);
    ASSERT_NE(game->getRebirthLayer(), nullptr);
    key(vf::KeyCode::Back); // rebirth offer
    tapButton(game->getRebirthButton());
    key(vf::KeyCode::Back); // reviving
    // One check covers all three presses: a pause layer once built is kept, even after a resume,
    // so null means that none of them paused.
    EXPECT_EQ(game->getPauseLayer(), nullptr);
    advance(0.2);
    EXPECT_FALSE(fight()->isPaused);
    EXPECT_TRUE(game->getHudLayer()->isVisible());
}

TEST_F(GameSceneTest, giving_up_stores_the_round_and_shows_two_badges_on_a_fresh_installation) {
    data()->setIsFirstDied(false);
    ASSERT_TRUE(startRound());
    advance(2.0);
    fight()->OneEnemyCrashed({384, 900}, EnemyType(1), 50);
    fight()->turnCoins = 30;
    crashAndWait();
    const long distance = fight()->distance;
    ASSERT_GT(distance, 0);
    tapButton(game->getGiveupButton());
    // The round's totals must be stored before the end scene is looked up. A fresh installation
    // holds 6888 coins, so the sum is 6918.
    EXPECT_EQ(data()->getOneTurnMark(), 50);
    EXPECT_EQ(data()->getOneTurnDistance(), distance);
    EXPECT_EQ(data()->getOneTurnCoinCounts(), 30);
    EXPECT_EQ(data()->getUserCoinCounts(), 6888 + 30);

    frames(1);
    GameEndScene* end = endScene();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(data()->getUserBestMark(), 50);
    EXPECT_EQ(data()->getUserBestDistance(), distance);
    EXPECT_NE(end->getMarkBadge(), nullptr);
    EXPECT_NE(end->getDistanceBadge(), nullptr);
}

TEST_F(GameSceneTest, the_end_game_button_of_the_pause_overlay_ends_the_round) {
    ASSERT_TRUE(startRound());
    tapButton(game->getPauseButton());
    tapButton(game->getEndGameButton());
    frames(1);
    EXPECT_NE(endScene(), nullptr);
}

// A tall window: s = 0.666 and t = 1, so a mix-up of the two shows.
class TallGameSceneTest : public PlayTest {
  protected:
    // Set in the constructor because SetUp(), which already runs a scene, comes after it.
    TallGameSceneTest() { window = kTallWindow; }
};

TEST_F(TallGameSceneTest, the_display_and_buttons_sit_on_the_visible_rectangle) {
    ASSERT_TRUE(startRound());
    const float sx = s(), ty = t(), top = O().y + V().height, right = O().x + V().width;
    ASSERT_LT(sx, 0.7f);
    // The button offsets take sx across and ty up: the bomb button stands 140 * 0.666 = 93.2 from
    // the left but 20 * 1 = 20 from the bottom, where a swapped factor would give 13.3. The labels
    // take sx in both directions.
    expectPlaced(
        {{"points", game->getPointsLabel(), {O().x + 7 * sx, top - 20 * sx}, {0, 1}, sx},
         {"coins", game->getCoinLabel(), {O().x + 50 * sx, top - 64 * sx}, {0, 1}, sx},
         {"distance", game->getDistanceLabel(), {right - 45 * sx, top - 20 * sx}, {1, 1}, sx},
         {"pause", game->getPauseButton(), {right - 20 * sx, O().y + 20 * ty}, {1, 0}, sx},
         {"capture", game->getCaptureButton(), {O().x + 20 * sx, O().y + 20 * ty}, {0, 0}, sx},
         {"bomb", game->getBombButton(), {O().x + 140 * sx, O().y + 20 * ty}, {0, 0}, sx},
         {"invincible",
          game->getInvincibleButton(),
          {O().x + 260 * sx, O().y + 20 * ty},
          {0, 0},
          sx}});
}

} // namespace
} // namespace playtest
