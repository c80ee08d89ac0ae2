/*
 * Checks how a fight layer fires: which bullets a shot takes, where they start, how hard they hit
 * and how they come back. Bullets move between a ready list and a flying list, one pair of lists
 * for the fighter's own shots and another for those of captured enemies, and return when they
 * reach the top line or strike something. Most tests build the layer, call quiet() and then call
 * the firing methods by hand, so that the counts are exact. The tests of speed and placement
 * choose another window first, because the scales s() and t() follow from it.
 */
#include "game/combat/Bullet.h"
#include "game/combat/FightLayer.h"

#include "engine/services/Random.h"
#include "tests/game/combat/FightTestSupport.h"

using fighttest::FightTest;

namespace {

class WideFireTest : public FightTest {
  protected:
    // The window is chosen in the constructor because GoogleTest runs it before SetUp and the test
    // body, and so before a layer is built for that window.
    WideFireTest() { window = fighttest::kWideWindow; }
};

class TallFireTest : public FightTest {
  protected:
    // In this window s is 0.666, so a width or position that leaves s out comes out visibly wrong.
    TallFireTest() { window = fighttest::kTallWindow; }
};

} // namespace

// The pool gives out its twenty and no more: a pair with one ready fires that one alone, and
// with none ready a shot is skipped.
TEST_F(FightTest, a_pair_takes_the_last_bullet_alone_and_an_empty_pool_skips_shots) {
    buildLayer(1, 1);
    quiet();
    // Takes nineteen of the twenty, i running from 0 to 18, and leaves one ready for the pair to
    // find.
    for (int i = 0; i + 1 < FightLayer::kBulletPoolSize; ++i)
        ASSERT_NE(FightLayer::takeBulletFromPool(layer->readyBullets, layer->flyingBullets), nullptr) << i;
    ASSERT_EQ(layer->readyBullets.size(), 1u);
    Bullet* last = layer->readyBullets.front().get();
    layer->isDoubleAttack = true;
    layer->CreateBullets(0);
    EXPECT_TRUE(layer->readyBullets.empty());
    EXPECT_EQ(layer->flyingBullets.size(), size_t(FightLayer::kBulletPoolSize));
    EXPECT_TRUE(last->isVisible());
    // An empty pool gives null and makes no new bullet, so callers have to be ready for null.
    EXPECT_EQ(FightLayer::takeBulletFromPool(layer->readyBullets, layer->flyingBullets), nullptr);
    // Both ways of firing are tried on the empty pool, as a pair and a single shot may take their
    // bullets by different paths.
    for (bool pair : {true, false}) {
        layer->isDoubleAttack = pair;
        layer->CreateBullets(0);
        EXPECT_EQ(layer->flyingBullets.size(), size_t(FightLayer::kBulletPoolSize)) << pair;
    }
}

TEST(AttackForce, table_by_fighter_and_grade) {
    struct Row {
        int fighter, grade, force;
    };
    // Fighter 1 gains 40 a grade: 110 at grade 1, 190 two grades on, 470 after nine. Fighter 4 has
    // grades 9 and 10 side by side because its last step is 60, from 460 to 520.
    const Row rows[] = {{1, 1, 110}, {1, 3, 190},  {1, 10, 470}, {2, 10, 530}, {3, 5, 350},
                        {4, 9, 460}, {4, 10, 520}, {5, 1, 150},  {6, 10, 520}, {7, 10, 700}};
    for (const Row& row : rows)
        EXPECT_EQ(FightLayer::attackForceOf(row.fighter, row.grade), row.force)
            << "fighter " << row.fighter << " grade " << row.grade;
}

TEST_F(FightTest, fighter_four_at_grade_ten_arms_both_pools_with_520) {
    buildLayer(4, 10);
    EXPECT_EQ(layer->bulletAttackForce, 520);
    // The capture pool may wear another fighter's model, yet its bullets hit as hard as the
    // fighter's own.
    for (BulletList* pool : {&layer->readyBullets, &layer->readyCaptureBullets})
        for (const auto& bullet : *pool)
            EXPECT_EQ(bullet->getBulletAttackForce(), 520);
    // The frame name is built from the fighter and the grade, here 4 and 10.
    EXPECT_EQ(layer->readyBullets[0]->getFrameName(), "bullet-4-10.png");
}

TEST_F(FightTest, forty_bullets_are_made_at_build_and_none_after) {
    buildLayer(4, 2);
    EXPECT_EQ(count("Bullet"), 40u);
    EXPECT_EQ(layer->readyBullets.size(), 20u);
    EXPECT_EQ(layer->readyCaptureBullets.size(), 20u);
    for (const auto& bullet : layer->readyBullets) {
        EXPECT_FALSE(bullet->isVisible());
        EXPECT_EQ(bullet->getLocalZOrder(), 11);
    }
    // Pairs every 0.07 s, and a captured enemy on each side firing as fast as any ever does.
    layer->schedule(
        "left", [this](float dt) { layer->fighterLeftCaptureCreatBullets(dt); }, 0.1f);
    layer->schedule(
        "right", [this](float dt) { layer->fighterRightCaptureCreatBullets(dt); }, 0.1f);
    // The highest number in flight is kept to show that the test really worked the pool: above
    // ten, it was in heavy use, not idling.
    size_t mostFlying = 0;
    for (int frame = 0; frame < 300; ++frame) {
        frames(1);
        mostFlying = std::max(mostFlying, layer->flyingBullets.size());
        // The rule of both pools, checked in each of the 300 frames: a bullet is either ready or
        // flying, so the two sizes add up to twenty. A bullet lost or listed twice would break the
        // sum.
        ASSERT_EQ(layer->readyBullets.size() + layer->flyingBullets.size(), 20u);
        ASSERT_EQ(layer->readyCaptureBullets.size() + layer->flyingCaptureBullets.size(), 20u);
    }
    EXPECT_GT(mostFlying, 10u);
    EXPECT_LE(mostFlying, 20u);
    EXPECT_EQ(count("Bullet"), 40u);
}

TEST_F(FightTest, the_capture_pool_never_wears_the_fighters_own_model) {
    for (long seed = 1; seed <= 12; ++seed) {
        // The model is drawn at random while the layer is built, so the seed has to be set before
        // that. Twelve seeds give an unwanted draw of the fighter's own model several chances to
        // show.
        vf::randomSeed(seed);
        buildLayer(3, 2);
        const std::string frame = layer->readyCaptureBullets[0]->getFrameName();
        EXPECT_NE(frame, "bullet-3-2.png");
        EXPECT_EQ(frame.substr(0, 7), "bullet-");
        // In "bullet-4-2.png" the first seven characters are "bullet-", the eighth is the model 4,
        // and the rest is the grade. This works because models have one digit.
        const int model = frame[7] - '0';
        EXPECT_GE(model, 1);
        EXPECT_LE(model, 5);
        EXPECT_EQ(frame.substr(8), "-2.png");
    }
}

TEST_F(TallFireTest, a_pair_is_centred_on_the_fighter_one_bullet_width_apart) {
    // Fighter 4 fires a pair by itself: isDoubleAttack is not set here, while fighter 1 fires
    // single shots without it.
    buildLayer(4, 1);
    quiet();
    layer->CreateBullets(0);
    ASSERT_EQ(layer->flyingBullets.size(), 2u);
    const Bullet& a = *layer->flyingBullets[0];
    const Bullet& b = *layer->flyingBullets[1];
    const vf::Vec2 from = layer->getFighter()->getPosition();
    EXPECT_FLOAT_EQ((a.getPositionX() + b.getPositionX()) * 0.5f, from.x);
    // The content width is unscaled, so the gap on the layer is that width times s. The sign also
    // fixes the order: the first bullet is on the left.
    EXPECT_NEAR(b.getPositionX() - a.getPositionX(), a.getContentSize().width * s(), 1e-3);
    EXPECT_TRUE(a.isVisible());
}

TEST_F(FightTest, single_shots_unless_double_attack_runs) {
    buildLayer(1, 1);
    quiet();
    layer->CreateBullets(0);
    EXPECT_EQ(layer->flyingBullets.size(), 1u);
    EXPECT_EQ(layer->flyingBullets[0]->getPosition(), layer->getFighter()->getPosition());
    layer->isDoubleAttack = true;
    layer->CreateBullets(0);
    // One single shot and then a pair: 1 + 2 = 3.
    EXPECT_EQ(layer->flyingBullets.size(), 3u);
}

TEST_F(FightTest, no_fire_while_resting_invincible_or_crashed) {
    buildLayer(5, 1);
    quiet();
    // Each flag is raised alone and lowered again, so that each has to stop all three ways of
    // firing without help from the others.
    for (bool FightLayer::*flag :
         {&FightLayer::isResting, &FightLayer::isInvincible, &FightLayer::isFighterCrashed}) {
        layer->*flag = true;
        layer->CreateBullets(0);
        layer->fighterLeftCaptureCreatBullets(0);
        layer->fighterRightCaptureCreatBullets(0);
        EXPECT_TRUE(layer->flyingBullets.empty());
        EXPECT_TRUE(layer->flyingCaptureBullets.empty());
        layer->*flag = false;
    }
    // With the flags down the same call fires, which shows that the flags held it back and not
    // something else in the set-up.
    layer->fighterLeftCaptureCreatBullets(0);
    ASSERT_EQ(layer->flyingCaptureBullets.size(), 1u);
    EXPECT_EQ(layer->flyingCaptureBullets[0]->getPosition(),
              layer->getFighter()->getLeftCaptureWorldPosition());
}

TEST_F(WideFireTest, a_bullet_flies_to_the_top_line_at_2000_t_and_returns_to_its_pool) {
    buildLayer();
    quiet();
    Bullet* bullet = placeBullet({300, O().y});
    EXPECT_FLOAT_EQ(bullet->getTopLine(), O().y + V().height + 50);
    bullet->Go();
    // The bullet climbs the visible height and 50 more at 2000 t a second. With a height of 950
    // and t = 1 that is 1000 / 2000 = 0.5 s, or 30 frames.
    const double expected = (V().height + 50) / (t() * 2000);
    int flightFrames = 0;
    // The limit of 600 frames ends the loop if the bullet never arrives.
    while (bullet->isVisible() && flightFrames < 600) {
        frames(1);
        ++flightFrames;
    }
    // The arrival is seen only at the end of a frame, hence the tolerance of one sixtieth of a
    // second.
    EXPECT_NEAR(flightFrames / 60.0, expected, 1.0 / 60 + 1e-6);
    EXPECT_FLOAT_EQ(bullet->getPositionY(), bullet->getTopLine());
    EXPECT_TRUE(layer->flyingBullets.empty());
    EXPECT_EQ(layer->readyBullets.size(), 20u);
    // A flight end leaves no hit flash.
    EXPECT_EQ(count("EnemyAttackedEffect"), 0u);
}

TEST_F(TallFireTest, a_struck_bullet_goes_back_to_its_pool_with_a_flash_where_it_was) {
    buildLayer();
    quiet();
    Bullet* bullet = placeBullet({250, 700});
    bullet->Go();
    bullet->OnCollision(0);
    EXPECT_FALSE(bullet->isVisible());
    // The flight has to be stopped with the hit; if it ran on, the bullet would reach the top line
    // and be returned a second time.
    EXPECT_EQ(bullet->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(layer->readyBullets.back().get(), bullet);
    EXPECT_TRUE(layer->flyingBullets.empty());
    auto* flash = findByClass("EnemyAttackedEffect");
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->getParent(), layer);
    EXPECT_EQ(flash->getPosition(), (vf::Vec2{250, 700}));
    EXPECT_FLOAT_EQ(flash->getScale(), s());
    EXPECT_EQ(flash->getLocalZOrder(), 11);
    // The flash ends with its animation.
    advance(0.1);
    EXPECT_EQ(findByClass("EnemyAttackedEffect"), nullptr);
}

TEST_F(FightTest, bullet_collision_rectangle_is_the_middle_90_percent) {
    buildLayer();
    Bullet* bullet = placeBullet({100, 200});
    const vf::Size size = bullet->getContentSize();
    const vf::Rect rect = bullet->getCollisionRect();
    // Half of 90 percent lies on each side of the centre, hence 0.45. A width of 20 at s = 1 gives
    // a left edge at 91 and a rectangle 18 wide.
    EXPECT_FLOAT_EQ(rect.origin.x, 100 - 0.45f * size.width * s());
    EXPECT_FLOAT_EQ(rect.size.height, 0.9f * size.height * s());
}
