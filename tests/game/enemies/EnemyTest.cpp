/*
 * Follows ordinary enemies on a fight layer from their first hit to the end of their flight. An
 * enemy is in one state at a time, flying, crashed, captured or left, and the first ending wins
 * over whatever comes later. OnCollision, OnCrash, ForceCrash, OnCaptured and
 * OnOutOfScreenCallBack are called directly, or reached through bullets and paths that run for
 * some frames. A finished enemy waits in the layer's removal list until a following frame clears
 * it, and several tests check what happens in between. The speed tests measure the fall over a
 * known time, the explosion tests the size and duration of the bomb nodes.
 */
#include "game/enemies/Enemy.h"

#include "engine/ui/ProgressTimer.h"
#include "game/enemies/EnemyKinds.h"
#include "tests/game/combat/FightTestSupport.h"

using fighttest::FightTest;

namespace {

class EnemyTest : public FightTest {
  protected:
    void SetUp() override {
        FightTest::SetUp();
        buildLayer();
        quiet();
    }

    // Frames until `enemy` has left (its path ended), at most `limit` seconds.
    double secondsUntilGone(Enemy* enemy, double limit = 30) {
        // Counts frames and returns seconds. If the enemy has not left by then, the result is
        // simply the limit, so a caller sees a time far too long and no special value.
        int n = 0;
        while (!enemy->hasLeft() && n < limit * 60) {
            frames(1);
            ++n;
        }
        return n / 60.0;
    }
};

// The tests on speed use the wide window and the one on explosion scale the tall one; the rest
// keep the base fixture's default.
class WideEnemyTest : public EnemyTest {
  protected:
    WideEnemyTest() { window = fighttest::kWideWindow; }
};

class TallEnemyTest : public EnemyTest {
  protected:
    TallEnemyTest() { window = fighttest::kTallWindow; }
};

} // namespace

TEST_F(EnemyTest, an_enemy_ends_its_flight_one_way_and_nothing_moves_it_on) {
    using L = EnemyLifecycle;
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*end)(Enemy&);
        L expected;
    };
    const Case cases[] = {
        {"hit points run out", [](Enemy& e) { e.OnCollision(100000); }, L::Crashed},
        {"forced crash", [](Enemy& e) { e.ForceCrash(false); }, L::Crashed},
        {"netted", [](Enemy& e) { e.OnCaptured(); }, L::Captured},
        {"path ended", [](Enemy& e) { e.OnOutOfScreenCallBack(); }, L::Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Enemy* enemy = addEnemy(EnemyTypeLevel1, {300, 900});
        EXPECT_EQ(enemy->getLifecycle(), L::Flying);
        c.end(*enemy);
        // Read after the first ending, because a crash by hit points scores; the attempts that
        // follow must add nothing to it.
        const int score = layer->turnMark;
        // Each remaining ending is tried on an enemy that is already finished, including the one
        // that finished it in the first three cases.
        enemy->ForceCrash(false);
        enemy->OnCollision(100000);
        enemy->OnCaptured();
        EXPECT_EQ(enemy->getLifecycle(), c.expected);
        EXPECT_EQ(layer->turnMark, score);
        EXPECT_EQ(enemy->GetIsCrashed(), c.expected == L::Crashed);
        EXPECT_EQ(enemy->getIsCaptured(), c.expected == L::Captured);
        EXPECT_EQ(enemy->hasLeft(), c.expected == L::Left);
    }
}

TEST_F(EnemyTest, a_hit_equal_to_the_hit_points_left_destroys_the_enemy) {
    Enemy* enemy = addEnemy(EnemyTypeLevel1, {300, 900});
    // Leaves 1 of 350 hit points, so the next hit meets the limit exactly.
    enemy->OnCollision(349);
    EXPECT_FALSE(enemy->GetIsCrashed());
    enemy->OnCollision(1);
    EXPECT_TRUE(enemy->GetIsCrashed());
    EXPECT_FALSE(enemy->isVisible());
    // The enemy enters the list within the same call, before any frame has run.
    ASSERT_EQ(layer->removedEnemies.size(), 1u);
    EXPECT_EQ(layer->removedEnemies[0].get(), enemy);
    EXPECT_EQ(soundCount("Audio/enemy_bomb.mp3"), 1u);
}

TEST_F(EnemyTest, the_life_bar_appears_with_the_first_survived_hit) {
    Enemy* killed = addEnemy(EnemyTypeLevel1, {200, 900});
    // This hit takes all 350 points at once, so the enemy is gone without having shown a bar.
    killed->OnCollision(350);
    EXPECT_EQ(killed->getLifeBar(), nullptr);

    Enemy* enemy = addEnemy(EnemyTypeLevel1, {500, 900});
    // Counted before the hit, because the plane already has children such as its shadow.
    const size_t children = enemy->getChildrenCount();
    enemy->OnCollision(1);
    vf::ProgressTimer* bar = enemy->getLifeBar();
    ASSERT_NE(bar, nullptr);
    // 349 of 350 points are left, 99.71 percent.
    EXPECT_FLOAT_EQ(bar->getPercentage(), 349 * 100 / 350.0f);
    EXPECT_NEAR(bar->getPercentage(), 99.7f, 0.05f);
    EXPECT_EQ(bar->getMidpoint(), (vf::Vec2{1.0f, 0.5f}));
    // The bar changes along x only; its height stays the same.
    EXPECT_EQ(bar->getBarChangeRate(), (vf::Vec2{1, 0}));
    EXPECT_EQ(bar->getType(), vf::ProgressTimer::Type::Bar);
    EXPECT_EQ(bar->getTag(), 0);
    EXPECT_EQ(bar->getPosition(), (vf::Vec2{enemy->getContentSize().width * 0.5f, 0}));
    EXPECT_EQ(bar->getSprite()->getFrameName(), "enemy_life_1.png");
    // The empty bar and the fill, once.
    EXPECT_EQ(enemy->getChildrenCount(), children + 2);
    // 349 - 174 leaves 175, exactly half. The second hit must update the existing bar and add no
    // further children.
    enemy->OnCollision(174);
    EXPECT_EQ(enemy->getLifeBar(), bar);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 175 * 100 / 350.0f);
    EXPECT_EQ(enemy->getChildrenCount(), children + 2);
}

TEST_F(EnemyTest, two_fatal_bullets_in_one_frame_make_one_crash) {
    Enemy* enemy = addEnemy(EnemyTypeLevel1, {300, 900});
    layer->bulletAttackForce = 400;
    // Each bullet alone is fatal, 400 against 350, and both overlap the enemy in the same frame.
    // The second one therefore meets an enemy that has already crashed.
    placeBullet({300, 900})->setBulletAttackForce(400);
    placeBullet({302, 902})->setBulletAttackForce(400);
    frames(1);
    EXPECT_TRUE(enemy->GetIsCrashed());
    EXPECT_EQ(count("EnemyBomb"), 1u);
    EXPECT_EQ(soundCount("Audio/enemy_bomb.mp3"), 1u);
    EXPECT_EQ(layer->readyBullets.size(), 20u);
    // The crashed enemy is taken out of the layer's list only in the next frame.
    frames(1);
    EXPECT_TRUE(layer->enemies.empty());
}

TEST_F(EnemyTest, a_path_that_ends_removes_the_enemy_without_score_or_explosion) {
    Enemy* enemy = addEnemy(EnemyTypeLevel2, {300, O().y + 50});
    // From 50 points above the bottom the rush is over within the 60 frames allowed below.
    enemy->Go(EnemyStateRush, 0);
    // Stops in the very frame the enemy leaves, because one frame more would remove it from the
    // list and the bomb would find nothing to test.
    for (int frame = 0; frame < 60 && !enemy->hasLeft(); ++frame)
        frames(1);
    // A bomb in the frame it left, while it still waits in the list, cannot crash it any more.
    ASSERT_EQ(layer->enemies.size(), 1u);
    layer->DoOneBigBang();
    EXPECT_FALSE(enemy->GetIsCrashed());
    advance(1.0);
    EXPECT_TRUE(enemy->hasLeft());
    EXPECT_FALSE(enemy->isVisible());
    EXPECT_TRUE(layer->enemies.empty());
    EXPECT_EQ(count("EnemyBomb"), 0u);
    EXPECT_EQ(soundCount("Audio/enemy_bomb.mp3"), 0u);
    // Leaving by the path gives no points, and the bomb added none either.
    EXPECT_EQ(layer->turnMark, 0);
}

TEST_F(EnemyTest, a_captured_enemy_ignores_hits_paths_and_crashes) {
    Enemy* enemy = addEnemy(EnemyTypeLevel4, {300, 900});
    enemy->OnCaptured();
    EXPECT_TRUE(enemy->getIsCaptured());
    enemy->OnCollision(100000);
    // The hit is refused before it costs hit points: all 1600 are still there.
    EXPECT_EQ(enemy->getLife(), 1600);
    enemy->Go(EnemyStateNormal, 0);
    // Go on a captured enemy starts no path, so no action may be running.
    EXPECT_EQ(enemy->getNumberOfRunningActions(), 0u);
    enemy->OnCrash();
    enemy->ForceCrash(true);
    EXPECT_FALSE(enemy->GetIsCrashed());
    // A capture does not enter the enemy for removal by itself, and the refused crashes must not
    // do so either.
    EXPECT_TRUE(layer->removedEnemies.empty());
    EXPECT_EQ(count("EnemyBomb"), 0u);
}

TEST_F(EnemyTest, the_collision_rectangle_is_the_middle_90_percent) {
    Enemy* enemy = addEnemy(EnemyTypeLevel5, {321, 654});
    const vf::Size size = enemy->getContentSize();
    const vf::Rect rect = enemy->getCollisionRect();
    // 0.45 of the scaled size on each side of the position. A plane 100 wide at s() = 1 would
    // reach from 276 to 366.
    EXPECT_FLOAT_EQ(rect.origin.x, float(321 - size.width * 0.45 * s()));
    EXPECT_FLOAT_EQ(rect.origin.y, float(654 - size.height * 0.45 * s()));
    EXPECT_FLOAT_EQ(rect.size.width, float(size.width * 0.9 * s()));
    EXPECT_FLOAT_EQ(rect.size.height, float(size.height * 0.9 * s()));
}

TEST_F(EnemyTest, counter_attack_asks_the_fight_layer_and_a_detached_enemy_asks_nobody) {
    Enemy* enemy = addEnemy(EnemyTypeSpecialLevel1, {300, 900});
    enemy->CounterAttack(0);
    // The layer fires this kind's one straight shot from where the plane is.
    ASSERT_EQ(layer->enemyBullets.size(), 1u);
    EXPECT_EQ(layer->enemyBullets[0]->getPosition(), vf::Vec2(300, 900));
    // An additional reference taken before the plane leaves its parent, so that the calls below
    // still have a live object.
    vf::Ref<Enemy> keep = vf::share(enemy);
    enemy->removeFromParent(true);
    enemy->CounterAttack(0);
    EXPECT_EQ(layer->enemyBullets.size(), 1u) << "a plane off the layer fires nothing";
    // Without a layer around it the plane cannot crash either, and its state stays as it was.
    enemy->OnCrash();
    EXPECT_FALSE(enemy->GetIsCrashed());
}

// ---- speed ----

TEST_F(WideEnemyTest, the_base_path_speeds_up_with_the_distance) {
    struct Row {
        long distance;
        float speedOverT;
    };
    // The speed grows by 1 for each 50 of distance, 5000 / 50 = 100 on top of 450, and stops
    // growing at 650. Twice and a half the distance of the third row gives the same figure.
    const Row rows[] = {{0, 450}, {5000, 550}, {10000, 650}, {25000, 650}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.distance);
        Enemy* enemy = addEnemy(EnemyTypeLevel1, {300, 1000});
        enemy->Go(EnemyStateNormal, row.distance);
        EXPECT_FLOAT_EQ(enemy->getTargetY(), O().y - enemy->getContentSize().height * s());
        // One second, so the distance fallen is the speed itself.
        frames(60);
        EXPECT_NEAR(1000 - enemy->getPositionY(), row.speedOverT * t(), 0.05f);
        // Ends the path but leaves the enemy on the layer, where it stays still for the next rows.
        enemy->stopAllActions();
    }
}

TEST_F(WideEnemyTest, rushing_takes_a_quarter_of_the_time_from_where_the_enemy_is) {
    Enemy* normal = addEnemy(EnemyTypeLevel1, {200, 900});
    Enemy* rushed = addEnemy(EnemyTypeLevel1, {500, 900});
    normal->Go(EnemyStateNormal, 0);
    rushed->Go(EnemyStateNormal, 0);
    frames(30);
    // The switch to the rush, as invincibility makes it: stop, then go again.
    rushed->stopAllActions();
    rushed->Go(EnemyStateRush, 0);
    // The rush is timed from the place reached after half a second of normal flight, not from the
    // start at 900.
    const float from = rushed->getPositionY();
    // The remaining way at 450 t a second, cut to a quarter: the same as flying it at 1800 t.
    const double rushTime = (from - rushed->getTargetY()) / (450 * t()) * 0.25;
    EXPECT_NEAR(secondsUntilGone(rushed), rushTime, 1.0 / 60 + 1e-6);
    EXPECT_EQ(normal->getLifecycle(), EnemyLifecycle::Flying);
}

TEST_F(WideEnemyTest, random_planes_grow_with_the_distance_and_their_speed_is_capped) {
    struct Row {
        EnemyType type;
        int basePoints;
        double factor;
    };
    // `factor` multiplies the base speed of 650 t, so the fourth kind starts at 812.5 t and the
    // first at 650 t.
    const Row rows[] = {{EnemyTypeRand1, 50, 1.0},
                        {EnemyTypeRand2, 60, 1.05},
                        {EnemyTypeRand3, 80, 1.15},
                        {EnemyTypeRand4, 100, 1.25}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        Enemy* atStart = addEnemy(row.type, {300, 1000});
        atStart->Go(EnemyStateNormal, 0);
        // Go replaces the hit points set at creation, which differ by kind, with 220 for all four.
        EXPECT_EQ(atStart->getLife(), 220);
        EXPECT_EQ(atStart->getMaxLife(), 220);
        EXPECT_EQ(atStart->getPoints(), row.basePoints);
        frames(30);
        // 30 frames are half a second, hence the 0.5.
        EXPECT_NEAR(1000 - atStart->getPositionY(), 650 * t() * row.factor * 0.5, 0.05);
        atStart->stopAllActions();

        Enemy* later = addEnemy(row.type, {300, 1000});
        later->Go(EnemyStateNormal, 1000);
        // A distance of 1000 adds 100 hit points and 25 points of score, the same for each kind.
        EXPECT_EQ(later->getLife(), 320);
        EXPECT_EQ(later->getPoints(), row.basePoints + 25);
        later->stopAllActions();

        // At 40000 m the extra speed (1000) is capped at 650 t: twice the start speed.
        Enemy* far = addEnemy(row.type, {300, 1000});
        far->Go(EnemyStateNormal, 40000);
        // A shorter measurement, a quarter of a second, because the plane now flies twice as fast.
        frames(15);
        EXPECT_NEAR(1000 - far->getPositionY(), 1300 * t() * row.factor * 0.25, 0.05);
        far->stopAllActions();
    }
}

// ---- explosions ----

TEST_F(TallEnemyTest, explosion_scale_grows_with_the_type_and_a_forced_crash_is_a_fifth_larger) {
    struct Row {
        EnemyType type;
        double factor; // explosion scale over s
    };
    // The factor is 2.0 plus a tenth of the type's number: 1.9 for -1, 2.0 for 0, 2.7 for 7, 3.6
    // for 16 and 4.0 for 20.
    const Row rows[] = {{EnemyTypeMoney, 1.9},
                        {EnemyTypeForce, 2.0},
                        {EnemyTypeLevel7, 2.7},
                        {EnemyTypeSpecialLevel6, 3.6},
                        {EnemyTypeRand4, 4.0}};
    for (const Row& row : rows) {
        for (bool forced : {false, true}) {
            SCOPED_TRACE(std::to_string(row.type) + (forced ? " forced" : ""));
            // The 9 is the enemy's drawing order, which the explosion is expected to take over
            // below.
            Enemy* enemy = addEnemy(row.type, {300, 800}, 9);
            if (forced)
                enemy->ForceCrash(false);
            else
                enemy->OnCrash();
            std::vector<vf::Node*> bombs = findAllByClass("EnemyBomb");
            ASSERT_EQ(bombs.size(), 1u);
            // For the last row a forced crash gives 1.2 * 4.0 = 4.8 times s().
            const double expected = s() * (forced ? 1.2 : 1.0) * row.factor;
            EXPECT_NEAR(bombs[0]->getScale(), expected, 1e-5);
            EXPECT_EQ(bombs[0]->getLocalZOrder(), 9);
            EXPECT_EQ(bombs[0]->getPosition(), (vf::Vec2{300, 800}));
            // Taken away by hand, as no frame runs here to end the animation, and the next round
            // expects to find exactly one.
            bombs[0]->removeFromParent(true);
        }
    }
}

TEST_F(EnemyTest, explosions_remove_themselves_when_their_animation_ends) {
    addEnemy(EnemyTypeLevel1, {300, 800})->OnCrash();
    // The flag picks the short animation, so the two explosions end at different times.
    addEnemy(EnemyTypeLevel1, {500, 800})->ForceCrash(true);
    EXPECT_EQ(count("EnemyBomb"), 2u);
    // "invincible_bomb" lasts 0.2 s, "enemy_bomb" 0.5 s.
    advance(0.25);
    // At 0.25 s one of them is over; the second advance reaches 0.55 s, past the end of the longer
    // one.
    EXPECT_EQ(count("EnemyBomb"), 1u);
    advance(0.3);
    EXPECT_EQ(count("EnemyBomb"), 0u);
}
