/*
 * Drives the hangar through its own buttons and checks the screen, the saved values, the sounds
 * and the notifications that follow. Tests prepare coins and grades in the game data, open the
 * scene, find buttons by their picture and tap them. The hangar appears in two forms, as a scene
 * of its own and as a layer over a round's results, and closing it differs between them. Rows of
 * the list count from 0 while fighters in the game data count from 1, so row 1 is fighter 2. The
 * first-entry flag is static and outlives a scene, which is why some tests set it themselves.
 */
#include "game/meta/FighterScene.h"

#include "engine/assets/SpriteFrame.h"
#include "engine/services/HostBridge.h"
#include "engine/services/Language.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/RecordingAudioDevice.h"
#include "game/meta/FighterPrices.h"
#include "game/play/GameEndScene.h"
#include "game/play/LoadingScene.h"
#include "tests/game/meta/FighterSceneTestSupport.h"

#include <algorithm>
#include <cmath>

namespace vf::test {
namespace {

using FighterSceneTest = HangarTest;

// Looks through all calls recorded so far, so a false result says that the call has not happened
// at any point up to now.
bool hostCalled(const std::string& method) {
    const auto& calls = HostBridge::instance().calls();
    return std::any_of(calls.begin(), calls.end(),
                       [&](const HostBridge::Call& c) { return c.name == method; });
}

size_t count(const std::vector<std::string>& names, const std::string& name) {
    return size_t(std::count(names.begin(), names.end(), name));
}

TEST_F(FighterSceneTest, a_fresh_installation_shows_fighter_1_at_grade_3_and_six_locked_prices) {
    FighterScene* h = openHangar();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(musicPlaying(), "Audio/fighter.mp3");
    EXPECT_EQ(h->getCoinLabel()->getString(), "6888");

    TableViewCell* first = h->getTableView()->cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    for (const char* frame : {"fighter_board_h.png", "description_fighter_0.png", "grade_board.png",
                              "bullet-1-3.png", "fighter1.png", "lv3.png"})
        EXPECT_NE(pictureIn(first, frame), nullptr) << frame;
    EXPECT_NE(buttonIn(first, "btn_fight.png"), nullptr);
    Button* upgrade = buttonIn(first, "btn_upgrade.png");
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(labelIn(upgrade)->getString(), "500");
    // The upgrade guide points at that button.
    EXPECT_NE(findScreen("GuideUpgradeLayer"), nullptr);
    // The scene keeps both the button and its rectangle in world coordinates. The rectangle is
    // compared with the button's real place, as a guide drawn from a stale one would point beside
    // it.
    EXPECT_EQ(h->getUpgradeGuideButton(), upgrade);
    const Rect expected = worldRectOf(upgrade);
    const Rect& target = h->getUpgradeGuideRect();
    EXPECT_NEAR(target.origin.x, expected.origin.x, 0.01);
    EXPECT_NEAR(target.origin.y, expected.origin.y, 0.01);
    EXPECT_NEAR(target.size.width, expected.size.width, 0.01);
    EXPECT_NEAR(target.size.height, expected.size.height, 0.01);

    // Indexed by row. Row 0 is fighter 1, which is owned from the start, so the loop begins at 1
    // and its 0 is not compared.
    const int prices[] = {0, 20000, 30000, 40000, 80000, 60000, 80000};
    for (size_t i = 1; i < 7; ++i) {
        // Scrolls the row into view first, as the list may hold no cell for a row that is out of
        // sight.
        TableViewCell* cell = showCell(i);
        ASSERT_NE(cell, nullptr) << i;
        // Two numberings meet in one cell: row 1 shows fighter2.png but description_fighter_1.png.
        const std::string n = std::to_string(i + 1);
        for (std::string frame : {std::string("fighter_board.png"), std::string("tip_locked.png"),
                                  std::string("lv0.png"), "fighter" + n + ".png",
                                  "description_fighter_" + std::to_string(i) + ".png"})
            EXPECT_NE(pictureIn(cell, frame), nullptr) << i << " " << frame;
        // The highlighted board, the fight button and the upgrade button belong to owned fighters;
        // a locked row must have none of them.
        EXPECT_EQ(pictureIn(cell, "fighter_board_h.png"), nullptr) << i;
        EXPECT_EQ(buttonIn(cell, "btn_fight.png"), nullptr) << i;
        EXPECT_EQ(buttonIn(cell, "btn_upgrade.png"), nullptr) << i;
        Button* buy = buttonIn(cell, "btn_buy_by_coin.png");
        ASSERT_NE(buy, nullptr) << i;
        // The tag carries the row, not the fighter number.
        EXPECT_EQ(buy->getTag(), int(i));
        EXPECT_EQ(labelIn(buy)->getString(), std::to_string(prices[i])) << i;
    }
}

TEST_F(FighterSceneTest, prices_and_upgrade_costs) {
    // Row 0 is not for sale, and rows 7 and -1 do not exist. All three give 80000 rather than a
    // low price or a read outside the prices.
    EXPECT_EQ(getFighterPrice(0), 80000);
    EXPECT_EQ(getFighterPrice(7), 80000);
    EXPECT_EQ(getFighterPrice(-1), 80000);
    // The last cost of each row, and a few from the middle.
    EXPECT_EQ(getUpgradeNeedCoin(0, 9), 30000);
    // The first argument is the row, the second the present grade. This is the 2000 that fighter
    // 2's upgrade button shows right after it is bought at grade 1.
    EXPECT_EQ(getUpgradeNeedCoin(1, 1), 2000);
    EXPECT_EQ(getUpgradeNeedCoin(2, 1), 1500);
    EXPECT_EQ(getUpgradeNeedCoin(3, 5), 20000);
    EXPECT_EQ(getUpgradeNeedCoin(4, 9), 80000);
    EXPECT_EQ(getUpgradeNeedCoin(5, 3), 8000);
    EXPECT_EQ(getUpgradeNeedCoin(6, 6), 50000);
    // The costs lie in one flat table: seven fighters with nine steps each, from grade 1 up to 10,
    // make 63 entries, the last at 7 * 9 - 1 = 62.
    EXPECT_EQ(g_upgradeNeedCoin[62], 80000);
}

TEST_F(FighterSceneTest, buying_fighter_2_needs_its_whole_price) {
    FighterScene* h = openSettledHangar();
    Button* buy = buttonIn(h->getTableView()->cellAtIndex(1), "btn_buy_by_coin.png");
    ASSERT_NE(buy, nullptr);

    // 6888 coins: refused with the tip, which rises, waits, fades and asks for the advert.
    tap(centreOf(buy));
    EXPECT_EQ(data()->getUserCoinCounts(), 6888);
    EXPECT_EQ(data()->getFighterGradeByIndex(2), 0);
    Node* tip = findBySpriteFrame("tip_buy_coin.png");
    ASSERT_NE(tip, nullptr);
    // Far above the other children, so the tip is not covered by the list or the board.
    EXPECT_EQ(tip->getLocalZOrder(), 9999);
    advance(1.0);
    EXPECT_NEAR(tip->getPositionY(), 568, 0.01);
    // Now 3.4 seconds after the tap, with the tip not yet finished; 0.2 seconds later it is gone.
    // The advert has to wait for that end, so it must not be asked for yet.
    advance(2.4);
    EXPECT_FALSE(hostCalled("JniShowChaPingAd"));
    advance(0.2);
    EXPECT_EQ(findBySpriteFrame("tip_buy_coin.png"), nullptr);
    EXPECT_TRUE(hostCalled("JniShowChaPingAd"));
    // A refused purchase leaves the balance alone, so no coin display is told to refresh.
    EXPECT_EQ(count(notifications(), "update_gold"), 0u);

    // Exactly 20000: bought, nothing left, and the list stays scrolled where it was.
    buy = buttonIn(showCell(1), "btn_buy_by_coin.png");
    ASSERT_NE(buy, nullptr);
    // Noted before the purchase because the row changes its look afterwards, and that refresh must
    // not send the list back to its start.
    const Vec2 offset = h->getTableView()->getContentOffset();
    // Changed while the hangar is open, so the tap has to look at the balance of that moment and
    // not at one read on opening. The amount equals the price: having exactly enough must count as
    // enough.
    data()->setUserCoinCounts(20000);
    tap(centreOf(buy));
    EXPECT_EQ(h->getTableView()->getContentOffset(), offset);
    EXPECT_EQ(data()->getUserCoinCounts(), 0);
    EXPECT_EQ(data()->getFighterGradeByIndex(2), 1);
    EXPECT_EQ(onDisk("user_coin_counts"), 0) << "the purchase is saved at once";
    EXPECT_EQ(onDisk("fighter_grade_2"), 1);
    EXPECT_EQ(count(notifications(), "update_gold"), 1u);
    EXPECT_EQ(h->getCoinLabel()->getString(), "0");
    // The whole list is compared, so a click on top of the purchase sound would fail here.
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"Audio/open_redpacket.mp3"});
    // Looked up again, since a cell or button fetched before the purchase may have been replaced
    // when the row was refreshed.
    TableViewCell* cell = h->getTableView()->cellAtIndex(1);
    EXPECT_NE(pictureIn(cell, "fighter_board_h.png"), nullptr);
    EXPECT_NE(pictureIn(cell, "lv1.png"), nullptr);
    EXPECT_NE(buttonIn(cell, "btn_fight.png"), nullptr);
    ASSERT_NE(buttonIn(cell, "btn_upgrade.png"), nullptr);
    // A bought fighter starts at grade 1, so the button shows the cost of the step to grade 2.
    EXPECT_EQ(labelIn(buttonIn(cell, "btn_upgrade.png"))->getString(), "2000");
}

TEST_F(FighterSceneTest, an_upgrade_short_of_coins_changes_nothing_and_each_press_shows_a_tip) {
    // One coin short of the 500 that fighter 1's step from grade 3 costs.
    data()->setUserCoinCounts(499);
    FighterScene* h = openSettledHangar();
    Button* upgrade = buttonIn(h->getTableView()->cellAtIndex(0), "btn_upgrade.png");
    ASSERT_NE(upgrade, nullptr);
    tap(centreOf(upgrade));
    tap(centreOf(upgrade));
    // The second tap comes while the first tip is still on the screen. Both are counted, so a new
    // tip neither replaces the old one nor waits for it.
    size_t tips = 0;
    for (Node* n : findAllByClass("Sprite"))
        if (static_cast<Sprite*>(n)->getFrameName() == "tip_buy_coin.png") ++tips;
    EXPECT_EQ(tips, 2u);
    EXPECT_EQ(data()->getUserCoinCounts(), 499);
    EXPECT_EQ(data()->getFighterGradeByIndex(1), 3);
    EXPECT_TRUE(soundsPlayed().empty()) << "refused presses make no sound";
}

TEST_F(FighterSceneTest, grade_9_to_10_shows_max_level_and_keeps_the_list_where_it_was) {
    data()->setFighterGradeByIndex(3, 9);
    // Exactly the last cost of fighter 3, so the upgrade must go through and leave 0.
    data()->setUserCoinCounts(50000);
    FighterScene* h = openSettledHangar();
    // Fighter 3 of the game data is row 2 of the list.
    TableViewCell* cell = showCell(2);
    const Vec2 offset = h->getTableView()->getContentOffset();
    Button* upgrade = buttonIn(cell, "btn_upgrade.png");
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(labelIn(upgrade)->getString(), "50000");

    tap(centreOf(upgrade));
    EXPECT_EQ(data()->getFighterGradeByIndex(3), 10);
    EXPECT_EQ(data()->getUserCoinCounts(), 0);
    EXPECT_EQ(onDisk("fighter_grade_3"), 10) << "the upgrade is saved at once";
    EXPECT_EQ(onDisk("user_coin_counts"), 0);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"Audio/new_record.mp3"});
    EXPECT_EQ(h->getTableView()->getContentOffset(), offset);
    // Fetched afresh, as the upgrade swaps the button for the max level picture in this row.
    cell = h->getTableView()->cellAtIndex(2);
    ASSERT_NE(cell, nullptr);
    EXPECT_NE(pictureIn(cell, "max_level.png"), nullptr);
    EXPECT_NE(pictureIn(cell, "lv10.png"), nullptr);
    EXPECT_EQ(buttonIn(cell, "btn_upgrade.png"), nullptr);
}

TEST_F(FighterSceneTest, a_grade_10_fighter_shows_a_small_bullet_and_a_fast_grade_board) {
    data()->setFighterGradeByIndex(1, 10);
    FighterScene* h = openSettledHangar();
    TableViewCell* cell = h->getTableView()->cellAtIndex(0);
    Sprite* bullet = pictureIn(cell, "bullet-1-10.png");
    ASSERT_NE(bullet, nullptr);
    EXPECT_NEAR(bullet->getScale(), 0.70f, 1e-5);
    Sprite* board = pictureIn(cell, "grade_board.png");
    ASSERT_NE(board, nullptr);
    // 200 degrees a second; opening the hangar already took a frame of 3.3 degrees.
    advance(0.3);
    // 0.3 seconds at 200 degrees a second make 60 degrees. The frame spent on opening adds 200 /
    // 60 = 3.3, so the board stands near 63.3, just inside the tolerance of 3.5.
    EXPECT_NEAR(board->getRotation(), 60, 3.5);
    advance(0.3);
    // The angle is reduced to one turn, so the check holds whether or not the rotation is kept
    // below 360. The same extra 3.3 degrees are still in it.
    EXPECT_NEAR(std::fmod(board->getRotation(), 360.0f), 120, 3.5);
    EXPECT_NE(pictureIn(cell, "max_level.png"), nullptr);
    // No upgrade button, so no guide target either.
    EXPECT_EQ(h->getUpgradeGuideButton(), nullptr);
    EXPECT_EQ(h->getFightGuideButton(), nullptr);
}

TEST_F(FighterSceneTest, guide_targets_are_recorded_for_fighter_1_at_grades_3_and_4_only) {
    struct Case {
        int grade;
        bool upgradeTarget, fightTarget;
    };
    // Covers the grade on either side of the two that matter: 3 marks the upgrade button, 4 the
    // fight button, and 2 and 5 mark nothing.
    for (const Case& c : {Case{2, false, false}, Case{3, true, false}, Case{4, false, true},
                          Case{5, false, false}}) {
        data()->setFighterGradeByIndex(1, c.grade);
        // Opened anew for each grade, because the targets belong to the scene object and are
        // recorded while it builds its rows.
        FighterScene* h = openSettledHangar();
        TableViewCell* cell = h->getTableView()->cellAtIndex(0);
        EXPECT_EQ(h->getUpgradeGuideButton() != nullptr, c.upgradeTarget) << c.grade;
        EXPECT_EQ(h->getFightGuideButton() != nullptr, c.fightTarget) << c.grade;
        if (c.fightTarget) {
            EXPECT_EQ(h->getFightGuideButton(), buttonIn(cell, "btn_fight.png"));
            EXPECT_NEAR(h->getFightGuideRect().origin.x,
                        worldRectOf(buttonIn(cell, "btn_fight.png")).origin.x, 0.01);
        }
    }
    // Fighter 2 at grade 3 costs 6000 and records nothing.
    data()->setFighterGradeByIndex(1, 5);
    // Fighter 2 gets the grade that would mark a target on fighter 1, while fighter 1 is at a
    // grade that marks none. A check of the grade without the fighter would fail here.
    data()->setFighterGradeByIndex(2, 3);
    FighterScene* h = openSettledHangar();
    EXPECT_EQ(h->getUpgradeGuideButton(), nullptr);
}

TEST_F(FighterSceneTest, the_opening_scroll_plays_on_the_first_visit_of_a_process_only) {
    // Turns the upgrade guide off; with it, the opening scroll would be put off and there would be
    // nothing to see.
    data()->setIsFirstToFighterScene(false);
    FighterScene* h = openHangar();
    TableView* table = h->getTableView();
    // The offset that shows the first row at the top. The content is taller than the view, so this
    // is negative, while offset 0 shows the last rows.
    const float top = table->getViewSize().height - table->getContentSize().height;
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 0)) << "starts from the end of the list";
    // Cleared when the scroll starts, not when it ends, so leaving halfway still counts as the
    // first visit.
    EXPECT_FALSE(FighterScene::s_isFirstEntry);
    advance(1.0);
    EXPECT_NEAR(table->getContentOffset().y, top, 0.01);

    // A second visit in the same process shows fighter 1 at once.
    h = openHangar();
    EXPECT_NEAR(h->getTableView()->getContentOffset().y, top, 0.01);
    // The list is placed at the top without any movement; the offset alone would not tell a scroll
    // that had just ended from no scroll.
    EXPECT_FALSE(h->getTableView()->isScrollAnimating());

    // A new process scrolls again.
    FighterScene::s_isFirstEntry = true;
    h = openHangar();
    EXPECT_EQ(h->getTableView()->getContentOffset(), Vec2(0, 0));
}

TEST_F(FighterSceneTest, the_upgrade_guide_puts_the_opening_scroll_off_to_a_later_visit) {
    FighterScene* h = openHangar();
    EXPECT_NE(findScreen("GuideUpgradeLayer"), nullptr);
    TableView* table = h->getTableView();
    // The list already stands at the top, where fighter 1's upgrade button is, since the guide
    // points at it.
    EXPECT_NEAR(table->getContentOffset().y,
                table->getViewSize().height - table->getContentSize().height, 0.01);
    // Still set, so the next visit without the guide plays the scroll.
    EXPECT_TRUE(FighterScene::s_isFirstEntry);
}

TEST_F(FighterSceneTest, closing_the_own_scene_goes_to_a_new_home_scene_with_the_menu_music) {
    // The back button clicks; the Back key does not.
    for (bool byKey : {false, true}) {
        // Each pass starts with a new audio manager, so the music checked below was started in
        // this pass and not left over from the one before.
        AudioManager::destroyInstance();
        FighterScene* h = openSettledHangar();
        EXPECT_EQ(musicPlaying(), "Audio/fighter.mp3");
        // Posts and sounds from opening the hangar are dropped here and in the next line, so the
        // counts below cover the closing alone.
        NotificationCenter::instance().clearPosted();
        backend().audio().clear();
        if (byKey)
            key(KeyCode::Back);
        else
            tap(centreOf(h->getBackButton()));
        // Lets the change of scene take effect before the screens are looked up.
        frames(1);
        EXPECT_NE(findScreen("HomeScene"), nullptr) << byKey;
        EXPECT_EQ(findScreen("FighterScene"), nullptr) << byKey;
        EXPECT_EQ(musicPlaying(), "Audio/game_bg_default.mp3") << byKey;
        EXPECT_EQ(count(notifications(), "update_fighter_reddot"), 1u) << byKey;
        EXPECT_EQ(count(soundsPlayed(), "Audio/click.mp3"), byKey ? 0u : 1u) << byKey;
    }
}

// The results of a round, with the combat atlases the round loaded.
class OverlayHangarTest : public HangarTest {
  protected:
    // Opens the results as they stand after a round. The guide and the opening scroll are switched
    // off first, so that neither gets between the tests and the hangar's buttons. The loading
    // scene has to run before the results, as it brings in the atlases they draw from. Returns
    // null if the results did not come up, which callers check.
    GameEndScene* openResults() {
        data()->setIsFirstToFighterScene(false);
        FighterScene::s_isFirstEntry = false;
        runScene(LoadingScene::createScene());
        runScene(GameEndScene::createScene());
        return findScreen<GameEndScene>();
    }
};

TEST_F(OverlayHangarTest, the_results_hangar_button_opens_the_hangar_above_the_results) {
    GameEndScene* results = openResults();
    ASSERT_NE(results, nullptr);
    tap(centreOf(results->getFighterButton()));
    FighterScene* h = hangar();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->isOverlay);
    // In this form the hangar is a child of the results, so they stay alive underneath and can be
    // shown again.
    EXPECT_EQ(h->getParent(), results);
    EXPECT_EQ(h->getLocalZOrder(), GameEndScene::kOverlayZ);
    EXPECT_EQ(musicPlaying(), "Audio/fighter.mp3");

    // The results underneath get no touches.
    tap(centreOf(results->getBackHomeButton()));
    tap(centreOf(results->getRestartButton()));
    // A button that did get a tap would change the scene on this frame; without it the checks
    // below would pass too early.
    frames(1);
    EXPECT_EQ(findScreen("HomeScene"), nullptr);
    EXPECT_EQ(findScreen("LoadingScene"), nullptr);
    // The same object as before, so the taps did not close and reopen the hangar either.
    EXPECT_EQ(hangar(), h);

    // Closing removes it and leaves the results.
    key(KeyCode::Back);
    frames(1);
    EXPECT_EQ(hangar(), nullptr);
    // The same results object, not a new one: nothing was replaced while the hangar was open.
    EXPECT_EQ(findScreen("GameEndScene"), results);
    EXPECT_EQ(musicPlaying(), "Audio/game_bg_default.mp3");
}

TEST_F(OverlayHangarTest, a_fight_button_on_the_overlay_hangar_starts_a_round_with_that_fighter) {
    // A locked fighter has no fight button, so fighter 2 must be owned before the hangar opens.
    data()->setFighterGradeByIndex(2, 2);
    GameEndScene* results = openResults();
    ASSERT_NE(results, nullptr);
    // Opens the overlay directly, without a tap on the results' button.
    results->showFighterLayer();
    TableViewCell* cell = hangar()->getTableView()->cellAtIndex(1);
    ASSERT_NE(cell, nullptr);
    Button* fight = buttonIn(cell, "btn_fight.png");
    ASSERT_NE(fight, nullptr);
    // Forgets what opening the screens played, so that the click of the fight button can be
    // compared as the whole list.
    backend().audio().clear();
    tap(centreOf(fight));
    frames(1);
    // The button sits in row 1, and the saved number is the fighter's, counted from 1.
    EXPECT_EQ(data()->getInUseFighterIndex(), 2);
    EXPECT_EQ(onDisk("in_use_fighter_index"), 2) << "the choice is saved before the round";
    EXPECT_NE(findScreen("LoadingScene"), nullptr);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"Audio/click.mp3"});
}

TEST_F(FighterSceneTest, loads_the_atlases_of_the_device_language) {
    for (bool chinese : {true, false}) {
        // Without this, the atlases of the pass before would still be loaded, and the check that
        // the other language is absent would fail.
        SpriteFrameCache::instance().clear();
        setLanguageOverride(chinese);
        openSettledHangar();
        const std::string lang = chinese ? "_cn.plist" : "_en.plist";
        const std::string other = chinese ? "_en.plist" : "_cn.plist";
        const SpriteFrameCache& cache = SpriteFrameCache::instance();
        // These two atlases exist once for each language; the ones listed further down are shared
        // by both.
        for (std::string stem : {"Images/FighterScene/fighter_scene", "Images/Shop/get_coin"}) {
            EXPECT_TRUE(cache.isAtlasLoaded(stem + lang)) << stem << lang;
            EXPECT_FALSE(cache.isAtlasLoaded(stem + other)) << stem << other;
        }
        for (const char* atlas :
             {"Images/FighterScene/fighter_scene_ui.plist", "Images/GameScene/bullets.plist",
              "Images/GameScene/fighters.plist", "Images/Shop/get_coin_ui.plist"})
            EXPECT_TRUE(cache.isAtlasLoaded(atlas)) << atlas;
    }
}

// A tall phone, so that s = 0.665 and t = 1 differ.
class TallFighterSceneTest : public HangarTest {
  protected:
    // Read by the fixture when it sets up the window, so every test of this class runs on the tall
    // screen.
    Size windowSize() const override { return {1080, 2400}; }
};

TEST_F(TallFighterSceneTest, places_the_coin_panel_the_list_and_the_back_button_on_the_board) {
    FighterScene* h = openSettledHangar();
    const float sx = s(), ty = t();
    // Makes sure that s and t really differ here. If both were 1, a position scaled by the wrong
    // one of them would pass unnoticed.
    ASSERT_LT(sx, 0.7f);

    Button* panel = buttonIn(h, "btn_coin.png");
    ASSERT_NE(panel, nullptr);
    // The panel is a button by type but only displays the balance, so it must not take taps.
    EXPECT_FALSE(panel->isEnabled());
    // Anchored at its top left corner, so the position below is that corner: 15s in from the left
    // edge and 17t down from the top of the visible area.
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0, 1));
    EXPECT_NEAR(panel->getScale(), sx * 1.2f, 1e-5);
    EXPECT_NEAR(panel->getPositionX(), O().x + 15 * sx, 0.01);
    EXPECT_NEAR(panel->getPositionY(), O().y + V().height - 17 * ty, 0.01);
    EXPECT_EQ(h->getCoinLabel()->getParent(), panel);
    EXPECT_EQ(h->getCoinLabel()->getPosition(), Vec2(139, 31));

    Sprite* board = pictureIn(h, "sel_bg.png");
    ASSERT_NE(board, nullptr);
    // The board is stretched by a different factor each way, unlike the panel and the back button,
    // which keep their proportions.
    EXPECT_NEAR(board->getScaleX(), sx, 1e-5);
    EXPECT_NEAR(board->getScaleY(), ty, 1e-5);

    // The list keeps its place in the middle of the board, 648 wide and 758t high, scaled by s.
    TableView* table = h->getTableView();
    EXPECT_EQ(table->getLocalZOrder(), 2);
    // The view size is in the list's own units, before its scale. The factor s comes in only with
    // the world rectangle: 758 * 0.665 is about 504 points on the screen.
    EXPECT_NEAR(table->getViewSize().height, 758 * ty, 0.01);
    const Rect list = worldRectOf(table);
    EXPECT_NEAR(list.size.width, 648 * sx, 0.05);
    EXPECT_NEAR(list.size.height, 758 * ty * sx, 0.05);
    // The list's left edge is 327 from the middle of the screen before scaling, and half its width
    // is 324, so its centre is at 381, three points left of 384. Scaling by s must shrink it
    // around that centre.
    EXPECT_NEAR(list.getMidX(), 384 - 327 + 324, 0.05);
    // In the same way, the lower edge is 378t below the middle and half the height is 379t, which
    // puts the centre at 569 when t is 1.
    EXPECT_NEAR(list.getMidY(), 568 - 378 * ty + 379 * ty, 0.05);

    Button* back = h->getBackButton();
    EXPECT_EQ(back->getLocalZOrder(), 3);
    EXPECT_NEAR(back->getScale(), sx, 1e-5);
    EXPECT_NEAR(back->getPositionX(), 384, 0.01);
    // Hangs 15t under the lower edge of the board as it is drawn, so it moves with the board's
    // scaled height.
    EXPECT_NEAR(back->getPositionY(), board->getBoundingBox().getMinY() - 15 * ty, 0.01);
}

} // namespace
} // namespace vf::test
