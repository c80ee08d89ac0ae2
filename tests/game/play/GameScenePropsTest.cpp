/*
 * Checks the bomb, invincibility and capture props from several sides at once: the stock, the
 * count label, the button's state and opacity, and the value on the disk; it also checks the hint
 * that points at the bomb button. A test sets the stocks before startRound(), which builds the
 * labels and buttons from them, then taps a button or calls the scene's handler and moves the
 * clock with advance(). Waits are chosen to fall just short of or just past a deadline, such as
 * 6.9 s and 7.1 s for the hint at 7 s. Flags written straight into fight() put the round into a
 * state without playing up to it.
 */
#include "engine/core/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Log.h"
#include "engine/ui/NumberLabel.h"
#include "engine/ui/ProgressTimer.h"
#include "game/combat/Fighter.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyFactory.h"
#include "tests/game/play/PlayTestSupport.h"

#include <climits>
#include <string>

namespace playtest {
namespace {

class GameScenePropsTest : public PlayTest {
  protected:
    // An enemy on screen, the way the spawn schedule adds one, standing still.
    void addEnemy(EnemyType type, vf::Vec2 at) {
        // The enemy is entered twice, as a child of the fight and in its enemies vector. Inside
        // this class the function hides the fixture's addEnemy that takes a position alone, so
        // calls here have to name a type.
        vf::Ref<Enemy> enemy = EnemyFactory::creatEnemyWithType(type);
        enemy->setPosition(at);
        fight()->addChild(enemy, 9);
        fight()->enemies.push_back(enemy);
        // Passed by address, so the enemy works with the fight's own list and not with a copy.
        enemy->SetContainer(&fight()->removedEnemies);
    }

    // A missing label reads as "?", which matches no number, so the comparison fails with a
    // message instead of the test crashing on a null pointer.
    static std::string countOf(vf::NumberLabel* label) { return label ? label->getString() : "?"; }

    // The opacity a node is drawn at: its own times every ancestor's, which cascade.
    static int drawnOpacity(const vf::Node* node) {
        // Multiplies fractions of 255 from the node up to the root, whose null parent ends the
        // loop, and rounds once at the end. A node at 128 under a parent at 128 gives 0.502 *
        // 0.502 * 255 = 64.25, so 64.
        float opacity = 1;
        for (; node; node = node->getParent())
            opacity *= node->getOpacity() / 255.0f;
        return int(opacity * 255 + 0.5f);
    }
};

TEST_F(GameScenePropsTest, fighter_7_spends_its_two_free_invincibilities_before_the_stock) {
    ASSERT_TRUE(startRound(7));
    // Six in the stock and the fighter's two free ones.
    EXPECT_EQ(countOf(game->getInvincibleCountLabel()), "8");
    // The label goes from 8 to 7 and 6 on the free ones. The third use takes the stock from 6 to
    // 5, and with no free ones left the label and the stock agree.
    for (const char* shown : {"7", "6", "5"}) {
        tapButton(game->getInvincibleButton());
        EXPECT_TRUE(fight()->isInvincible);
        EXPECT_EQ(countOf(game->getInvincibleCountLabel()), shown);
        EXPECT_FALSE(game->getInvincibleButton()->isEnabled());
        EXPECT_EQ(game->getInvincibleButton()->getBackground()->getOpacity(), 70);
        // The 5 s cooldown outlasts the 3 s of invincibility.
        advance(5.1);
        quiet();
        EXPECT_TRUE(game->getInvincibleButton()->isEnabled()) << shown;
    }
    EXPECT_EQ(data()->getInvincibleCount(), 5);
    EXPECT_EQ(game->getBonusInvincibles(), 0);
}

TEST_F(GameScenePropsTest, edited_stocks_show_whole_numbers_and_pick_ups_stop_at_the_top) {
    struct Case {
        int stock;
        const char* shown; // every stock label at the start (invincibles with fighter 7's two)
        const char* afterPickUp; // after one more of each
        const char* invincibleShown;
    };
    // A negative stock counts as 0, so -5 shows "0", one pick-up makes it 1, and the invincible
    // label shows 0 + 2. At INT_MAX neither the free two nor a pick-up may be added, since the sum
    // would overflow an int.
    for (const Case& c : {Case{INT_MAX, "2147483647", "2147483647", "2147483647"},
                          Case{-5, "0", "1", "2"}, Case{INT_MIN, "0", "1", "2"}}) {
        SCOPED_TRACE(c.stock);
        data()->setBombCount(c.stock);
        data()->setCaptureCount(c.stock);
        data()->setInvincibleCount(c.stock);
        ASSERT_TRUE(startRound(7));
        EXPECT_EQ(countOf(game->getBombCountLabel()), c.shown);
        EXPECT_EQ(countOf(game->getCaptureCountLabel()), c.shown);
        EXPECT_EQ(countOf(game->getInvincibleCountLabel()), c.invincibleShown);
        game->collectOneBomb();
        game->collectOneCapture();
        EXPECT_EQ(countOf(game->getBombCountLabel()), c.afterPickUp);
        EXPECT_EQ(countOf(game->getCaptureCountLabel()), c.afterPickUp);
        // The stored number is checked as well as the label: starting from -5 it has to be 1, not
        // -4 hidden behind a corrected text.
        EXPECT_EQ(data()->getBombCount(), std::stoi(c.afterPickUp));
    }
}

TEST_F(GameScenePropsTest, the_last_bomb_leaves_the_button_off_until_a_bomb_is_collected) {
    // Two bombs give both situations in one round: a use that leaves one, and a use that leaves
    // none.
    data()->setBombCount(2);
    ASSERT_TRUE(startRound());
    vf::Button* bomb = game->getBombButton();

    // With one left: off at opacity 50 for the 2 s sweep, then back on.
    tapButton(bomb);
    EXPECT_EQ(data()->getBombCount(), 1);
    EXPECT_FALSE(bomb->isEnabled());
    EXPECT_EQ(bomb->getBackground()->getOpacity(), 50);
    // Only the picture is dimmed: the sweep and the count over it are drawn at full strength.
    EXPECT_EQ(drawnOpacity(game->getBombOverlay()), 255);
    EXPECT_EQ(drawnOpacity(game->getBombCountLabel()), 255);
    advance(1.0);
    EXPECT_GT(game->getBombOverlay()->getPercentage(), 0);
    // 1.0 + 1.1 = 2.1 s since the tap, just past the 2 s sweep.
    advance(1.1);
    EXPECT_TRUE(bomb->isEnabled());
    EXPECT_EQ(bomb->getBackground()->getOpacity(), 255);
    EXPECT_EQ(game->getBombOverlay()->getPercentage(), 0);

    // The last one: off at 50 with no sweep, for good.
    tapButton(bomb);
    EXPECT_EQ(data()->getBombCount(), 0);
    EXPECT_EQ(countOf(game->getBombCountLabel()), "0");
    advance(3);
    // Three seconds outlast the 2 s cooldown, so it is the empty stock that keeps the button off.
    EXPECT_FALSE(bomb->isEnabled());
    EXPECT_EQ(bomb->getBackground()->getOpacity(), 50);
    EXPECT_EQ(game->getBombOverlay()->getPercentage(), 0);

    game->collectOneBomb();
    EXPECT_EQ(data()->getBombCount(), 1);
    EXPECT_EQ(countOf(game->getBombCountLabel()), "1");
    // Checked without letting any time pass: outside a cooldown, the pick-up itself turns the
    // button back on.
    EXPECT_TRUE(bomb->isEnabled());
    EXPECT_EQ(bomb->getBackground()->getOpacity(), 255);
}

TEST_F(GameScenePropsTest, a_collected_prop_during_a_cooldown_leaves_the_button_off) {
    ASSERT_TRUE(startRound());
    tapButton(game->getBombButton());
    // Half a second is well inside the bomb's 2 s cooldown. The stock goes 6, 5, 6, and having
    // bombs again must not cut the cooldown short.
    advance(0.5);
    game->collectOneBomb();
    EXPECT_EQ(countOf(game->getBombCountLabel()), "6");
    EXPECT_FALSE(game->getBombButton()->isEnabled());
    game->collectOneCapture();
    EXPECT_EQ(data()->getCaptureCount(), 7);
    EXPECT_EQ(countOf(game->getCaptureCountLabel()), "7");
}

TEST_F(GameScenePropsTest, invincibility_and_rest_refuse_props_as_the_fight_does) {
    struct Case {
        const char* state;
        bool invincible, resting;
        bool bombSpent, invincibleSpent, captureSpent;
    };
    // Invincibility refuses the net and a second invincibility but lets the bomb through, while
    // rest refuses the three of them.
    for (const Case& c : {Case{"invincible", true, false, true, false, false},
                          Case{"resting", false, true, false, false, false}}) {
        // The three setters share one signature, so the loop can call them through member
        // pointers. The refill, like clearing the used flag below, undoes the bomb spent in the
        // first case.
        for (auto set : {&UserDataManager::setBombCount, &UserDataManager::setInvincibleCount,
                         &UserDataManager::setCaptureCount})
            (data()->*set)(6);
        data()->setIsUsedProp(false);
        ASSERT_TRUE(startRound());
        // With an enemy present, a refused capture is due to the fight's state and not to an empty
        // field.
        addEnemy(EnemyType(1), {384, 800});
        fight()->isInvincible = c.invincible;
        fight()->isResting = c.resting;
        // The bomb is tapped last because the first case accepts it: whatever it does to the field
        // cannot be the reason the other two were refused.
        tapButton(game->getCaptureButton());
        tapButton(game->getInvincibleButton());
        tapButton(game->getBombButton());
        EXPECT_EQ(data()->getBombCount(), c.bombSpent ? 5 : 6) << c.state;
        EXPECT_EQ(data()->getInvincibleCount(), c.invincibleSpent ? 5 : 6) << c.state;
        EXPECT_EQ(data()->getCaptureCount(), c.captureSpent ? 5 : 6) << c.state;
        EXPECT_EQ(game->getCaptureButton()->isEnabled(), !c.captureSpent) << c.state;
        EXPECT_EQ(game->getInvincibleButton()->isEnabled(), !c.invincibleSpent) << c.state;
        EXPECT_EQ(data()->getIsUsedProp(), c.bombSpent) << c.state;
    }
}

TEST_F(GameScenePropsTest, a_capture_spends_one_only_when_the_fight_takes_it) {
    ASSERT_TRUE(startRound());
    vf::Button* capture = game->getCaptureButton();
    {
        vf::LogCapture log;
        tapButton(capture);
        EXPECT_TRUE(log.contains("capture failed")) << "no enemy to catch";
    }
    // A refused capture leaves no trace: no stock spent, no cooldown on the button, no sound, and
    // the used flag still off, so the hint can still come.
    EXPECT_EQ(data()->getCaptureCount(), 6);
    EXPECT_TRUE(capture->isEnabled());
    EXPECT_EQ(soundCount("Audio/capture.mp3"), 0u);
    EXPECT_FALSE(data()->getIsUsedProp());

    addEnemy(EnemyType(1), {384, 800});
    tapButton(capture);
    EXPECT_EQ(data()->getCaptureCount(), 5);
    EXPECT_EQ(countOf(game->getCaptureCountLabel()), "5");
    EXPECT_FALSE(capture->isEnabled());
    EXPECT_EQ(capture->getBackground()->getOpacity(), 70);
    EXPECT_EQ(soundCount("Audio/capture.mp3"), 1u);
    EXPECT_TRUE(data()->getIsUsedProp());
    advance(2.1);
    // The capture's cooldown is over within 2.1 s of the tap.
    EXPECT_TRUE(capture->isEnabled());
    EXPECT_EQ(capture->getBackground()->getOpacity(), 255);
}

TEST_F(GameScenePropsTest, empty_stocks_start_off_at_opacity_70) {
    data()->setBombCount(0);
    data()->setCaptureCount(0);
    data()->setInvincibleCount(0);
    ASSERT_TRUE(startRound());
    for (vf::Button* button :
         {game->getBombButton(), game->getCaptureButton(), game->getInvincibleButton()}) {
        EXPECT_FALSE(button->isEnabled()) << button->getFrameName();
        // The bomb button is at 70 here as well, although running out of bombs during a round
        // leaves it at 50.
        EXPECT_EQ(button->getBackground()->getOpacity(), 70) << button->getFrameName();
    }
}

TEST_F(GameScenePropsTest, the_hint_points_at_the_bomb_7_s_in_until_a_prop_is_used) {
    struct Case {
        bool usedBefore;
        bool shown;
    };
    // The case that shows the hint has to come second: the checks after the loop look at the round
    // it leaves running.
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        data()->setIsUsedProp(c.usedBefore);
        ASSERT_TRUE(startRound());
        advance(6.9);
        EXPECT_EQ(game->getChildByTag(GameScene::kGuideHandTag), nullptr);
        advance(0.2);
        EXPECT_EQ(game->getChildByTag(GameScene::kGuideHandTag) != nullptr, c.shown);
        EXPECT_EQ(game->getChildByTag(GameScene::kGuideTextTag) != nullptr, c.shown);
    }
    // The hand points down at the bomb button from just above it, the bubble above the hand.
    auto* hand = dynamic_cast<vf::Sprite*>(game->getChildByTag(GameScene::kGuideHandTag));
    vf::Node* bubble = game->getChildByTag(GameScene::kGuideTextTag);
    ASSERT_TRUE(hand && bubble);
    const vf::Rect button = game->getBombButton()->getBoundingBox();
    const vf::Rect finger = hand->getBoundingBox();
    EXPECT_TRUE(hand->isFlippedY());
    EXPECT_GT(finger.getMinX(), button.getMinX());
    EXPECT_LT(finger.getMinX(), button.getMaxX());
    // y grows upwards, so the finger's lower edge has to lie between the middle of the button and
    // 60 above its top.
    EXPECT_GT(finger.getMinY(), button.getMidY());
    EXPECT_LT(finger.getMinY(), button.getMaxY() + 60);
    // The bubble may overlap the top of the hand by up to 10.
    EXPECT_GE(bubble->getBoundingBox().getMinY(), finger.getMaxY() - 10);
    // The hint goes with the first use.
    tapButton(game->getBombButton());
    EXPECT_EQ(game->getChildByTag(GameScene::kGuideHandTag), nullptr);
    EXPECT_EQ(game->getChildByTag(GameScene::kGuideTextTag), nullptr);
    EXPECT_TRUE(data()->getIsUsedProp());
}

// The hint stands in the fighter's field: it steps aside while the fighter is under it.
TEST_F(GameScenePropsTest, the_hint_never_covers_the_fighter) {
    data()->setIsUsedProp(false);
    ASSERT_TRUE(startRound());
    advance(7.1);
    vf::Node* hand = game->getChildByTag(GameScene::kGuideHandTag);
    vf::Node* bubble = game->getChildByTag(GameScene::kGuideTextTag);
    ASSERT_TRUE(hand && bubble);
    vf::Node* fighter = fight()->getFighter();
    // The fighter's starting place is clear of both pictures, which makes it the spot to return to
    // between the two checks.
    const vf::Vec2 start = fighter->getPosition();
    for (vf::Node* picture : {bubble, hand}) {
        SCOPED_TRACE(picture == hand ? "hand" : "bubble");
        EXPECT_TRUE(picture->isVisible());
        fighter->setPosition(picture->getPosition());
        // The scene compares the positions as it updates, so a frame has to run after each move
        // before the visibility is read.
        frames(1);
        EXPECT_FALSE(picture->isVisible());
        fighter->setPosition(start);
        frames(1);
        EXPECT_TRUE(picture->isVisible());
    }
}

TEST_F(GameScenePropsTest, the_hint_leaves_by_itself_after_15_bobs) {
    ASSERT_TRUE(startRound());
    advance(7.1);
    ASSERT_NE(game->getChildByTag(GameScene::kGuideHandTag), nullptr);
    // The hint came at 7 s and its 15 bobs take 15 s, so it is due to go at 22 s. This wait
    // reaches 21.9 s and the next one 22.1 s.
    advance(14.8);
    EXPECT_NE(game->getChildByTag(GameScene::kGuideHandTag), nullptr);
    advance(0.2);
    EXPECT_EQ(game->getChildByTag(GameScene::kGuideHandTag), nullptr);
    EXPECT_EQ(game->getChildByTag(GameScene::kGuideTextTag), nullptr);
    // Leaving by itself is not a use of a prop, so the flag stays off.
    EXPECT_FALSE(data()->getIsUsedProp());
}

TEST_F(GameScenePropsTest, the_hint_goes_with_a_pause_or_a_crash_and_returns_after_a_rebirth) {
    // Looks the hand up by its tag at each call, so it also works for the second round, when game
    // is a different scene.
    const auto hintShown = [this] { return game->getChildByTag(GameScene::kGuideHandTag); };
    // Paused while shown: gone, and not back after the resume.
    ASSERT_TRUE(startRound());
    advance(7.1);
    ASSERT_NE(hintShown(), nullptr);
    key(vf::KeyCode::Back);
    EXPECT_EQ(hintShown(), nullptr);
    tapButton(game->getResumeButton());
    // Longer than the 7 s delay, so a countdown started again by the resume would have shown the
    // hint by now.
    advance(8);
    EXPECT_EQ(hintShown(), nullptr);

    // A crash before the 7 s: the hint waits for the rebirth, then 7 s more.
    data()->setIsFirstDied(false);
    ASSERT_TRUE(startRound());
    advance(3);
    crashAndWait();
    // More than 7 s have gone by since the round began, 3 of them before the crash, and the hint
    // has still not come: time spent on the offer does not count.
    advance(6);
    EXPECT_EQ(hintShown(), nullptr);
    tapButton(game->getRebirthButton());
    // The first 0.2 s let the rebirth take effect; the rest stops just short of the new 7 s.
    advance(0.2 + 6.9);
    EXPECT_EQ(hintShown(), nullptr);
    advance(0.2);
    EXPECT_NE(hintShown(), nullptr);
}

TEST_F(GameScenePropsTest, an_empty_stock_spends_nothing_even_when_called_directly) {
    data()->setBombCount(0);
    data()->setInvincibleCount(0);
    data()->setCaptureCount(0);
    ASSERT_TRUE(startRound());
    addEnemy(EnemyType(1), {384, 800});
    // Calling the handlers goes around the disabled buttons, so the handlers themselves have to
    // turn down an empty stock.
    game->OnBombBtn();
    game->OnInvincibleBtn();
    game->OnCaptureBtn();
    EXPECT_EQ(data()->getBombCount(), 0);
    EXPECT_EQ(data()->getInvincibleCount(), 0);
    EXPECT_EQ(data()->getCaptureCount(), 0);
    EXPECT_FALSE(fight()->isInvincible);
    EXPECT_FALSE(data()->getIsUsedProp());
}

// Each use and each pick-up is on the disk at once, as a new process would read it: a crash a
// moment later neither gives a used prop back nor loses a collected one.
TEST_F(GameScenePropsTest, each_use_and_pick_up_of_a_prop_is_saved_at_once) {
    // Opens a second store on the same directory at each call, so it sees what was written to the
    // disk and not the values held in memory. A key that was not saved reads as false.
    const auto usedPropOnDisk = [this] {
        vf::KeyValueStore disk;
        disk.open(dataDir());
        return disk.getBool("is_used_prop", false);
    };
    // Lambdas without captures convert to plain function pointers, which is why the scene comes in
    // as an argument.
    struct Prop {
        const char* key;
        void (*use)(GameScene&);
        void (*collect)(GameScene&);
    };
    const Prop props[] = {
        {"bomb_count", [](GameScene& g) { g.OnBombBtn(); }, [](GameScene& g) { g.collectOneBomb(); }},
        {"invincible_count", [](GameScene& g) { g.OnInvincibleBtn(); }, [](GameScene& g) { g.collectOneInvincible(); }},
        {"capture_count", [](GameScene& g) { g.OnCaptureBtn(); }, [](GameScene& g) { g.collectOneCapture(); }},
    };
    const auto saveStocksOfSix = [this] {
        data()->setBombCount(6);
        data()->setInvincibleCount(6);
        data()->setCaptureCount(6);
        data()->setIsUsedProp(false);
        // Saves the starting values, so that the 6 on the disk is known and a later 5 can come
        // from nothing but the use.
        data()->archiveUserData();
    };
    for (const auto& prop : props) {
        SCOPED_TRACE(prop.key);
        saveStocksOfSix();
        ASSERT_TRUE(startRound());
        addEnemy(EnemyType(1), {384, 800}); // something for the net to catch
        ASSERT_EQ(onDisk(prop.key), 6);
        // No frame runs between the call and the read, so the save has to happen inside the
        // handler itself. The disk goes 6, 5 after the use, and back to 6 after the pick-up.
        prop.use(*game);
        EXPECT_EQ(onDisk(prop.key), 5);
        EXPECT_TRUE(usedPropOnDisk());
        prop.collect(*game);
        EXPECT_EQ(onDisk(prop.key), 6);
    }
    // Fighter 7's free invincibilities leave the stock on the disk alone, but the use is saved.
    saveStocksOfSix();
    ASSERT_TRUE(startRound(7));
    game->OnInvincibleBtn();
    // The free one was spent, so the stock stays at 6, while the used flag, saved as off just
    // before, is now on.
    EXPECT_EQ(onDisk("invincible_count"), 6);
    EXPECT_TRUE(usedPropOnDisk());
}

} // namespace
} // namespace playtest
