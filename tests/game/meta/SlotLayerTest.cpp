/*
 * Runs the slot machine layer as a player would: it taps the lever or the close control, steps
 * frames and compares what is on screen with the saved data. A press charges the price, settles
 * the prize and saves both, after which the light walks the ring until it stops on the chosen item
 * and the prize is announced. The tests therefore look at three moments, namely right after the
 * press, during the spin and after the stop. Draws are made repeatable by seeding the shared
 * random generator just before the press. The last tests check the layout on a wide and on a tall
 * window.
 */
#include "game/meta/SlotLayer.h"

#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/Random.h"
#include "game/meta/SlotDraw.h"
#include "tests/game/data/GameDataTest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vf::test {
namespace {

// Fixture that opens the layer in a fresh scene and offers helpers for tapping, waiting and
// reading the saved state. Game data carries over between calls of openSlot within one test, so
// each case sets the values it depends on before opening.
class SlotLayerTest : public GameDataTest {
  protected:
    // Every call builds a new host scene and a new layer, and slot_ then refers to the latest one.
    // The single frame at the end lets the scene start running before the test touches it.
    SlotLayer* openSlot() {
        auto host = Scene::create();
        runScene(host);
        slot_ = SlotLayer::create();
        EXPECT_TRUE(slot_);
        host->addChild(slot_, 6);
        frames(1);
        return slot_.get();
    }
    // Taps the middle of the button. The point is taken in the button's own coordinates and then
    // converted, so the scale of the board or the layer is accounted for. A null button ends this
    // helper only, and the calling test goes on.
    void tapButton(Button* button) {
        ASSERT_NE(button, nullptr);
        const Size size = button->getContentSize();
        tap(button->convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    void pressRocker() { tapButton(slot_->getRockerButton()); }
    // Runs frames until the light stops; false if it never does.
    bool runToEnd() {
        // The limit is 600 frames, or 10 s. A spin of 48 steps takes about 5.1 s and the longest,
        // 63 steps, about 5.9 s, so reaching the limit means the light is stuck.
        for (int i = 0; i < 60 * 10 && slot_->isSpinning(); ++i)
            frames(1);
        return !slot_->isSpinning();
    }
    // Returns -1 when nothing is lit. If two items are lit, it records a failure and returns the
    // higher index.
    int litItem() const {
        int lit = -1;
        for (int k = 0; k < SlotDraw::kItemCount; ++k)
            if (slot_->getItemButton(k)->isLit()) {
                EXPECT_EQ(lit, -1) << "one item at a time";
                lit = k;
            }
        return lit;
    }
    // Opens a second store on the same directory, so it sees what has been written to disk and not
    // what the game merely holds in memory. The default is true, so a missing key cannot pass for
    // a saved false.
    bool onDiskBool(const char* key) const {
        KeyValueStore disk;
        disk.open(dataDir());
        return disk.getBool(key, true);
    }
    // Counts from the last clearPosted, which is why tests clear the list after opening the layer
    // and before pressing.
    size_t posts(const std::string& name) const {
        const auto& all = notifications();
        return size_t(std::count(all.begin(), all.end(), name));
    }
    // A seed whose next draw is r (mod 1000).
    static long seedForDraw(int r) {
        // The search reseeds the generator on each try and uses up the matching draw, so callers
        // must seed again with the result before they press. It has no upper limit, so r must lie
        // between 0 and 999.
        for (long seed = 1;; ++seed) {
            randomSeed(seed);
            if (randomInt() % 1000 == r) return seed;
        }
    }

    // Keeps the layer reachable after it has closed and left its parent, so tests can still ask
    // for its step and state.
    Ref<SlotLayer> slot_;
};

TEST_F(SlotLayerTest, the_first_spin_gives_fighter_3_or_10_bombs_when_it_is_owned) {
    struct Case {
        int fighter3Grade;
        int stopItem, steps;
        int fighter3After, bombsAfter;
    };
    // With fighter 3 locked the light stops on item 0 after 48 steps, three full laps of 16, and
    // the grade goes from 0 to 1. With grade 2 it goes one step further to item 1, bombs go from 6
    // to 16 and the grade stays at 2.
    for (const Case& c : {Case{0, 0, 48, 1, 6}, Case{2, 1, 49, 2, 16}}) {
        SCOPED_TRACE(c.fighter3Grade);
        data()->setUserCoinCounts(6888);
        data()->setBombCount(6);
        data()->setIsFirstSpin(true);
        data()->setFighterGradeByIndex(3, c.fighter3Grade);
        openSlot();
        // Drops whatever opening the layer posted, so the counts below belong to the spin alone.
        NotificationCenter::instance().clearPosted();

        pressRocker();
        ASSERT_TRUE(slot_->isSpinning());
        EXPECT_EQ(data()->getUserCoinCounts(), 4888);
        EXPECT_EQ(onDisk("user_coin_counts"), 4888) << "the payment is flushed at once";
        // The prize is saved together with the payment, before the light has moved. Only its
        // announcement waits for the stop, so a saved prize and a missing notification are both
        // correct at this point.
        EXPECT_EQ(onDisk("fighter_grade_3"), c.fighter3After) << "with the prize, at the press";
        EXPECT_EQ(onDisk("bomb_count"), c.bombsAfter);
        EXPECT_FALSE(onDiskBool("isFirstSpin"));
        EXPECT_EQ(posts("props_purchase_success"), 0u) << "the prize shows when the light stops";
        EXPECT_EQ(slot_->getCoinLabel()->getString(), "4888");
        // This post is for the payment. A second one follows when the light stops, even though
        // neither of these prizes is coins.
        EXPECT_EQ(posts("update_gold"), 1u);
        // During a spin the pressable lever is hidden and a plain picture takes its place. They
        // swap back once the light has stopped.
        EXPECT_FALSE(slot_->getRockerButton()->isVisible());
        EXPECT_TRUE(slot_->getRockerPicture()->isVisible());

        // The lever is gone: pressing where it was starts nothing and charges nothing.
        advance(1);
        // A second charge would show up as 2888 coins on the next line.
        pressRocker();
        EXPECT_EQ(data()->getUserCoinCounts(), 4888);

        ASSERT_TRUE(runToEnd());
        EXPECT_EQ(slot_->getStopItem(), c.stopItem);
        EXPECT_EQ(slot_->getStep(), c.steps);
        // The lit item is the step count modulo 16: 48 leaves 0 and 49 leaves 1.
        EXPECT_EQ(litItem(), c.stopItem);
        EXPECT_FALSE(data()->getIsFirstSpin());
        EXPECT_EQ(data()->getFighterGradeByIndex(3), c.fighter3After);
        EXPECT_EQ(data()->getBombCount(), c.bombsAfter);
        // The prize is flushed too.
        EXPECT_FALSE(onDiskBool("isFirstSpin"));
        EXPECT_EQ(onDisk("bomb_count"), c.bombsAfter);
        EXPECT_EQ(posts("update_gold"), 2u);
        EXPECT_EQ(posts("props_purchase_success"), 1u);
        EXPECT_TRUE(slot_->getRockerButton()->isVisible());
        EXPECT_FALSE(slot_->getRockerPicture()->isVisible());
        ASSERT_NE(slot_->getLight(), nullptr);
        EXPECT_TRUE(slot_->getLight()->isVisible());
        const auto sounds = soundsPlayed();
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Audio/start_spin.wav"), sounds.end());
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Audio/slot.wav"), sounds.end());
        EXPECT_EQ(sounds.back(), "Audio/finish.wav");

        // Later spins are drawn.
        const long seed = seedForDraw(500);
        // Seeds again because the search has already consumed the draw of 500 that this seed
        // produces.
        randomSeed(seed);
        pressRocker();
        // The stop item is known as soon as the lever is pressed. 500 lies in the band from 423 to
        // 572, which is item 9.
        EXPECT_EQ(slot_->getStopItem(), 9) << "a draw of 500 is 4 bombs";
        // The light left over from the previous stop is hidden when a new spin begins.
        EXPECT_FALSE(slot_->getLight()->isVisible());
        ASSERT_TRUE(runToEnd());
        EXPECT_EQ(data()->getBombCount(), c.bombsAfter + 4);
        EXPECT_EQ(data()->getFighterGradeByIndex(3), c.fighter3After);
    }
}

TEST_F(SlotLayerTest, the_light_speeds_up_for_ten_steps_and_slows_over_the_last_six) {
    openSlot();
    pressRocker();
    // The untouched data has the first spin pending and fighter 3 locked, so the target is item 0
    // and the total is exactly three laps.
    ASSERT_EQ(slot_->getStepTotal(), 48);
    // The delay before each step, from the step interval rules.
    std::vector<double> expected;
    double interval = 0.35;
    for (int step = 1; step <= 48; ++step) {
        // The interval is stored before it is changed, so a change made at one step shows in the
        // wait for the next. Step 1 waits 0.35 s, steps 11 to 42 wait 0.05 s, step 43 waits 0.10 s
        // and step 48 is back at 0.35 s.
        expected.push_back(interval);
        if (step <= 10)
            interval = float(interval - 0.03);
        else if (step >= 48 - 6)
            interval = float(interval + 0.05);
    }
    std::vector<double> delays;
    double last = Stage::instance().getTotalTime() - 1.0 / 60;
    int step = 0;
    // The cap of 60 delays ends the loop should the light run past its 48 steps.
    while (slot_->isSpinning() && delays.size() < 60) {
        frames(1);
        if (slot_->getStep() == step) continue;
        step = slot_->getStep();
        // Two steps within one frame would put the step count ahead of the recorded delays, and
        // this check would stop the test.
        ASSERT_EQ(step, int(delays.size()) + 1) << "one step per firing";
        EXPECT_EQ(litItem(), step % 16);
        const double now = Stage::instance().getTotalTime();
        delays.push_back(now - last);
        last = now;
    }
    ASSERT_EQ(delays.size(), expected.size());
    // Steps are noticed only at the end of a frame, so a measured delay may be off by up to one
    // frame.
    for (size_t i = 0; i < delays.size(); ++i)
        EXPECT_NEAR(delays[i], expected[i], 1.0 / 60 + 1e-6) << "step " << i + 1;
    // Index 11 is step 12, after ten cuts of 0.03 from 0.35. Index 47 is the final step, after six
    // additions of 0.05.
    EXPECT_NEAR(expected[11], 0.05, 1e-6);
    EXPECT_NEAR(expected[47], 0.35, 1e-6);
}

TEST_F(SlotLayerTest, a_draw_of_212_gives_fighter_2_while_locked_and_8_invincibilities_once_owned) {
    struct Case {
        int fighter2Grade;
        int stopItem, fighter2After, invinciblesAfter;
    };
    // 212 is the only draw that gives fighter 2. Once that fighter is owned the prize becomes item
    // 5, which lifts invincibilities from 6 to 14 and leaves the grade at 1.
    for (const Case& c : {Case{0, 4, 1, 6}, Case{1, 5, 1, 14}}) {
        SCOPED_TRACE(c.fighter2Grade);
        // A pending first spin would bypass the draw and make the seed below meaningless.
        data()->setIsFirstSpin(false);
        data()->setUserCoinCounts(6888);
        data()->setInvincibleCount(6);
        data()->setFighterGradeByIndex(2, c.fighter2Grade);
        openSlot();
        randomSeed(seedForDraw(212));
        pressRocker();
        EXPECT_EQ(slot_->getStopItem(), c.stopItem);
        // Three laps come before the stop item, so the totals are 52 and 53 steps.
        EXPECT_EQ(slot_->getStepTotal(), c.stopItem + 48);
        ASSERT_TRUE(runToEnd());
        EXPECT_EQ(data()->getFighterGradeByIndex(2), c.fighter2After);
        EXPECT_EQ(data()->getInvincibleCount(), c.invinciblesAfter);
    }
}

TEST_F(SlotLayerTest, a_spin_costs_2000_and_a_balance_just_below_shows_the_tip) {
    struct Case {
        int coins;
        bool spins;
    };
    // The price is an inclusive limit: 2000 coins pay for a spin and leave 0, while 1999 leave the
    // balance, the lever and the first spin as they were. Using the first spin keeps the coin
    // check exact, since its prizes are a fighter or bombs.
    for (const Case& c : {Case{2000, true}, Case{1999, false}}) {
        SCOPED_TRACE(c.coins);
        data()->setUserCoinCounts(c.coins);
        data()->setIsFirstSpin(true);
        openSlot();
        NotificationCenter::instance().clearPosted();
        pressRocker();
        EXPECT_EQ(slot_->isSpinning(), c.spins);
        EXPECT_EQ(data()->getUserCoinCounts(), c.spins ? 0 : 1999);
        EXPECT_EQ(posts("update_gold"), c.spins ? 1u : 0u);
        EXPECT_EQ(findBySpriteFrame("tip_buy_coin.png") != nullptr, !c.spins);
        EXPECT_EQ(slot_->getRockerButton()->isVisible(), !c.spins);
        EXPECT_EQ(data()->getIsFirstSpin(), !c.spins);
        // The tip must have removed itself within 3.6 s. In the paid case it never appeared and
        // the light is still running.
        advance(3.6);
        EXPECT_EQ(findBySpriteFrame("tip_buy_coin.png"), nullptr);
    }
}

TEST_F(SlotLayerTest, closing_during_a_spin_grants_the_drawn_prize_and_flushes) {
    struct Case {
        const char* how;
        bool backKey;
    };
    for (const Case& c : {Case{"close button", false}, Case{"Back key", true}}) {
        SCOPED_TRACE(c.how);
        data()->setIsFirstSpin(true);
        data()->setFighterGradeByIndex(3, 0);
        data()->setUserCoinCounts(6888);
        openSlot();
        NotificationCenter::instance().clearPosted();
        pressRocker();
        // One second into a spin of about five, so the layer is closed while the light is still
        // moving.
        advance(1);
        ASSERT_TRUE(slot_->isSpinning());
        const int stepsSoFar = slot_->getStep();
        if (c.backKey)
            key(KeyCode::Back);
        else
            tapButton(slot_->getCloseButton());
        EXPECT_EQ(slot_->getParent(), nullptr);
        EXPECT_FALSE(slot_->isSpinning());
        EXPECT_EQ(data()->getFighterGradeByIndex(3), 1);
        EXPECT_FALSE(data()->getIsFirstSpin()) << "the spin counts as ended";
        EXPECT_EQ(onDisk("fighter_grade_3"), 1);
        EXPECT_FALSE(onDiskBool("isFirstSpin"));
        EXPECT_EQ(onDisk("user_coin_counts"), 4888);
        EXPECT_EQ(posts("props_purchase_success"), 1u);
        EXPECT_EQ(posts("update_slot_red_dot"), 1u);
        // Waits longer than a whole spin lasts, so a timer that survived the closing would move
        // the step count or announce the prize again.
        advance(6);
        EXPECT_EQ(slot_->getStep(), stepsSoFar) << "the light stopped with the machine";
        EXPECT_EQ(posts("props_purchase_success"), 1u) << "granted once";
    }
}

TEST_F(SlotLayerTest, the_first_spins_differ_between_programs_started_on_different_days) {
    // As the desktop program seeds the generator once at its start, before any round.
    auto firstSpins = [this](int day) {
        // The clock has to be set before seeding, because the seed is taken from it. Nothing seeds
        // the generator again between the three spins, so they continue a single sequence.
        setClock(2026, 3, day, 12);
        randomSeedFromClock();
        data()->setIsFirstSpin(false);
        // Three spins cost 6000, so the balance cannot run out and no press is refused.
        data()->setUserCoinCounts(50000);
        openSlot();
        std::vector<int> items;
        for (int spin = 0; spin < 3; ++spin) {
            pressRocker();
            items.push_back(slot_->getStopItem());
            EXPECT_TRUE(runToEnd());
        }
        return items;
    };
    const std::vector<int> monday = firstSpins(9), tuesday = firstSpins(10);
    EXPECT_NE(monday, tuesday);
}

TEST_F(SlotLayerTest, closing_while_idle_grants_nothing) {
    openSlot();
    NotificationCenter::instance().clearPosted();
    tapButton(slot_->getCloseButton());
    EXPECT_EQ(slot_->getParent(), nullptr);
    EXPECT_EQ(data()->getUserCoinCounts(), 6888);
    EXPECT_TRUE(data()->getIsFirstSpin());
    // Compares the whole list, so any post besides the red dot update would fail, including a coin
    // update or a prize announcement.
    EXPECT_EQ(notifications(), (std::vector<std::string>{"update_slot_red_dot"}));
}

// 1536 x 2048: s = 1, t = 0.9, the visible rectangle lower than the design.
class WideSlotLayerTest : public SlotLayerTest {
  protected:
    Size windowSize() const override { return {1536, 2048}; }
};

TEST_F(WideSlotLayerTest, the_ring_runs_clockwise_round_a_5_by_5_square_on_the_board) {
    openSlot();
    // The layout checks can tell the two scales apart only when they differ.
    ASSERT_NE(s(), t());
    Sprite* board = slot_->getBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_FLOAT_EQ(board->getScaleX(), t());
    EXPECT_FLOAT_EQ(board->getScaleY(), t());
    const int bw = int(board->getContentSize().width);
    const int bh = int(board->getContentSize().height);
    const Size item = slot_->getItemButton(0)->getContentSize();
    // Neighbouring items are 4 points apart in both directions. The halves use whole numbers, so
    // an odd board width is rounded down.
    const int cx = bw / 2, dx = int(item.width) + 4, dy = int(item.height) + 4;
    // Column and row of each item on the square, from the bottom-left.
    const int column[16] = {0, 1, 2, 3, 4, 4, 4, 4, 4, 3, 2, 1, 0, 0, 0, 0};
    // Read together with the columns, item 0 is the top left corner, 4 the top right, 8 the bottom
    // right and 12 the bottom left. Item 15 ends the lap just below item 0.
    const int row[16] = {4, 4, 4, 4, 4, 3, 2, 1, 0, 0, 0, 0, 0, 1, 2, 3};
    for (int k = 0; k < SlotDraw::kItemCount; ++k) {
        SlotItemButton* button = slot_->getItemButton(k);
        ASSERT_NE(button, nullptr) << k;
        EXPECT_EQ(button->getParent(), board);
        EXPECT_EQ(button->getFrameName(), "item_" + std::to_string(k) + ".png");
        // Items are anchored at the middle of their bottom edge, so column 2 falls on the board's
        // centre line and row 0 stands 40 points above its lower edge.
        EXPECT_EQ(button->getAnchorPoint(), Vec2(0.5f, 0));
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(button->getPosition(),
                  Vec2(float(cx + (column[k] - 2) * dx), float(40 + row[k] * dy)))
            << k;
    }

    // The lever is placed from the centre of the 768 by 1136 design area, and only its vertical
    // offset is scaled. With t at 0.9 its height is 568 - 378.9 = 189.1.
    const Vec2 lever(768 / 2, 1136 / 2 - 421 * t());
    EXPECT_EQ(slot_->getRockerButton()->getPosition(), lever);
    EXPECT_EQ(slot_->getRockerPicture()->getPosition(), lever);
    EXPECT_FLOAT_EQ(slot_->getRockerButton()->getScale(), s());
    for (Sprite* word : {slot_->getRockerButtonWord(), slot_->getRockerPictureWord()}) {
        ASSERT_NE(word, nullptr);
        EXPECT_EQ(word->getFrameName(), "spin_2000.png") << "no free spin is ever offered";
        EXPECT_EQ(word->getPosition(), Vec2(20, 25));
    }
    const Vec2 o = Stage::instance().getVisibleOrigin();
    const Size v = Stage::instance().getVisibleSize();
    Button* close = slot_->getCloseButton();
    EXPECT_EQ(close->getAnchorPoint(), Vec2(1, 1));
    EXPECT_NEAR(close->getPositionX(), o.x + v.width - 15 * s(), 1e-3);
    EXPECT_NEAR(close->getPositionY(), o.y + v.height - 17 * t(), 1e-3);

    // The large item, the light and the prize hint sit in the middle of the board.
    EXPECT_EQ(slot_->getLargeItem(), nullptr);
    // The large item is created by the press, but the light does not exist until the first spin
    // has stopped, hence the null checks on either side.
    pressRocker();
    ASSERT_NE(slot_->getLargeItem(), nullptr);
    EXPECT_EQ(slot_->getLargeItem()->getPosition(), Vec2(float(bw / 2), float(bh / 2 - 20)));
    EXPECT_EQ(slot_->getLight(), nullptr);
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(slot_->getLargeItem()->getFrameName(), "item_0_b.png");
    EXPECT_EQ(slot_->getLight()->getPosition(), Vec2(float(bw / 2), float(bh / 2)));
    EXPECT_EQ(slot_->getPrizeHint()->getPosition(), Vec2(float(bw / 2), float(bh / 2 + 110)));
}

class TallSlotLayerTest : public SlotLayerTest {
  protected:
    Size windowSize() const override { return {1080, 2400}; }
};

TEST_F(TallSlotLayerTest, the_whole_ring_fits_a_screen_narrower_than_the_design) {
    openSlot();
    // On this window s is the smaller scale and the board follows it, whereas the wide window
    // above has the board follow t.
    ASSERT_LT(s(), t());
    EXPECT_FLOAT_EQ(slot_->getBoard()->getScale(), s());
    const Vec2 o = Stage::instance().getVisibleOrigin();
    const Size v = Stage::instance().getVisibleSize();
    for (int k = 0; k < SlotDraw::kItemCount; ++k) {
        SlotItemButton* item = slot_->getItemButton(k);
        const Size size = item->getContentSize();
        // Both corners are converted to world coordinates, so the board's scale is included when
        // they are compared with the visible edges.
        const Vec2 left = item->convertToWorldSpace({0, 0});
        const Vec2 right = item->convertToWorldSpace({size.width, size.height});
        EXPECT_GE(left.x, o.x) << k;
        EXPECT_LE(right.x, o.x + v.width) << k;
    }
}

} // namespace
} // namespace vf::test
