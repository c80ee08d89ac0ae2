/*
 * Follows a round from flight to its end: distance and its milestones, rest phases, scoring of
 * crashed enemies, the fighter's crash and rebirth, and the storing of the result.
 * updateDistance() is the driver for much of this, since each call adds 4 m and may show a tip or
 * open a rest. Tests therefore set the distance 4 m short of a mark and call it once, or run its
 * timer to check timing. Scoring is tested through OneEnemyCrashed() directly, without flying or
 * shooting.
 */
#include "game/combat/FightLayer.h"

#include "engine/services/KeyValueStore.h"
#include "engine/services/Random.h"
#include "game/enemies/DropOutProp.h"
#include "game/enemies/EnemyBomb.h"
#include "game/enemies/InGameTip.h"
#include "tests/game/combat/FightTestSupport.h"

#include <set>
#include <vector>

using fighttest::FightTest;

namespace {

// s = 0.666 and t = 1, so placements that forget s show.
class RoundTest : public FightTest {
  protected:
    RoundTest() { window = fighttest::kTallWindow; }

    void start(int fighterIndex = 1) {
        ASSERT_NE(buildLayer(fighterIndex), nullptr);
        quiet();
    }

    // The distance timer alone, as the layer runs it.
    void runDistance() { layer->scheduleTimer<&FightLayer::updateDistance>(0.1f); }
};

} // namespace

// ---- distance ----

TEST_F(RoundTest, the_distance_grows_4_m_a_tick_with_a_tip_every_500_m) {
    start();
    runDistance();
    advance(1.0);
    EXPECT_NEAR(double(layer->distance), 40, 4);
    EXPECT_EQ(host.distance, std::to_string(layer->distance));

    // The timer is taken off first, so that only the calls below move the distance: 496 + 4 = 500
    // brings the tip, and 504 must not bring a second one.
    layer->unscheduleTimer<&FightLayer::updateDistance>();
    layer->distance = 496;
    layer->updateDistance(0);
    EXPECT_EQ(host.distance, "500");
    std::vector<InGameTip*> tips = tipsOfType(InGameTipDistance);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0]->getPosition(), (vf::Vec2{384, 568}));
    EXPECT_FALSE(layer->isResting);
    layer->updateDistance(0);
    EXPECT_EQ(tipsOfType(InGameTipDistance).size(), 1u);

    // A crashed fighter flies no distance.
    layer->isFighterCrashed = true;
    layer->updateDistance(0);
    EXPECT_EQ(layer->distance, 504);
}

// ---- rest phases ----

TEST_F(RoundTest, a_rest_at_2000_m_clears_the_field_rains_coins_for_10_s_and_lasts_13_s) {
    start();
    Enemy* plane = addEnemy(EnemyTypeLevel1, {200, 1200});
    // One tick brings 1996 to 2000, the first distance that opens a rest.
    layer->distance = 1996;
    layer->updateDistance(0);

    EXPECT_TRUE(layer->isResting);
    EXPECT_TRUE(plane->GetIsCrashed()); // the rest opens with a bomb
    EXPECT_FALSE(layer->DoOneInvincible(3));
    layer->CreateBullets(0);
    EXPECT_TRUE(layer->flyingBullets.empty());
    // 1.45 s and then 1.55 s enclose the moment at which the rest tip appears.
    advance(1.45);
    EXPECT_TRUE(tipsOfType(InGameTipRest).empty());
    advance(0.1);
    ASSERT_EQ(tipsOfType(InGameTipRest).size(), 1u);
    EXPECT_NEAR(tipsOfType(InGameTipRest)[0]->getPositionY(), 568 + 100 * s(), 0.01f);

    // Each rain drops 8 to 15 props above the visible top, one to four of their heights up.
    const int zBefore = layer->nextPropZOrder;
    const size_t propsBefore = layer->dropOutProps.size();
    // This rain is called by hand on top of the scheduled ones, so its props are exactly those
    // from propsBefore to the end of the list.
    layer->createRestGolds(0);
    const size_t rain = layer->dropOutProps.size() - propsBefore;
    EXPECT_GE(rain, 8u);
    EXPECT_LE(rain, 15u);
    EXPECT_EQ(layer->nextPropZOrder, zBefore + int(rain));
    for (size_t i = propsBefore; i < layer->dropOutProps.size(); ++i) {
        DropOutProp* prop = layer->dropOutProps[i].get();
        EXPECT_GT(prop->getPositionY(), O().y + V().height);
        // The upper limit is four prop heights above the visible top; the extra 1, here and for
        // the sides, absorbs rounding.
        EXPECT_LE(prop->getPositionY(),
                  O().y + V().height + 4 * prop->getBoundingBox().size.height + 1);
        EXPECT_GE(prop->getPositionX(), 384 - V().width * 0.5f - 1);
        EXPECT_LE(prop->getPositionX(), 384 + V().width * 0.5f + 1);
    }

    // The rain stops at 10 s; the rest ends 3 s later.
    advance(8.3); // 9.85 s into the rest
    EXPECT_TRUE(layer->isTimerScheduled<&FightLayer::createRestGolds>());
    // The marks in the rest are now 10.1 s, when the rain is off, then 12.9 s, when the rest still
    // runs, and 13.05 s, when it is over.
    advance(0.25);
    EXPECT_FALSE(layer->isTimerScheduled<&FightLayer::createRestGolds>());
    EXPECT_TRUE(layer->isResting);
    advance(2.8);
    EXPECT_TRUE(layer->isResting);
    advance(0.15);
    EXPECT_FALSE(layer->isResting);
}

// Over many rains: 8 to 15 props each, every count seen, on both halves of the field.
TEST_F(RoundTest, rest_rains_drop_8_to_15_props_across_the_whole_width) {
    start();
    std::set<size_t> counts;
    bool left = false, right = false;
    for (int rain = 0; rain < 300; ++rain) {
        const size_t before = layer->dropOutProps.size();
        layer->createRestGolds(0);
        counts.insert(layer->dropOutProps.size() - before);
        for (size_t i = before; i < layer->dropOutProps.size(); ++i) {
            const float x = layer->dropOutProps[i]->getPositionX();
            // Only positions more than a quarter of the width from the middle count, so both outer
            // quarters of the field must be reached.
            left = left || x < 384 - V().width * 0.25f;
            right = right || x > 384 + V().width * 0.25f;
        }
    }
    // The set is sorted, so its ends are the smallest and largest rain. Eight different sizes from
    // 8 to 15 mean that no size in between is missing.
    EXPECT_EQ(*counts.begin(), 8u);
    EXPECT_EQ(*counts.rbegin(), 15u);
    EXPECT_EQ(counts.size(), 8u);
    EXPECT_TRUE(left && right);
}

// A rain every half second from the start of the rest: the twentieth at 10 s.
TEST_F(RoundTest, rest_rains_come_every_half_second) {
    start();
    layer->distance = 1996;
    layer->updateDistance(0);
    ASSERT_TRUE(layer->isResting);
    std::vector<int> rains;
    int launched = layer->nextPropZOrder;
    for (int frame = 1; frame <= 60 * 11; ++frame) {
        frames(1);
        // Every prop takes a z-order, so a changed counter marks a frame in which a rain fell.
        if (layer->nextPropZOrder == launched) continue;
        launched = layer->nextPropZOrder;
        rains.push_back(frame);
    }
    ASSERT_GE(rains.size(), 19u);
    // The twentieth rain is due at 10 s, just when the rain stops, so frame rounding decides
    // whether it still falls. Both 19 and 20 are accepted.
    ASSERT_LE(rains.size(), 20u);
    EXPECT_NEAR(rains[0], 30, 1);
    for (size_t i = 1; i < rains.size(); ++i)
        EXPECT_NEAR(rains[i] - rains[i - 1], 30, 1) << i;
}

TEST_F(RoundTest, rests_come_at_2000_m_and_every_5000_m_unless_invincible) {
    struct Row {
        long distance;
        bool invincible, rests;
    };
    // 1000 and 2500 are milestones without a rest, and 4000 shows that 2000 is a single mark and
    // not an interval. The last two rows repeat resting distances with invincibility on, which
    // must suppress the rest.
    const Row rows[] = {{1000, false, false}, {2000, false, true}, {2500, false, false},
                        {4000, false, false}, {5000, false, true}, {10000, false, true},
                        {15000, false, true}, {2000, true, false}, {5000, true, false}};
    for (const Row& row : rows) {
        start();
        SCOPED_TRACE(row.distance);
        layer->isInvincible = row.invincible;
        layer->distance = row.distance - 4;
        layer->updateDistance(0);
        EXPECT_EQ(layer->isResting, row.rests);
        // The milestone tip shows either way.
        EXPECT_EQ(tipsOfType(InGameTipDistance).size(), 1u);
    }
}

// ---- scoring ----

TEST_F(RoundTest, a_crash_is_scored_tipped_and_drops_its_props) {
    start();
    layer->OneEnemyCrashed({300, 800}, EnemyTypeLevel1, 230);
    EXPECT_EQ(layer->turnMark, 230);
    EXPECT_EQ(host.points, "230");
    std::vector<InGameTip*> tips = tipsOfType(InGameTipPoints);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0]->getPosition(), (vf::Vec2{300, 800}));
    ASSERT_EQ(layer->dropOutProps.size(), 1u);
    DropOutProp* prop = layer->dropOutProps[0].get();
    EXPECT_EQ(prop->getLocalZOrder(), 13);
    EXPECT_FLOAT_EQ(prop->getScale(), s());
    EXPECT_EQ(layer->nextPropZOrder, 14);

    // The money plane drops five to nine.
    for (int i = 0; i < 20; ++i) {
        const size_t before = layer->dropOutProps.size();
        layer->OneEnemyCrashed({300, 800}, EnemyTypeMoney, 300);
        const size_t drops = layer->dropOutProps.size() - before;
        EXPECT_GE(drops, 5u);
        EXPECT_LE(drops, 9u);
    }

    // While invincible: one drop, no tip, but the points count.
    layer->isInvincible = true;
    const size_t tipsBefore = findAllByClass("InGameTip").size();
    const size_t before = layer->dropOutProps.size();
    layer->OneEnemyCrashed({300, 800}, EnemyTypeMoney, 300);
    EXPECT_EQ(layer->dropOutProps.size() - before, 1u);
    EXPECT_EQ(findAllByClass("InGameTip").size(), tipsBefore);
    // 230 for the first plane plus 20 money planes before and one during invincibility: 230 + 21 *
    // 300 = 6530.
    EXPECT_EQ(layer->turnMark, 230 + 21 * 300);
}

TEST_F(RoundTest, the_rich_bonus_draws_coins_and_gems_larger) {
    start(6);
    for (int i = 0; i < 60; ++i)
        layer->OneEnemyCrashed({300, 800}, EnemyTypeMoney, 300);
    int large = 0;
    for (const auto& prop : layer->dropOutProps) {
        const int type = prop->GetDropOutPropType();
        // The range test relies on the coin and the three gems being neighbours in the
        // enumeration. They are drawn at 1.25 * s, about 0.83 here, and other props at s.
        const bool coinOrGem = type >= DropOutPropCoin && type <= DropOutPropDiamond3;
        EXPECT_FLOAT_EQ(prop->getScale(), coinOrGem ? s() * 1.25f : s()) << type;
        large += coinOrGem;
    }
    // Without this check the test would also pass if no coin or gem had dropped.
    EXPECT_GT(large, 0);
}

// ---- crash, rebirth, round end ----

TEST_F(RoundTest, a_crash_stops_the_fighter_and_a_paid_rebirth_brings_it_back_with_a_bomb) {
    start();
    Fighter* fighter = layer->getFighter();
    const vf::Vec2 at = fighter->getPosition();
    layer->OnFighterCrash();

    EXPECT_TRUE(layer->isFighterCrashed);
    EXPECT_EQ(host.crashes, 1);
    EXPECT_FALSE(fighter->isVisible());
    auto* explosion = static_cast<EnemyBomb*>(findByClass("EnemyBomb"));
    ASSERT_NE(explosion, nullptr);
    EXPECT_EQ(explosion->getPosition(), at);
    EXPECT_FLOAT_EQ(explosion->getScale(), 4 * s());
    EXPECT_EQ(explosion->getLocalZOrder(), 12);
    EXPECT_EQ(soundCount("Audio/enemy_bomb.mp3"), 1u);
    // The timer runs while the fighter is down and must add nothing. It is left running, so the
    // growth after the rebirth shows that flying resumes by itself.
    runDistance();
    advance(1.0);
    EXPECT_EQ(layer->distance, 0);

    Enemy* plane = addEnemy(EnemyTypeLevel1, {200, 1200});
    layer->OnFighterRebirth(0);
    EXPECT_FALSE(layer->isFighterCrashed);
    EXPECT_TRUE(fighter->isVisible());
    EXPECT_EQ(fighter->getPosition(), at);
    EXPECT_TRUE(plane->GetIsCrashed());
    advance(0.5);
    EXPECT_GT(layer->distance, 0);
}

TEST_F(RoundTest, fighter_2_survives_its_first_crash_of_the_round_on_its_own) {
    start(2);
    layer->OnFighterCrash();
    EXPECT_TRUE(layer->isFighterCrashed);
    EXPECT_EQ(host.crashes, 0);
    EXPECT_FALSE(layer->hasFreeRebirth);
    Enemy* plane = addEnemy(EnemyTypeLevel1, {200, 1200});
    // 0.95 s and then 1.05 s enclose the free rebirth, which comes about 1 s after the crash.
    advance(0.95);
    EXPECT_TRUE(layer->isFighterCrashed);
    advance(0.1);
    EXPECT_FALSE(layer->isFighterCrashed);
    EXPECT_TRUE(layer->getFighter()->isVisible());
    EXPECT_TRUE(plane->GetIsCrashed());

    layer->OnFighterCrash();
    EXPECT_EQ(host.crashes, 1);
    // 2 s are twice the delay of the free rebirth, so a second one would have come by now. It was
    // used up by the first crash, and this crash goes to the host instead.
    advance(2);
    EXPECT_TRUE(layer->isFighterCrashed);
}

TEST_F(RoundTest, the_round_end_adds_exactly_its_coins_and_stores_the_round) {
    start();
    UserDataManager* data = UserDataManager::getInstance();
    data->setUserCoinCounts(1000);
    layer->turnCoins = 37;
    layer->turnMark = 4210;
    layer->distance = 2316;

    // The balance must grow by the coins of this round exactly once, 1000 + 37 = 1037, while the
    // stored round keeps its own 37. The store must also have no unsaved change left when
    // endGame() returns.
    layer->endGame();

    EXPECT_TRUE(layer->isPaused);
    EXPECT_EQ(data->getUserCoinCounts(), 1037);
    EXPECT_EQ(data->getOneTurnCoinCounts(), 37);
    EXPECT_EQ(data->getOneTurnMark(), 4210);
    EXPECT_EQ(data->getOneTurnDistance(), 2316);
    EXPECT_FALSE(vf::KeyValueStore::shared().isDirty());
    ASSERT_FALSE(notifications().empty());
    EXPECT_EQ(notifications().back(), "update_gold");
    // The best marks are the game end scene's business.
    EXPECT_EQ(data->userBestMark, 0);
}
