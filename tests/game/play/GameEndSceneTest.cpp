/*
 * Runs the results screen that follows a round and checks what it shows, what it stores and where
 * its buttons lead. A test puts the round and the player's state into the user data, builds the
 * scene through showResults, then reads the scene's nodes and the stored values. Showing results
 * also writes bests and record places, so a second showResults in one test starts from what the
 * first left, and tests that need known bests set them again. Two derived fixtures change the
 * window's shape, and one shared legibility check runs in all three shapes.
 */
#include "engine/core/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "game/data/RoundRecords.h"
#include "engine/services/HostBridge.h"
#include "engine/services/Language.h"
#include "engine/services/NotificationCenter.h"
#include "engine/ui/NumberLabel.h"
#include "game/play/GameEndSceneGuideLayer.h"
#include "tests/game/play/PlayTestSupport.h"

namespace playtest {
namespace {

class GameEndSceneTest : public PlayTest {
  protected:
    // The round as the fight layer stores it, then the game end scene.
    GameEndScene* showResults(int mark, int distance, int coins = 0) {
        // createScene takes no arguments, so the round has to be in the user data before the scene
        // is built.
        data()->setOneTurnMark(mark);
        data()->setOneTurnDistance(distance);
        data()->setOneTurnCoinCounts(coins);
        runScene(GameEndScene::createScene());
        // The result can be null. GoogleTest's ASSERT macros need a void function, so the check is
        // left to the callers.
        return endScene();
    }

    // In both languages: each badge beside its own number and clear of the other rows'
    // numbers, the hangar guide clear of every other button, and the title wholly below the
    // coin panel.
    void expectResultsLegible() {
        for (bool chinese : {false, true}) {
            SCOPED_TRACE(chinese ? "cn" : "en");
            // The language is set before the scene is built, so each pass lays out its own
            // pictures and widths.
            vf::setLanguageOverride(chinese);
            // Bests of zero make 98765 points and 456 metres or whatever the unit both records, so
            // both badges exist to be measured.
            data()->setUserBestMark(0);
            data()->setUserBestDistance(0);
            // The guide shows only while this flag is set, and the checks on its hand and caption
            // need it.
            data()->setIsFirstToFighterScene(true);
            GameEndScene* end = showResults(98765, 456, 12);
            ASSERT_NE(end, nullptr);
            const vf::NumberLabel* labels[] = {end->getMarkLabel(), end->getDistanceLabel()};
            const vf::Sprite* badges[] = {end->getMarkBadge(), end->getDistanceBadge()};
            for (int row = 0; row < 2; ++row) {
                SCOPED_TRACE(row == 0 ? "points" : "distance");
                ASSERT_TRUE(labels[row] && badges[row]);
                const vf::Rect number = labels[row]->getBoundingBox();
                const vf::Rect badge = badges[row]->getBoundingBox();
                // The badge's left edge has to meet the number's right edge within half a point;
                // the next two lines ask that the two overlap in height, so that they share a row.
                EXPECT_NEAR(badge.getMinX(), number.getMaxX(), 0.5f);
                EXPECT_LT(badge.getMinY(), number.getMaxY());
                EXPECT_GT(badge.getMaxY(), number.getMinY());
                // With two rows, 1 - row is the other one: the points badge is tested against the
                // distance number and the reverse.
                EXPECT_FALSE(badge.intersectsRect(labels[1 - row]->getBoundingBox()));
            }
            // The hangar guide's hand (wherever it bobs) and caption cover no other button.
            auto* guide =
                findScreen<GameEndSceneGuideLayer>();
            ASSERT_NE(guide, nullptr);
            ASSERT_TRUE(guide->getHand() && guide->getCaption());
            const vf::Rect hand = guide->getHand()->getBoundingBox();
            // The hand moves, and its box holds for this moment alone. The box is made 40 points
            // taller from the same origin, so it covers the space above the hand but nothing below
            // it.
            const vf::Rect reach{hand.origin, {hand.size.width, hand.size.height + 40}};
            for (const vf::Button* other :
                 {end->getRestartButton(), end->getShopButton(), end->getLeaderboardButton(),
                  end->getBackHomeButton(), end->getCoinPanel()}) {
                SCOPED_TRACE(other->getFrameName());
                EXPECT_FALSE(reach.intersectsRect(other->getBoundingBox()));
                EXPECT_FALSE(
                    guide->getCaption()->getBoundingBox().intersectsRect(other->getBoundingBox()));
            }
            // The counterpart of the checks above: the hand has to touch the hangar button, the
            // one it points at.
            EXPECT_TRUE(reach.intersectsRect(end->getFighterButton()->getBoundingBox()));
            const vf::Node* title = findBySpriteFrame("game_result.png");
            ASSERT_TRUE(title && end->getCoinPanel());
            // The y axis grows upward, so the title's top edge may at most reach the panel's
            // bottom edge.
            EXPECT_LE(title->getBoundingBox().getMaxY(),
                      end->getCoinPanel()->getBoundingBox().getMinY());
        }
    }
};

// Points and distance are judged apart, and a tie is no record. In the "below" case 499 does not
// beat 500 but 900 beats 800, so the distance alone gets a badge and the bests end as 500 and 900.
TEST_F(GameEndSceneTest, only_a_result_above_the_best_is_a_record) {
    struct Case {
        const char* what;
        int mark, distance;
        bool markBadge, distanceBadge;
        int bestMark, bestDistance;
    };
    for (const Case& c : {Case{"equal", 500, 800, false, false, 500, 800},
                          Case{"above", 501, 801, true, true, 501, 801},
                          Case{"below", 499, 900, false, true, 500, 900}}) {
        // The bests are set again for every case because the scene overwrites them. After "above"
        // they stand at 501 and 801, and "below" would then end with 501 instead of 500.
        data()->setUserBestMark(500);
        data()->setUserBestDistance(800);
        GameEndScene* end = showResults(c.mark, c.distance);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->getMarkBadge() != nullptr, c.markBadge) << c.what;
        EXPECT_EQ(end->getDistanceBadge() != nullptr, c.distanceBadge) << c.what;
        EXPECT_EQ(data()->getUserBestMark(), c.bestMark) << c.what;
        EXPECT_EQ(data()->getUserBestDistance(), c.bestDistance) << c.what;
    }
}

TEST_F(GameEndSceneTest, a_badge_blinks_six_times_over_3_s_and_stays) {
    GameEndScene* end = showResults(10, 20);
    vf::Sprite* badge = end->getMarkBadge();
    ASSERT_NE(badge, nullptr);
    int hidden = 0;
    bool wasVisible = true;
    // 180 frames are 3 s at 60 frames a second. A change from visible to hidden counts once,
    // however many frames the badge stays hidden, so six blinks give 6.
    for (int f = 0; f < 180; ++f) {
        frames(1);
        if (wasVisible && !badge->isVisible()) ++hidden;
        wasVisible = badge->isVisible();
    }
    EXPECT_EQ(hidden, 6);
    // A little time past the 3 s, so that the check falls after the last blink and not on its
    // edge.
    advance(0.1);
    EXPECT_TRUE(badge->isVisible());
}

TEST_F(GameEndSceneTest, the_red_dot_ignores_the_rounds_free_invincibilities) {
    struct Case {
        int bombs, invincibles, captures;
        bool dot;
    };
    // Fighter 7 stays in use for all the cases. The second case has no owned invincibility and
    // still expects the dot, so the count in the user data decides.
    data()->setInUseFighterIndex(7);
    for (const Case& c :
         {Case{1, 1, 1, false}, Case{1, 0, 1, true}, Case{0, 1, 1, true}, Case{1, 1, 0, true}}) {
        data()->setBombCount(c.bombs);
        data()->setInvincibleCount(c.invincibles);
        data()->setCaptureCount(c.captures);
        GameEndScene* end = showResults(0, 0);
        // The dot exists in every case; its visibility tells whether one of the three stocks is
        // empty.
        ASSERT_NE(end->getRedDot(), nullptr);
        EXPECT_EQ(end->getRedDot()->isVisible(), c.dot) << c.bombs << c.invincibles << c.captures;
    }
    // A bought prop that refills the empty stock takes the dot away.
    data()->setCaptureCount(2);
    // The last case left bombs and invincibilities at 1, so with two captures no stock is empty.
    // The scene is not built again here: it has to refresh on this notification.
    vf::NotificationCenter::instance().post("props_purchase_success");
    EXPECT_FALSE(endScene()->getRedDot()->isVisible());
}

TEST_F(GameEndSceneTest, the_hangar_guide_returns_until_the_hangar_guide_has_run) {
    struct Case {
        bool firstToFighterScene;
        int gradeOfFighter1;
        bool shown;
    };
    // The guide needs both conditions, the flag set and fighter 1 at grade 3. The second and third
    // cases each break one of them.
    for (const Case& c : {Case{true, 3, true}, Case{false, 3, false}, Case{true, 4, false}}) {
        data()->setIsFirstToFighterScene(c.firstToFighterScene);
        data()->setFighterGradeByIndex(1, c.gradeOfFighter1);
        showResults(0, 0);
        EXPECT_EQ(findScreen("GameEndSceneGuideLayer") != nullptr, c.shown)
            << c.firstToFighterScene << " grade " << c.gradeOfFighter1;
    }
    // A tap on the hangar button through the hole removes the guide but keeps the flag.
    data()->setIsFirstToFighterScene(true);
    // The last case left fighter 1 at grade 4, which hides the guide, so grade 3 is put back.
    data()->setFighterGradeByIndex(1, 3);
    GameEndScene* end = showResults(0, 0);
    ASSERT_NE(findScreen("GameEndSceneGuideLayer"), nullptr);
    // One tap has to do both things: close the guide and open the hangar.
    tapButton(end->getFighterButton());
    EXPECT_EQ(findScreen("GameEndSceneGuideLayer"), nullptr);
    EXPECT_TRUE(data()->getIsFirstToFighterScene());
    EXPECT_NE(findScreen("FighterScene"), nullptr);
    // The hangar button has a handler of its own, without the shared handler's click.
    EXPECT_EQ(soundCount("Audio/click.mp3"), 0u);
    vf::Node* hangar = findScreen("FighterScene");
    // The hangar is taken off the results so that the button can be tapped again, this time with
    // no guide above it. The sound count runs over the whole test, so 0 at the end covers both
    // taps.
    hangar->removeFromParent(true);
    tapButton(end->getFighterButton());
    EXPECT_NE(findScreen("FighterScene"), nullptr);
    EXPECT_EQ(soundCount("Audio/click.mp3"), 0u);
}

TEST_F(GameEndSceneTest, restart_goes_to_the_loading_scene_and_home_leaves_the_results) {
    // Without the flag no guide lies over the buttons to meet the taps first.
    data()->setIsFirstToFighterScene(false);
    GameEndScene* end = showResults(0, 0);
    EXPECT_EQ(musicPlaying(), "Audio/game_bg_default.mp3");
    tapButton(end->getRestartButton());
    // One frame runs before the new scene is looked for, so that a scene change due at the next
    // frame has happened.
    frames(1);
    EXPECT_NE(findScreen("LoadingScene"), nullptr);
    EXPECT_EQ(musicPlaying(), "");

    // Restart has left the first results, so the scene is built anew and the pointer replaced
    // before the next tap.
    end = showResults(0, 0);
    tapButton(end->getBackHomeButton());
    frames(1);
    EXPECT_EQ(endScene(), nullptr);
    EXPECT_NE(findScreen("HomeScene"), nullptr);
    // One click from restart and one from home; the count is not reset between them.
    EXPECT_EQ(soundCount("Audio/click.mp3"), 2u);
}

TEST_F(GameEndSceneTest, the_leaderboard_asks_the_host_and_the_coin_panel_follows_update_gold) {
    data()->setIsFirstToFighterScene(false);
    GameEndScene* end = showResults(0, 0);
    tapButton(end->getLeaderboardButton());
    bool asked = false;
    // The call may stand anywhere among those the host has recorded, so other calls do not disturb
    // the test.
    for (const auto& call : vf::HostBridge::instance().calls())
        asked = asked || call.name == "JniShowNotEnoughGold";
    EXPECT_TRUE(asked);

    EXPECT_FALSE(end->getCoinPanel()->isEnabled());
    // No balance is set in this test and the round brings no coins, so 6888 is what the user data
    // starts with.
    EXPECT_EQ(end->getCoinLabel()->getString(), "6888");
    data()->setUserCoinCounts(7000);
    // The label has to take the new balance from the user data on this notification, in the scene
    // already showing.
    vf::NotificationCenter::instance().post("update_gold");
    EXPECT_EQ(end->getCoinLabel()->getString(), "7000");
}

TEST_F(GameEndSceneTest, a_round_that_enters_the_ten_best_is_saved_with_its_fighter_and_says_its_place) {
    data()->setIsFirstToFighterScene(false);
    data()->setFighterGradeByIndex(3, 2);
    data()->setInUseFighterIndex(3);
    setClock(2026, 12, 24);
    // The ten marks run from 1000 down to 100 in steps of 100. They are placed in a local table
    // first, then entered one by one into the stored records.
    std::vector<RoundRecord> table;
    for (int i = 0; i < RoundRecords::kPlaces; ++i)
        RoundRecords::place(table, {1000 - 100 * i, 50, 1, 20261201});
    for (const RoundRecord& r : table)
        RoundRecords::enter(r);

    GameEndScene* end = showResults(100, 50); // as good as the tenth: no place
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->getRecordsPlace(), 0);
    EXPECT_EQ(end->getRecordsPlaceLabel(), nullptr);
    EXPECT_EQ(findBySpriteFrame("records_entered.png"), nullptr);

    end = showResults(650, 70);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->getRecordsPlace(), 5); // after 1000, 900, 800 and 700
    ASSERT_NE(end->getRecordsPlaceLabel(), nullptr);
    EXPECT_EQ(end->getRecordsPlaceLabel()->getString(), "5");
    EXPECT_NE(findBySpriteFrame("records_entered.png"), nullptr);
    const std::vector<RoundRecord> saved = RoundRecords::load();
    ASSERT_EQ(saved.size(), 10u);
    // Place 5 is index 4. The record carries the fighter in use, 3, and the day from the clock
    // with year, month and day packed into one number: 2026, 12 and 24 give 20261224.
    EXPECT_EQ(saved[4], (RoundRecord{650, 70, 3, 20261224}));
    EXPECT_EQ(saved.back().mark, 200) << "the old tenth dropped out";
    EXPECT_FALSE(vf::KeyValueStore::shared().isDirty()) << "written to disk at once";
    // Above the play-again button.
    EXPECT_GT(end->getRecordsPlaceLabel()->getBoundingBox().getMinY(),
              end->getRestartButton()->getBoundingBox().getMaxY());
}

// What a round changes is on the disk when the results show, whichever of them it changes: a
// place in the ten best that is no best, or a best distance that takes no place.
TEST_F(GameEndSceneTest, a_place_without_a_best_and_a_best_without_a_place_are_each_saved_at_once) {
    data()->setIsFirstToFighterScene(false);
    setClock(2026, 12, 24);
    // Bests this high cannot be beaten by 750 and 60, so the place in the table is the one thing
    // that changes.
    data()->setUserBestMark(99999);
    data()->setUserBestDistance(99999);
    for (int mark : {900, 800, 700})
        RoundRecords::enter({mark, 50, 1, 20261201});
    // The starting state is written out first, so what the disk shows later beyond it comes from
    // the results.
    data()->archiveUserData();

    GameEndScene* end = showResults(750, 60);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->getRecordsPlace(), 3);
    // The keys count places from 1. The new 750 goes in third, after 900 and 800, and moves 700
    // from place 3 to 4.
    EXPECT_EQ(onDisk("record_3_mark"), 750);
    EXPECT_EQ(onDisk("record_3_distance"), 60);
    EXPECT_EQ(onDisk("record_3_date"), 20261224);
    EXPECT_EQ(onDisk("record_4_mark"), 700);
    EXPECT_EQ(onDisk("user_best_mark"), 99999);

    // Enters 6000, 5000 and so on down to 1000. With the four records already there the table
    // holds ten, the lowest 700, so a mark of 1 finds no place.
    for (int mark = 600; mark > 0; mark -= 100)
        RoundRecords::enter({mark * 10, 50, 1, 20261201});
    // Now the reverse: 101 beats a best distance of 100, while the best mark is still 99999 and
    // the table is full.
    data()->setUserBestDistance(100);
    data()->archiveUserData();
    end = showResults(1, 101);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->getRecordsPlace(), 0);
    EXPECT_EQ(onDisk("user_best_distance"), 101);
}

// A tall window: s = 0.666 and t = 1.
class TallGameEndSceneTest : public GameEndSceneTest {
  protected:
    // GoogleTest runs the constructor before SetUp, so the window is chosen before any set-up
    // there can use it.
    TallGameEndSceneTest() { window = kTallWindow; }
};

TEST_F(TallGameEndSceneTest, the_badge_stands_at_the_end_of_the_number_larger_in_english) {
    for (bool chinese : {false, true}) {
        vf::setLanguageOverride(chinese);
        // The first pass stores 123 as the best. Without this reset the second pass would only
        // equal it and get no badge.
        data()->setUserBestMark(0);
        GameEndScene* end = showResults(123, 0);
        const vf::NumberLabel* label = end->getMarkLabel();
        const vf::Sprite* badge = end->getMarkBadge();
        ASSERT_TRUE(label && badge);
        EXPECT_EQ(label->getPosition(), vf::Vec2(384 + 10 * s(), O().y + V().height - 320 * t()));
        // At the drawn number's end, level with its middle.
        EXPECT_EQ(badge->getAnchorPoint(), (vf::Vec2{0, 0.5f}));
        // The content size is the size before scaling, so it is multiplied by the label's scale to
        // get the drawn width. The label's position is its lower left corner, so adding that width
        // gives the number's right end.
        EXPECT_FLOAT_EQ(badge->getPositionX(),
                        label->getPositionX() + label->getContentSize().width * label->getScale());
        EXPECT_FLOAT_EQ(badge->getPositionY(), label->getPositionY() +
                                                   0.5f * label->getContentSize().height *
                                                       label->getScale());
        // With s = 0.666 the badge is drawn at 0.666 in Chinese and at about 0.9 in English.
        EXPECT_FLOAT_EQ(badge->getScale(), chinese ? s() : s() * 1.35f) << chinese;
    }
}

// A wide window: s = 1 and t = 0.9, with the visible rectangle 56 points above the design bottom.
class WideGameEndSceneTest : public GameEndSceneTest {
  protected:
    WideGameEndSceneTest() { window = kWideWindow; }
};

TEST_F(WideGameEndSceneTest, rows_title_and_buttons_sit_on_the_visible_rectangle) {
    data()->setIsFirstToFighterScene(false);
    GameEndScene* end = showResults(10, 20);
    ASSERT_NE(end, nullptr);
    // Offsets across scale with sx and offsets up and down with ty. The rows are measured from the
    // middle, x = 384, and from the visible top; the corner buttons from the visible edges.
    const float sx = s(), ty = t(), top = O().y + V().height, right = O().x + V().width;
    // Makes sure that the two scales differ in this window; were they equal, a position using the
    // wrong one would still pass.
    ASSERT_LT(ty, 0.95f);
    const vf::Node* caption = findBySpriteFrame("tip_mark.png");
    ASSERT_NE(caption, nullptr);
    // The title hangs on the points caption, not on the window: its bottom edge is 60 * ty, here
    // 54 points, above the caption's top. The caption's position is its bottom edge, hence the
    // added height.
    const float titleY = caption->getPositionY() + caption->getBoundingBox().size.height + 60 * ty;
    expectPlaced(
        {{"points caption", caption, {384 - 10 * sx, top - 320 * ty}, {1, 0}, sx},
         {"points", end->getMarkLabel(), {384 + 10 * sx, top - 320 * ty}, {0, 0}, sx},
         {"distance", end->getDistanceLabel(), {384 + 10 * sx, top - 400 * ty}, {0, 0}, sx},
         {"coins caption",
          findBySpriteFrame("tip_collect_coin.png"),
          {384 - 10 * sx, top - 480 * ty},
          {1, 0},
          sx},
         {"best points caption",
          findBySpriteFrame("tip_best_mark.png"),
          {384 - 10 * sx, top - 580 * ty},
          {1, 0},
          0.7f * sx},
         {"best distance caption",
          findBySpriteFrame("tip_best_distance.png"),
          {384 - 10 * sx, top - 637 * ty},
          {1, 0},
          0.7f * sx},
         {"title", findBySpriteFrame("game_result.png"), {384, titleY}, {0.5f, 0}, sx},
         {"restart", end->getRestartButton(), {384, O().y + 370 * ty}, {0.5f, 0.5f}, sx},
         {"hangar", end->getFighterButton(), {O().x + 118 * sx, O().y + 200 * ty}, {0, 0.5f}, sx},
         {"shop", end->getShopButton(), {right - 57 * sx, O().y + 200 * ty}, {1, 0.5f}, sx},
         {"leaderboard",
          end->getLeaderboardButton(),
          {O().x + 57 * sx, O().y + 75 * ty},
          {0, 0.5f},
          sx},
         {"home", end->getBackHomeButton(), {right - 118 * sx, O().y + 75 * ty}, {1, 0.5f}, sx},
         {"coin panel", end->getCoinPanel(), {O().x + 15 * sx, top - 17 * ty}, {0, 1}, 1.2f * sx},
         {"red dot", end->getRedDot(), {95, 87}, {0.5f, 0.5f}, 1},
         {"coin balance", end->getCoinLabel(), {139, 31}, {0.5f, 0.5f}, 1}});
    // The dot and the balance are children of the button and the panel. Their positions in the
    // table are therefore in the parent's space, with plain numbers and a scale of 1, and grow
    // with the parent.
    EXPECT_EQ(end->getRedDot()->getParent(), end->getShopButton());
    EXPECT_EQ(end->getCoinLabel()->getParent(), end->getCoinPanel());
}

// The same check runs in three window shapes, because the buttons follow the window's edges and
// the two scales change apart, so an overlap can appear in one shape and not in another.
TEST_F(GameEndSceneTest, badges_and_title_stay_clear_at_the_design_size) {
    expectResultsLegible();
}

TEST_F(TallGameEndSceneTest, badges_and_title_stay_clear_on_a_tall_phone) {
    expectResultsLegible();
}

TEST_F(WideGameEndSceneTest, badges_and_title_stay_clear_on_a_wide_tablet) {
    expectResultsLegible();
}

} // namespace
} // namespace playtest
