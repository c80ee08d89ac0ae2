/*
 * Calls the fight layer's spawn and monitor methods directly with chosen distances, levels and
 * resting or invincible flags, then reads the new enemies, bullets and tips back from the layer.
 * The fixture builds a quiet layer before each test, and wave() picks out the planes that one call
 * appends. Random choices are pinned by a seed, checked as ranges, or repeated until their odds
 * show. Timing tests step frames at 60 a second and look on both sides of the expected moment.
 */
#include "game/combat/FightLayer.h"

#include "engine/services/Random.h"
#include "game/combat/SpawnTable.h"
#include "game/enemies/EnemyKinds.h"
#include "game/enemies/InGameTip.h"
#include "game/enemies/MeteoroliteLayer.h"
#include "tests/game/combat/FightTestSupport.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

using fighttest::FightTest;

namespace {

// s = 0.666 and t = 1, so lane and height arithmetic that forgets s shows.
class FightLayerSpawnTest : public FightTest {
  protected:
    FightLayerSpawnTest() { window = fighttest::kTallWindow; }

    void SetUp() override {
        FightTest::SetUp();
        buildLayer();
        quiet();
    }

    // One normal wave; its five planes in creation order.
    std::vector<Enemy*> wave() {
        // New planes are appended, so everything from this index on belongs to the call below. The
        // raw pointers stay good while the layer's list holds its references.
        const size_t before = layer->enemies.size();
        layer->CreateNormalEnemyPlane(0);
        std::vector<Enemy*> planes;
        for (size_t i = before; i < layer->enemies.size(); ++i)
            planes.push_back(layer->enemies[i].get());
        return planes;
    }

    // A seed whose first draw picks formation row `row`.
    static long seedForRow(int row) {
        // Tries seeds from 1 upwards until the first draw, modulo the row count, gives the row. A
        // row outside 0 to kFormationRows - 1 would loop for ever. The search uses up the draw it
        // tests, so the caller has to seed again with the result before making the wave.
        for (long seed = 1;; ++seed) {
            vf::randomSeed(seed);
            if (vf::randomInt() % SpawnTable::kFormationRows == row) return seed;
        }
    }

    // Lane 2 is the middle of the 768 wide design area, x = 384; lane 0 lies two lane widths to
    // its left and lane 4 two to its right.
    float laneX(int lane) const { return float(lane - 2) * layer->laneWidth + 768 * 0.5f; }
};

} // namespace

TEST_F(FightLayerSpawnTest, a_wave_at_0_m_is_five_level_one_planes_in_the_five_lanes) {
    for (int n = 0; n < 20; ++n) {
        const std::vector<Enemy*> planes = wave();
        ASSERT_EQ(planes.size(), 5u);
        // Two planes in one lane would collapse into one entry, so equality with the five lane
        // centres proves the lanes both right and distinct. The comparison is exact: laneX has to
        // give the same float as the layer does.
        std::set<float> lanes;
        for (size_t i = 0; i < planes.size(); ++i) {
            Enemy* plane = planes[i];
            const EnemyType type = plane->getEnemyType();
            // Only the fourth may be a money plane and only the fifth a force leader.
            if (i == 3)
                EXPECT_TRUE(type == EnemyTypeLevel1 || type == EnemyTypeMoney) << type;
            else if (i == 4)
                EXPECT_TRUE(type == EnemyTypeLevel1 || type == EnemyTypeForce) << type;
            else
                EXPECT_EQ(type, EnemyTypeLevel1);
            EXPECT_EQ(plane->getParent(), layer);
            EXPECT_EQ(plane->getLocalZOrder(), 9);
            EXPECT_GE(plane->getPositionY(),
                      layer->visibleTop + plane->getContentSize().height * s() - 1e-3);
            EXPECT_EQ(plane->getNumberOfRunningActions(), 1u);
            lanes.insert(plane->getPositionX());
        }
        EXPECT_EQ(lanes, (std::set<float>{laneX(0), laneX(1), laneX(2), laneX(3), laneX(4)}));
    }
    // The planes leave through the removal list.
    Enemy* plane = layer->enemies.front().get();
    // Calling the callback by hand shows that the plane reports to the layer's own removal list.
    // It is queued there but still held by enemies.
    plane->OnOutOfScreenCallBack();
    ASSERT_EQ(layer->removedEnemies.size(), 1u);
    EXPECT_EQ(layer->removedEnemies[0].get(), plane);
}

TEST_F(FightLayerSpawnTest, formation_row_15_rises_diagonally_from_lane_0_to_lane_4) {
    // seedForRow has already spent the draw it found, so the seed is set once more to make the
    // wave draw row 15 first.
    vf::randomSeed(seedForRow(15));
    const std::vector<Enemy*> planes = wave();
    ASSERT_EQ(planes.size(), 5u);
    for (Enemy* plane : planes) {
        const int lane = int(std::lround((plane->getPositionX() - laneX(0)) / layer->laneWidth));
        const float h = plane->getContentSize().height * s();
        // Lane 0 waits one plane height above the visible top, lane 2 three heights and lane 4
        // five.
        EXPECT_NEAR(plane->getPositionY(), layer->visibleTop + h * float(lane + 1), 1e-3)
            << "lane " << lane;
    }
}

TEST_F(FightLayerSpawnTest, a_force_leader_leads_the_other_four_planes_of_its_wave) {
    int leaders = 0, moneyPlanes = 0;
    for (int n = 0; n < 1000; ++n) {
        const std::vector<Enemy*> planes = wave();
        if (planes[3]->getEnemyType() == EnemyTypeMoney) ++moneyPlanes;
        auto* leader = dynamic_cast<EnemyLevelForce*>(planes[4]);
        if (!leader) continue;
        ++leaders;
        const EnemyList& followers = leader->getFollowers();
        ASSERT_EQ(followers.size(), 4u);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(followers[i].get(), planes[i]);
        // Clear the layer now and then; only the wave just made matters.
        if (layer->enemies.size() > 100) {
            // Both steps are needed: the planes are children of the layer as well as entries of
            // its list, and clearing the list alone would leave them in the scene. The pointers in
            // planes may dangle afterwards, so the checks on this wave come first.
            for (const auto& enemy : layer->enemies)
                enemy->removeFromParent();
            layer->enemies.clear();
        }
    }
    // One wave in five (200), and a money plane one wave in nine (111), within 2.5 deviations.
    EXPECT_GT(leaders, 168);
    // For 1000 waves at 1/5 the deviation is the root of 1000 * 0.2 * 0.8, about 12.6, so 2.5 of
    // them are about 32 around 200. At 1/9 it is about 9.9, which gives about 25 around 111.
    EXPECT_LT(leaders, 232);
    EXPECT_GT(moneyPlanes, 85);
    EXPECT_LT(moneyPlanes, 137);
}

TEST_F(FightLayerSpawnTest, the_normal_interval_shrinks_with_the_distance_and_then_stays) {
    struct Row {
        long distance;
        float interval;
    };
    // The interval falls by 0.125 s per 1000 m: 5000 m takes 0.625 off 2.75 and leaves 2.125,
    // 10000 m takes off 1.25 and leaves 1.5. The last two rows show that it stops there.
    for (const Row& row :
         {Row{0, 2.75f}, Row{5000, 2.125f}, Row{10000, 1.5f}, Row{12000, 1.5f}, Row{20000, 1.5f}}) {
        layer->distance = row.distance;
        wave();
        EXPECT_NEAR(layer->normalWaveInterval, row.interval, 1e-6) << row.distance;
        EXPECT_TRUE(layer->isTimerScheduled<&FightLayer::CreateNormalEnemyPlane>());
    }
    // The timer runs at the new interval: the next wave comes 1.5 s later.
    const size_t before = layer->enemies.size();
    // 1.45 s falls short of the 1.5 s interval and 1.55 s lies past it, so exactly one wave has to
    // come in between.
    advance(1.45);
    EXPECT_EQ(layer->enemies.size(), before);
    advance(0.1);
    EXPECT_EQ(layer->enemies.size(), before + 5);
}

TEST_F(FightLayerSpawnTest, while_invincible_waves_are_straight_rushing_and_keep_the_rate) {
    layer->distance = 5000;
    layer->isInvincible = true;
    const float keep = layer->normalWaveInterval;
    const std::vector<Enemy*> planes = wave();
    ASSERT_EQ(planes.size(), 5u);
    // With t = 1 the speed is 4 * 550 = 2200 units a second, so 15 frames carry a plane 550 down.
    // The tolerance of 2200 / 60, about 37, is one frame of travel.
    std::map<Enemy*, float> startY;
    for (Enemy* plane : planes) {
        EXPECT_NEAR(plane->getPositionY(), layer->visibleTop + plane->getContentSize().height * s(),
                    1e-3);
        startY[plane] = plane->getPositionY();
    }
    EXPECT_EQ(layer->normalWaveInterval, keep);
    // A quarter of a second, before any of them reaches the fighter.
    frames(15);
    // Four times the speed of 550 t at 5000 m.
    for (Enemy* plane : planes)
        EXPECT_NEAR(startY[plane] - plane->getPositionY(), 4 * 550 * t() * 0.25f, 4 * 550 / 60.0f);
}

TEST_F(FightLayerSpawnTest, rest_phases_stop_every_kind_of_spawn) {
    // Distance and special level are far enough for all four spawns below, so resting is the one
    // thing that can hold them back.
    layer->isResting = true;
    layer->distance = 6000;
    layer->specialLevel = 13;
    layer->CreateNormalEnemyPlane(0);
    layer->CreateSpecialEnemyPlane(0);
    layer->CreateRandEnemyPlane(0);
    layer->CreateOneMeteoroliteTransaction(0);
    EXPECT_TRUE(layer->enemies.empty());
    EXPECT_EQ(layer->getChildByTag(FightLayer::kMeteoroliteLayerTag), nullptr);
    EXPECT_EQ(layer->specialWaveInterval, 20.0f);
}

TEST_F(FightLayerSpawnTest, special_planes_wait_for_their_level_and_their_gap_shrinks_to_10_s) {
    for (int level : {-2, 10}) {
        layer->specialLevel = level;
        layer->CreateSpecialEnemyPlane(0);
        EXPECT_TRUE(layer->enemies.empty()) << level;
        EXPECT_EQ(layer->specialWaveInterval, 20.0f);
    }

    layer->specialLevel = 11;
    // Eleven planes: the gap loses a second with each of the first ten, from 19 down to 10, and
    // the eleventh must leave it at 10.
    for (float expected = 19; expected >= 9; --expected) {
        layer->CreateSpecialEnemyPlane(0);
        Enemy* plane = layer->enemies.back().get();
        EXPECT_EQ(plane->getEnemyType(), EnemyTypeSpecialLevel1);
        EXPECT_EQ(plane->getLocalZOrder(), 3);
        const vf::Size size = plane->getContentSize();
        EXPECT_GE(plane->getPositionX(), O().x + size.width * s() * 0.5f);
        EXPECT_LE(plane->getPositionX(), O().x + V().width - size.width * s() * 0.5f);
        EXPECT_FLOAT_EQ(plane->getPositionY(), layer->visibleTop + size.height * s());
        EXPECT_EQ(layer->specialWaveInterval, std::max(expected, 10.0f));
    }
}

TEST_F(FightLayerSpawnTest, the_fifth_special_plane_always_comes_down_the_middle) {
    layer->specialLevel = 15;
    int fifth = 0;
    for (int n = 0; n < 50; ++n) {
        layer->CreateSpecialEnemyPlane(0);
        Enemy* plane = layer->enemies.back().get();
        if (plane->getEnemyType() != EnemyTypeSpecialLevel5) continue;
        ++fifth;
        EXPECT_FLOAT_EQ(plane->getPositionX(), 768 * 0.5f);
    }
    // Without a lower bound the test would pass even if the fifth kind had not come up at all.
    EXPECT_GT(fifth, 15);
}

TEST_F(FightLayerSpawnTest, random_planes_below_3000_m_come_1_to_2_5_s_apart) {
    // Strong references keep planes that have left the layer alive. With raw pointers a new plane
    // could get the address of a freed one and pass as already seen.
    std::vector<vf::Ref<Enemy>> seen;
    std::vector<int> arrivals;
    auto look = [&](int frame) {
        for (const auto& enemy : layer->enemies)
            if (std::find(seen.begin(), seen.end(), enemy) == seen.end()) {
                seen.push_back(enemy);
                arrivals.push_back(frame);
            }
    };
    layer->distance = 2996;
    layer->CreateRandEnemyPlane(0);
    look(0);
    ASSERT_EQ(seen.size(), 1u);
    Enemy* first = seen[0].get();
    EXPECT_GE(first->getEnemyType(), EnemyTypeRand1);
    EXPECT_LE(first->getEnemyType(), EnemyTypeRand4);
    EXPECT_EQ(first->getLocalZOrder(), 10);
    // Thirty seconds hold 12 gaps of 2.5 s, so even the slowest rate brings the 12 arrivals asked
    // for below.
    for (int frame = 1; frame <= 60 * 30; ++frame) {
        frames(1);
        look(frame);
    }
    ASSERT_GE(arrivals.size(), 12u);
    for (size_t i = 1; i < arrivals.size(); ++i) {
        EXPECT_GE(arrivals[i] - arrivals[i - 1], 60 - 1) << i;
        EXPECT_LE(arrivals[i] - arrivals[i - 1], 150 + 1) << i;
    }
}

// From 3000 m the gap is any fraction of the squared wave interval: shorter than 1 s or
// longer than the interval itself, never clamped.
TEST_F(FightLayerSpawnTest, random_planes_from_3000_m_come_up_to_the_squared_interval_apart) {
    layer->distance = 3000;
    const float i = layer->normalWaveInterval;
    std::vector<double> gaps;
    double last = 0;
    size_t seen = 0;
    layer->CreateRandEnemyPlane(0);
    for (int frame = 1; frame <= 60 * 120; ++frame) {
        frames(1);
        if (layer->enemies.size() == seen) continue;
        seen = layer->enemies.size();
        gaps.push_back(frame / 60.0 - last);
        last = frame / 60.0;
    }
    ASSERT_GE(gaps.size(), 20u);
    EXPECT_LT(*std::min_element(gaps.begin(), gaps.end()), 1.0);
    EXPECT_GT(*std::max_element(gaps.begin(), gaps.end()), i + 0.25);
    // Two frames of slack go on top of the square: for an interval of 2.75 s the limit would be
    // 7.5625 + 0.033, about 7.6 s.
    EXPECT_LE(*std::max_element(gaps.begin(), gaps.end()), i * i + 1 / 30.0);
}

TEST_F(FightLayerSpawnTest, no_random_plane_while_invincible_but_the_timer_goes_on) {
    layer->isInvincible = true;
    layer->CreateRandEnemyPlane(0);
    EXPECT_TRUE(layer->enemies.empty());
    // If the call gave up without setting the timer again, no random plane would come once the
    // invincible time is over.
    EXPECT_TRUE(layer->isTimerScheduled<&FightLayer::CreateRandEnemyPlane>());
}

TEST_F(FightLayerSpawnTest, meteorite_strikes_start_at_500_m_and_not_while_invincible) {
    // One condition fails at a time: first the distance is 4 m short, then it is right but the
    // fighter is invincible. The third call has neither against it.
    layer->distance = 496;
    layer->CreateOneMeteoroliteTransaction(0);
    EXPECT_EQ(layer->getChildByTag(FightLayer::kMeteoroliteLayerTag), nullptr);
    layer->distance = 500;
    layer->isInvincible = true;
    layer->CreateOneMeteoroliteTransaction(0);
    EXPECT_EQ(layer->getChildByTag(FightLayer::kMeteoroliteLayerTag), nullptr);
    layer->isInvincible = false;
    layer->CreateOneMeteoroliteTransaction(0);
    auto* strike =
        dynamic_cast<MeteoroliteLayer*>(layer->getChildByTag(FightLayer::kMeteoroliteLayerTag));
    ASSERT_NE(strike, nullptr);
    EXPECT_EQ(strike->getLocalZOrder(), 1);
    EXPECT_GE(strike->getPendingCount(), 1);
    EXPECT_LE(strike->getPendingCount(), 2);
}

TEST_F(FightLayerSpawnTest, monitor_ticks_at_3000_and_3004_m) {
    for (long d : {4L, 504L, 1004L, 2004L, 3000L}) {
        layer->distance = d;
        layer->OnMonitor(0);
    }
    EXPECT_EQ(layer->highestLevel, 3);
    EXPECT_EQ(layer->specialLevel, 11);
    layer->distance = 3004;
    layer->OnMonitor(0);
    EXPECT_EQ(layer->specialLevel, 12);
    EXPECT_EQ(layer->lowestLevel, 1);
    // The monitor rests while the fighter is invincible.
    layer->distance = 10004;
    layer->isInvincible = true;
    layer->OnMonitor(0);
    EXPECT_EQ(layer->highestLevel, 3);
    layer->isInvincible = false;
    // One tick catches up with the whole distance covered meanwhile: from 3004 to 10004 m the
    // special level goes from 12 to 15 and the highest from 3 to 10.
    layer->OnMonitor(0);
    EXPECT_EQ(layer->lowestLevel, 4);
    EXPECT_EQ(layer->highestLevel, 10);
    EXPECT_EQ(layer->specialLevel, 15);
}

TEST_F(FightLayerSpawnTest, the_monitor_runs_every_two_seconds) {
    layer->scheduleTimer<&FightLayer::OnMonitor>(2.0f);
    layer->distance = 600;
    advance(1.95);
    EXPECT_EQ(layer->highestLevel, 1);
    advance(0.1);
    EXPECT_EQ(layer->highestLevel, 2);
}

TEST_F(FightLayerSpawnTest, the_record_tip_shows_once_per_round_and_never_over_a_best_of_0) {
    layer->turnMark = 5000;
    layer->OnMonitor(0);
    EXPECT_TRUE(tipsOfType(InGameTipNewRecord).empty());
    EXPECT_FALSE(layer->isRecordAnnounced);

    UserDataManager::getInstance()->setUserBestMark(1000);
    // The mark is still 5000 against a best of 1000, so being invincible is the one reason for
    // silence here. The mark of 1000 after it only equals the best, which is no record either.
    layer->isInvincible = true;
    layer->OnMonitor(0);
    EXPECT_TRUE(tipsOfType(InGameTipNewRecord).empty());
    layer->isInvincible = false;
    layer->turnMark = 1000;
    layer->OnMonitor(0);
    EXPECT_TRUE(tipsOfType(InGameTipNewRecord).empty());

    layer->turnMark = 1001;
    layer->OnMonitor(0);
    const std::vector<InGameTip*> tips = tipsOfType(InGameTipNewRecord);
    ASSERT_EQ(tips.size(), 1u);
    // The centre of the design area, lifted as tips without the magnet are.
    EXPECT_EQ(tips[0]->getPosition(), vf::Vec2(384, 568 + 100 * s()));
    EXPECT_TRUE(layer->isRecordAnnounced);
    EXPECT_EQ(soundCount("Audio/new_record.mp3"), 1u);

    layer->turnMark = 9000;
    layer->OnMonitor(0);
    frames(1);
    EXPECT_EQ(tipsOfType(InGameTipNewRecord).size(), 1u);
    EXPECT_EQ(soundCount("Audio/new_record.mp3"), 1u);
}

TEST_F(FightLayerSpawnTest, return_fire_by_type) {
    struct Row {
        EnemyType type;
        bool fighterAbove;
        std::vector<float> offsets; // x of each bullet from the enemy, in order
    };
    // The third kind's two bullets are spread by a distance that scales with the screen, 66.6 at s
    // = 0.666, whereas the fifth kind's five stand at plain steps of 35. Mixing up the two rules
    // fails the test.
    const float s100 = 100 * s();
    const std::vector<Row> rows = {
        {EnemyTypeSpecialLevel1, false, {0}},
        {EnemyTypeSpecialLevel1, true, {0}},
        {EnemyTypeSpecialLevel2, false, {0}},
        {EnemyTypeSpecialLevel2, true, {}},
        {EnemyTypeSpecialLevel3, true, {-s100, s100}},
        {EnemyTypeSpecialLevel4, false, {0}},
        {EnemyTypeSpecialLevel4, true, {}},
        {EnemyTypeSpecialLevel5, true, {-70, -35, 0, 35, 70}},
        {EnemyTypeSpecialLevel6, false, {}},
        {EnemyTypeLevel3, false, {}},
    };
    const vf::Vec2 fighterAt = layer->getFighter()->getPosition();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        for (const auto& bullet : layer->enemyBullets)
            bullet->removeFromParent();
        layer->enemyBullets.clear();
        // The enemy stands 200 below the fighter when the fighter is to be above, otherwise 200
        // over it. Kinds 2 and 4 hold their fire in the first case.
        const vf::Vec2 p{300, fighterAt.y + (row.fighterAbove ? -200.0f : 200.0f)};
        layer->OneEnemyCounterattack(p, row.type);
        ASSERT_EQ(layer->enemyBullets.size(), row.offsets.size());
        for (size_t i = 0; i < row.offsets.size(); ++i) {
            EnemyBullet* bullet = layer->enemyBullets[i].get();
            EXPECT_EQ(bullet->getBulletType(), row.type);
            EXPECT_EQ(bullet->getParent(), layer);
            EXPECT_EQ(bullet->getLocalZOrder(), 2);
            EXPECT_NEAR(bullet->getPositionX(), p.x + row.offsets[i], 1e-3);
            EXPECT_FLOAT_EQ(bullet->getPositionY(), p.y);
            EXPECT_GE(bullet->getNumberOfRunningActions(), 1u);
        }
        if (row.type == EnemyTypeSpecialLevel2 && !row.offsets.empty()) {
            EXPECT_FLOAT_EQ(layer->enemyBullets[0]->getScale(), 2 * s());
        }
        if (row.type == EnemyTypeSpecialLevel4 && !row.offsets.empty()) {
            EXPECT_EQ(layer->enemyBullets[0]->getNumberOfRunningActions(), 2u);
        }
    }
    // Nothing while the fighter is invincible.
    layer->enemyBullets.clear();
    layer->isInvincible = true;
    layer->OneEnemyCounterattack({300, 900}, EnemyTypeSpecialLevel5);
    EXPECT_TRUE(layer->enemyBullets.empty());
}

TEST_F(FightLayerSpawnTest, an_enemy_bullet_leaves_through_the_removal_list) {
    layer->OneEnemyCounterattack({300, 900}, EnemyTypeSpecialLevel1);
    ASSERT_EQ(layer->enemyBullets.size(), 1u);
    EnemyBullet* bullet = layer->enemyBullets[0].get();
    bullet->OnOutOfScreenCallBack();
    ASSERT_EQ(layer->removedEnemyBullets.size(), 1u);
    EXPECT_EQ(layer->removedEnemyBullets[0].get(), bullet);
}
