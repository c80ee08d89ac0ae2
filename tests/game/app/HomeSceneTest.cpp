/*
 * Drives the home scene through launches, taps and key presses and checks what the player finds
 * there: the welcome screen, the music, the shop's red dot, the slot button, the panels, the back
 * key and the layout. Tests put the saved data in place first and open the scene afterwards, so
 * that the new scene has to pick the data up. A static flag on HomeScene marks the first entry of
 * a process; opening the scene clears it, so a test that wants another first entry raises it
 * again. Requests to the host are counted by name in HostBridge's record.
 */
#include "game/app/HomeScene.h"

#include "engine/assets/SpriteFrame.h"
#include "engine/services/HostBridge.h"
#include "engine/services/Language.h"
#include "engine/services/NotificationCenter.h"
#include "game/app/AppDelegate.h"
#include "tests/game/meta/FighterSceneTestSupport.h"

#include <algorithm>

namespace vf::test {
namespace {

using Welcome = HomeScene::WelcomeScreen;

// The scene pointers handed out here are found in the running scene and not owned by the test, so
// take a new one after every change of scene.
class HomeSceneTest : public HangarTest {
  protected:
    HomeScene* home() const { return findScreen<HomeScene>(); }
    HomeScene* openHome() {
        runScene(HomeScene::createScene());
        return home();
    }
    // A new process: the launch delegate, then the splash's 1.5 s.
    HomeScene* launchProcess() {
        // The flag is static and an earlier home scene in the same test binary may have cleared
        // it. It has to be up before the launch, because the splash builds the home scene by
        // itself.
        HomeScene::s_isFirstEnterHomeScene = true;
        AppDelegate app;
        // EXPECT and not ASSERT: a gtest ASSERT returns without a value, which does not compile in
        // a function that returns a pointer.
        EXPECT_TRUE(launch(app));
        advance(1.6);
        return home();
    }
    // Counts over the whole record, so a test that taps more than once compares with an earlier
    // count instead of a fixed number.
    size_t hostCalls(const std::string& method) const {
        const auto& calls = HostBridge::instance().calls();
        return size_t(std::count_if(calls.begin(), calls.end(),
                                    [&](const HostBridge::Call& c) { return c.name == method; }));
    }
};

TEST_F(HomeSceneTest,
       the_first_entry_of_a_process_shows_one_welcome_screen_by_language_and_launch) {
    struct Case {
        bool chinese;
        int launchCount;
        bool dailyRewardValid;
        Welcome expected;
    };
    // The launch count decides before the daily reward does. Launch 1 in Chinese gives the red
    // packet even with no valid reward (last row), launch 2 gives the rating check in either
    // language although a reward is valid, and only the other rows depend on the reward: launch 3
    // gives it when valid and nothing when not.
    const Case cases[] = {
        {true, 1, true, Welcome::RedPacket},    {false, 1, true, Welcome::DailyReward},
        {true, 2, true, Welcome::RatingCheck},  {false, 2, true, Welcome::RatingCheck},
        {false, 3, true, Welcome::DailyReward}, {true, 3, true, Welcome::DailyReward},
        {false, 3, false, Welcome::None},       {true, 1, false, Welcome::RedPacket},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.chinese ? "zh" : "en") << " launch " << c.launchCount
                                        << " valid " << c.dailyRewardValid);
        // The cache outlives a scene. Without the clear, the red packet atlas loaded by the first
        // case would still be there in the second and break the atlas check below.
        SpriteFrameCache::instance().clear();
        setLanguageOverride(c.chinese);
        data()->setLaunchCount(c.launchCount);
        data()->setIsDailyRewardValide(c.dailyRewardValid);
        // The previous round of the loop has used the flag up, so each case raises it to count as
        // a process of its own.
        HomeScene::s_isFirstEnterHomeScene = true;
        EXPECT_EQ(openHome()->getWelcomeScreen(), c.expected);
        EXPECT_FALSE(HomeScene::s_isFirstEnterHomeScene);
        Node* packet = findScreen("RedPacketLayer");
        EXPECT_EQ(packet != nullptr, c.expected == Welcome::RedPacket);
        if (packet) {
            EXPECT_EQ(packet->getLocalZOrder(), 8);
        }
        // The atlas is loaded only when the packet is going to be shown, so the other launches
        // must leave it out of the cache.
        EXPECT_EQ(SpriteFrameCache::instance().isAtlasLoaded("Images/HomeScene/red_packet.plist"),
                  c.chinese && c.launchCount == 1);
        // Later entries of the same process show none.
        EXPECT_EQ(openHome()->getWelcomeScreen(), Welcome::None);
    }
}

TEST_F(HomeSceneTest, launches_first_second_and_third_on_a_new_day) {
    // The launch count is not set by hand in this test: each launch adds one, which is why it
    // reads 3 after the third.
    HomeScene* h = launchProcess();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->getWelcomeScreen(), Welcome::DailyReward);
    EXPECT_EQ(findScreen("DailyRewardLayer"), nullptr)
        << "the cycle has not begun: it goes at once";
    EXPECT_EQ(musicPlaying(), "Audio/game_bg_default.mp3");
    // Taking the reward marks it used for the day.
    data()->setIsDailyRewardValide(false);

    h = launchProcess();
    EXPECT_EQ(h->getWelcomeScreen(), Welcome::RatingCheck);

    // The reward was marked as used above, and a third launch without a valid one would show
    // nothing. Getting the reward here therefore proves that the new day made it valid again.
    setClock(2026, 3, 11);
    h = launchProcess();
    EXPECT_EQ(data()->getLaunchCount(), 3);
    EXPECT_EQ(h->getWelcomeScreen(), Welcome::DailyReward);
    Node* reward = findScreen("DailyRewardLayer");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getParent(), h);
    EXPECT_EQ(reward->getLocalZOrder(), 7);
}

TEST_F(HomeSceneTest, coming_back_from_a_round_only_refreshes_the_music_and_the_red_dot) {
    data()->setLaunchCount(3);
    openHome();
    // Both changes come after the first entry, so the second one has to work the dot out again and
    // restart the music; leftovers from the first entry would fail.
    data()->setBombCount(0);
    AudioManager::getInstance()->stopPlayBackgroundMusic();
    HomeScene* h = openHome();
    EXPECT_EQ(h->getWelcomeScreen(), Welcome::None);
    EXPECT_EQ(musicPlaying(), "Audio/game_bg_default.mp3");
    EXPECT_TRUE(h->getShopRedDot()->isVisible());
}

TEST_F(HomeSceneTest, the_shop_red_dot_shows_while_any_prop_stock_is_empty) {
    struct Case {
        int capture, bomb, invincible;
        bool dot;
    };
    // Empty means zero or less: a stock of 1 hides the dot and -2 shows it. Each prop is emptied
    // alone once, so a check that forgot one of the three would fail its row.
    for (const Case& c : {Case{6, 6, 6, false}, Case{6, 0, 6, true}, Case{0, 6, 6, true},
                          Case{6, 6, 0, true}, Case{1, 1, 1, false}, Case{6, -2, 6, true}}) {
        data()->setCaptureCount(c.capture);
        data()->setBombCount(c.bomb);
        data()->setInvincibleCount(c.invincible);
        HomeScene* h = openHome();
        EXPECT_EQ(h->getShopRedDot()->isVisible(), c.dot)
            << c.capture << " " << c.bomb << " " << c.invincible;
        EXPECT_EQ(h->getShopRedDot()->getParent(), h->getShopButton());
    }
    // A purchase that lands re-applies it.
    data()->setBombCount(3);
    // The loop ended with bombs at -2 and the dot showing. With 3 bombs and the other two stocks
    // at 6 nothing is empty, so the open scene must hide the dot without being built again.
    NotificationCenter::instance().post("props_purchase_success");
    EXPECT_FALSE(home()->getShopRedDot()->isVisible());
}

TEST_F(HomeSceneTest, the_slot_button_appears_once_the_hangar_has_been_visited) {
    HomeScene* h = openHome();
    EXPECT_EQ(h->getSlotButton(), nullptr);
    EXPECT_EQ(findBySpriteFrame("slot_btn_light.png"), nullptr);

    // False means the hangar has been visited. The scene is opened again because the button is
    // looked for in a newly built one.
    data()->setIsFirstToFighterScene(false);
    h = openHome();
    Button* slot = h->getSlotButton();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->getTag(), 6);
    Sprite* dot = pictureIn(slot, "red_dot.png");
    ASSERT_NE(dot, nullptr);
    EXPECT_FALSE(dot->isVisible());
    Node* light = findBySpriteFrame("slot_btn_light.png");
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->getLocalZOrder(), 2);
    // Pulses down to 0.9 and back; the light turns 30 degrees every 0.5 s.
    advance(0.4);
    EXPECT_NEAR(slot->getScale(), 0.9f, 0.01);
    advance(0.4);
    EXPECT_NEAR(slot->getScale(), 1.0f, 0.01);
    // 30 degrees in 0.5 s is 60 a second, and 0.4 + 0.4 s have passed: 60 * 0.8 = 48. The
    // tolerance of 1.5 degrees is 0.025 s of turning.
    EXPECT_NEAR(light->getRotation(), 48, 1.5);
}

TEST_F(HomeSceneTest, the_buttons_lead_to_the_round_the_hangar_and_the_leaderboard) {
    HomeScene* h = openHome();
    tap(centreOf(h->getLeaderboardButton()));
    EXPECT_EQ(hostCalls("JniShowNotEnoughGold"), 1u);

    tap(centreOf(h->getFighterButton()));
    frames(1);
    EXPECT_NE(findScreen("FighterScene"), nullptr);
    EXPECT_EQ(musicPlaying(), "Audio/fighter.mp3");

    // The fighter button led away from the home scene, so the next tap needs a new scene and a new
    // pointer.
    h = openHome();
    tap(centreOf(h->getStartButton()));
    frames(1);
    EXPECT_NE(findScreen("LoadingScene"), nullptr);
    const auto sounds = soundsPlayed();
    // One click for each of the three taps: leaderboard, fighter and start.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Audio/click.mp3"), 3);
}

TEST_F(HomeSceneTest, the_shop_and_slot_panels_take_the_back_key_and_give_it_back_after_closing) {
    data()->setIsFirstToFighterScene(false);
    HomeScene* h = openHome();
    for (Button* opener : {h->getShopButton(), h->getSlotButton()}) {
        SCOPED_TRACE(opener->getFrameName());
        // The loop runs twice on one scene and the first round ends with an exit question, so the
        // count is taken afresh for each panel.
        const size_t before = hostCalls("JniAlertExit");
        tap(centreOf(opener));
        frames(1);
        key(KeyCode::Back); // closes the panel, asks nothing
        frames(1);
        EXPECT_EQ(findScreen("ShopScene"), nullptr);
        EXPECT_EQ(findScreen("SlotLayer"), nullptr);
        // The panel is gone, but home does not listen to Back again until a moment later.
        // Otherwise a quick second press, meant for the panel, would ask to leave the game.
        key(KeyCode::Back);
        EXPECT_EQ(hostCalls("JniAlertExit"), before) << "the key is still off just after closing";
        advance(0.25);
        key(KeyCode::Back);
        EXPECT_EQ(hostCalls("JniAlertExit"), before + 1);
    }
}

TEST_F(HomeSceneTest, back_asks_to_leave_except_while_the_settings_panel_is_open) {
    HomeScene* h = openHome();
    key(KeyCode::Backspace);
    EXPECT_EQ(hostCalls("JniAlertExit"), 1u);
    // Enter must not count as a back key; Backspace above does.
    key(KeyCode::Enter);
    EXPECT_EQ(hostCalls("JniAlertExit"), 1u);

    tap(centreOf(h->getSettingButton()));
    ASSERT_EQ(screenNames(), (std::vector<std::string>{"HomeScene", "SettingLayer"}));
    key(KeyCode::Back);
    EXPECT_EQ(screenNames(), std::vector<std::string>{"HomeScene"}) << "Back closes the panel";
    EXPECT_EQ(hostCalls("JniAlertExit"), 1u) << "and does not ask to leave";
    // The two waits bracket the delay: at 0.1 s after closing Back is still ignored, at 0.2 s it
    // asks again. A longer delay in the scene breaks the last check, a shorter one the middle
    // check.
    advance(0.1);
    key(KeyCode::Back);
    EXPECT_EQ(hostCalls("JniAlertExit"), 1u) << "the key is still off";
    advance(0.1);
    key(KeyCode::Back);
    EXPECT_EQ(hostCalls("JniAlertExit"), 2u);
}

TEST_F(HomeSceneTest, enabling_the_back_key_before_the_layer_is_built_does_nothing) {
    // The scene is made but not opened, so it has no keyboard listener yet. Neither call may
    // create one, and switching on must not leave a delayed action waiting on a half-built scene.
    auto h = make<HomeScene>();
    h->enableKeyboardEvent(false);
    h->enableKeyboardEvent(true);
    EXPECT_EQ(h->getKeyboardListener(), nullptr);
    EXPECT_EQ(h->getNumberOfRunningActions(), 0u);
}

// A tall phone, so that s and t differ: s = 0.665, t = 1.
class TallHomeSceneTest : public HomeSceneTest {
  protected:
    // The window is only 0.45 as wide as it is high, so the horizontal and vertical factors come
    // apart. Where both are equal, a position using the wrong one would pass unnoticed.
    Size windowSize() const override { return {1080, 2400}; }
};

TEST_F(TallHomeSceneTest, places_the_buttons_on_the_visible_rectangle) {
    data()->setIsFirstToFighterScene(false);
    HomeScene* h = openHome();
    const float sx = s(), ty = t(), right = O().x + V().width;
    // Guards the premise of the test: with a factor near 1 the expected positions below would no
    // longer tell scaled offsets from unscaled ones.
    ASSERT_LT(sx, 0.7f);
    // Buttons near the left edge are anchored at their left side (x 0) and those near the right
    // edge at their right side (x 1), so the gap to the edge does not depend on the button's
    // width. Start and slot are anchored at the centre and pulse about their own middle.
    struct Case {
        Button* button;
        int tag;
        const char* frame;
        Vec2 anchor, position;
    };
    const Case cases[] = {
        {h->getStartButton(), 0, "btn_start.png", {0.5f, 0.5f}, {384, O().y + 327 * ty}},
        {h->getFighterButton(),
         1,
         "btn_home_fighter.png",
         {0, 0.5f},
         {O().x + 118 * sx, O().y + 200 * ty}},
        {h->getSettingButton(),
         2,
         "btn_home_setting.png",
         {1, 0.5f},
         {right - 118 * sx, O().y + 75 * ty}},
        {h->getLeaderboardButton(),
         3,
         "btn_leaderboard.png",
         {0, 0.5f},
         {O().x + 57 * sx, O().y + 75 * ty}},
        {h->getShopButton(),
         4,
         "btn_home_shop.png",
         {1, 0.5f},
         {right - 57 * sx, O().y + 200 * ty}},
        {h->getSlotButton(), 6, "btn_slot.png", {0.5f, 0.5f}, {right - 80 * sx, 568 - 170 * ty}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.button, nullptr) << c.frame;
        EXPECT_EQ(c.button->getTag(), c.tag) << c.frame;
        EXPECT_EQ(c.button->getFrameName(), c.frame);
        EXPECT_EQ(c.button->getLocalZOrder(), 3) << c.frame;
        EXPECT_EQ(c.button->getAnchorPoint(), c.anchor) << c.frame;
        EXPECT_NEAR(c.button->getPositionX(), c.position.x, 0.01) << c.frame;
        EXPECT_NEAR(c.button->getPositionY(), c.position.y, 0.01) << c.frame;
        // The start and slot buttons have begun to pulse (a few frames in: 0.004 a frame).
        EXPECT_NEAR(c.button->getScale(), sx, 0.02) << c.frame;
    }
    Node* logo = findBySpriteFrame("home_logo.png");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getAnchorPoint(), Vec2(0.5f, 1));
    // The anchor is the middle of the logo's top edge, so the logo hangs down from just below the
    // top of the visible area.
    EXPECT_NEAR(logo->getPositionY(), O().y + V().height - 10 * ty, 0.01);
    EXPECT_NEAR(logo->getScale(), sx, 1e-5);
    Node* backdrop = findBySpriteFrame("Images/HomeScene/home_bg.jpg");
    ASSERT_NE(backdrop, nullptr);
    // The backdrop keeps its full size while the buttons and the logo shrink.
    EXPECT_EQ(backdrop->getScale(), 1.0f);

    // The start button pulses from s to 1.2 s and back in 1.14 s.
    advance(0.57);
    // 0.57 s is half of 1.14 s, so the button is at its largest, about 0.665 * 1.2 = 0.80. The
    // tolerance of 0.02 leaves room for five frames of 0.004 that ran before the wait.
    EXPECT_NEAR(h->getStartButton()->getScale(), sx * 1.2f, 0.02);
    advance(0.57);
    EXPECT_NEAR(h->getStartButton()->getScale(), sx, 0.02);
}

} // namespace
} // namespace vf::test
