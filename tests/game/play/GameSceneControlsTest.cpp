/*
 * Plays a round through simulated keyboard and controller input and checks what the presses did to
 * the prop stocks, the fight's flags, the pause overlay and the focus highlight. A test opens a
 * round with startRound(), sends presses through key(), or through backend() where an input has to
 * stay held, and then reads game, fight() and data(). Presses build on one another: the same key
 * pauses or resumes, and Back closes a shop or a pause, depending on what the earlier ones left
 * open. The stage, the focus navigator and the notification center are singletons that the tests
 * share with the running scene.
 */
#include "engine/core/Stage.h"
#include "engine/services/NotificationCenter.h"
#include "engine/ui/FocusNavigator.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyFactory.h"
#include "game/meta/ShopScene.h"
#include "tests/game/play/PlayTestSupport.h"

namespace playtest {
namespace {

using K = vf::KeyCode;

class GameSceneControlsTest : public PlayTest {
  protected:
    // True when the fight is stopped and its overlay is showing; a pause layer that does not exist
    // yet counts as not paused. Tests of a resume read isPaused directly, because !paused() would
    // also hold for a stopped fight that had merely lost its overlay.
    bool paused() const { return fight()->isPaused && game->getPauseLayer() && game->getPauseLayer()->isVisible(); }
};

TEST_F(GameSceneControlsTest, prop_keys_press_their_buttons_with_every_rule_of_a_tap) {
    // Each row pairs a key with the getter of the stock it should spend, so one loop covers three
    // keys for each of three props.
    const struct {
        K key;
        int (UserDataManager::*stock)();
    } cases[] = {
        {K::Num1, &UserDataManager::getCaptureCount},
        {K::Z, &UserDataManager::getCaptureCount},
        {K::GamepadX, &UserDataManager::getCaptureCount},
        {K::Num2, &UserDataManager::getBombCount},
        {K::X, &UserDataManager::getBombCount},
        {K::GamepadA, &UserDataManager::getBombCount},
        {K::Num3, &UserDataManager::getInvincibleCount},
        {K::C, &UserDataManager::getInvincibleCount},
        {K::GamepadB, &UserDataManager::getInvincibleCount},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.key));
        // The stocks are refilled for each key, or the second capture row would end at 4 instead
        // of 5. It has to happen before startRound(), which sets up the buttons from the stocks.
        data()->setBombCount(6);
        data()->setCaptureCount(6);
        data()->setInvincibleCount(6);
        ASSERT_TRUE(startRound());
        // The capture rows need something to catch: with no enemy the net is refused and nothing
        // is spent.
        addEnemy({384, 800});
        key(c.key);
        EXPECT_EQ((data()->*c.stock)(), 5);
        // A second press during the cooldown is refused, as a tap on the dimmed button is.
        fight()->isInvincible = false;
        // With the flag cleared, the refusal in the invincible rows comes from the cooldown and
        // not from invincibility still running.
        key(c.key);
        EXPECT_EQ((data()->*c.stock)(), 5);
    }
}

TEST_F(GameSceneControlsTest, prop_keys_do_nothing_while_paused_or_resting) {
    ASSERT_TRUE(startRound());
    fight()->isResting = true;
    key(K::Num2);
    EXPECT_EQ(data()->getBombCount(), 6);
    // Rest is lifted before the pause, so that the second refusal has the pause as its sole cause.
    fight()->isResting = false;
    key(K::P);
    ASSERT_TRUE(paused());
    key(K::Num2);
    EXPECT_EQ(data()->getBombCount(), 6);
}

TEST_F(GameSceneControlsTest, p_space_and_start_toggle_the_pause_escape_pauses_and_resumes) {
    ASSERT_TRUE(startRound());
    for (K k : {K::P, K::Space, K::GamepadStart, K::Back, K::GamepadBack}) {
        SCOPED_TRACE(int(k));
        key(k);
        EXPECT_TRUE(paused());
        EXPECT_FALSE(game->getHudLayer()->isVisible());
        key(k);
        EXPECT_FALSE(fight()->isPaused);
        EXPECT_TRUE(game->getHudLayer()->isVisible());
    }
    // The controller's B is a prop in play, and Back on the pause overlay.
    key(K::Space);
    key(K::GamepadB);
    EXPECT_FALSE(fight()->isPaused);
    // Had the same press also reached the invincible button, the stock would read 5.
    EXPECT_EQ(data()->getInvincibleCount(), 6);
}

TEST_F(GameSceneControlsTest, escape_over_the_shop_closes_the_shop_and_the_round_stays_paused) {
    ASSERT_TRUE(startRound());
    key(K::Back);
    tapButton(game->getShopButton());
    ASSERT_NE(findScreen("ShopScene"), nullptr);
    key(K::Back);
    advance(0.5);
    EXPECT_EQ(findScreen("ShopScene"), nullptr);
    EXPECT_TRUE(paused());
    key(K::Back);
    EXPECT_FALSE(fight()->isPaused);
}

TEST_F(GameSceneControlsTest, an_unplugged_controller_pauses_and_lets_its_buttons_go) {
    ASSERT_TRUE(startRound());
    // These inputs are held without a release, one of them on the keyboard, to show that losing
    // the controller clears its own keys and stick and no others.
    backend().keyPress(K::GamepadRight);
    backend().keyPress(K::Right);
    backend().stick(vf::GamepadAxis::LeftX, 1);
    frames(1);
    backend().gamepadRemoved();
    frames(1);
    EXPECT_TRUE(paused());
    const vf::EventDispatcher& input = vf::Stage::instance().events();
    EXPECT_FALSE(input.isKeyDown(K::GamepadRight));
    EXPECT_EQ(input.axis(vf::GamepadAxis::LeftX), 0);
    EXPECT_TRUE(input.isKeyDown(K::Right)) << "the keyboard is still held";
}

TEST_F(GameSceneControlsTest, the_cursor_hides_only_while_the_round_is_played) {
    // With the flag off, the offer comes without the guide, whose dark layer would swallow the tap
    // on the give-up button below.
    data()->setIsFirstDied(false);
    ASSERT_TRUE(startRound());
    const vf::Stage& stage = vf::Stage::instance();
    frames(1);
    EXPECT_TRUE(stage.isCursorHidden());
    key(K::P);
    EXPECT_FALSE(stage.isCursorHidden()) << "paused";
    key(K::P);
    EXPECT_TRUE(stage.isCursorHidden());
    crash();
    frames(1);
    EXPECT_FALSE(stage.isCursorHidden()) << "crashed";
    advance(1.6);
    EXPECT_FALSE(stage.isCursorHidden()) << "rebirth offer";
    tapButton(game->getGiveupButton());
    advance(0.2);
    ASSERT_NE(endScene(), nullptr);
    EXPECT_FALSE(stage.isCursorHidden()) << "results";
}

TEST_F(GameSceneControlsTest, the_pause_screen_starts_on_resume_after_p_and_after_a_lost_focus) {
    ASSERT_TRUE(startRound());
    vf::FocusNavigator& focus = vf::FocusNavigator::instance();
    key(K::P);
    ASSERT_TRUE(paused());
    key(K::Down);
    EXPECT_EQ(focus.focused(), game->getResumeButton()) << "the first arrow shows RESUME";
    key(K::Up);
    ASSERT_EQ(focus.focused(), game->getEndGameButton());
    // END GAME is highlighted at this point, so if Space pressed the highlight the game scene
    // would be gone.
    key(K::Space);
    EXPECT_FALSE(fight()->isPaused) << "Space resumes, whatever is highlighted";
    EXPECT_NE(findScreen<GameScene>(), nullptr);

    // Coming back to the window after it lost the focus: RESUME again, highlighted at once for
    // a keyboard player, and Space resumes.
    vf::NotificationCenter::instance().post("applicationWillResignActive");
    frames(1);
    ASSERT_TRUE(paused());
    EXPECT_TRUE(focus.isShowing());
    EXPECT_EQ(focus.focused(), game->getResumeButton());
    key(K::Space);
    EXPECT_FALSE(fight()->isPaused);
    EXPECT_EQ(endScene(), nullptr);

    // Enter presses the highlight: END GAME only after moving onto it.
    key(K::P);
    // The earlier pause left END GAME for a resume; a new pause starts on RESUME again, so Enter
    // is harmless here.
    key(K::Enter);
    EXPECT_FALSE(fight()->isPaused) << "Enter on RESUME";
}

TEST_F(GameSceneControlsTest, the_rebirth_offer_takes_only_a_deliberate_choice) {
    data()->setIsFirstDied(false);
    data()->setUserCoinCounts(9000);
    ASSERT_TRUE(startRound());
    vf::FocusNavigator& focus = vf::FocusNavigator::instance();
    key(K::P);
    key(K::Down); // the highlight shows, as for any keyboard or controller player
    key(K::P);
    crashAndWait();
    ASSERT_NE(game->getRebirthButton(), nullptr);
    EXPECT_FALSE(focus.isShowing()) << "nothing held over from the round";
    // While the highlight is hidden, the first press just reveals it on the rebirth button. That
    // is what keeps a bomb press made at the moment of the crash from buying a rebirth.
    key(K::GamepadA); // still the bomb button in the player's hands
    EXPECT_TRUE(focus.isShowing());
    EXPECT_EQ(focus.focused(), game->getRebirthButton()) << "the offer's own choice";
    for (K k : {K::Back, K::GamepadB, K::P, K::Space, K::GamepadStart})
        key(k);
    EXPECT_NE(game->getRebirthLayer(), nullptr) << "Back and the pause keys change nothing";
    EXPECT_FALSE(game->getPauseLayer()->isVisible());
    EXPECT_EQ(data()->getUserCoinCounts(), 9000);
    key(K::GamepadA);
    // 9000 less the first paid price of 2000.
    EXPECT_EQ(data()->getUserCoinCounts(), 7000) << "a second press pays";
}

} // namespace
} // namespace playtest
