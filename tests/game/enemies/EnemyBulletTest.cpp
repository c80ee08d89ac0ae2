/*
 * Fires enemy bullets on a fight layer, steps the game frame by frame and compares flight time,
 * end position and rotation with values worked out from the bullet's speed of fall. A bullet made
 * by shoot() reports to the test's own `done` list, and flightTimes() polls that list to turn
 * frames into seconds. The usual order is therefore to shoot, start the bullet with one of the Go
 * calls, then fly it. Expected speeds scale with t() and the end of a flight hangs on O(), so both
 * follow the window.
 */
#include "game/enemies/EnemyBullet.h"

#include "tests/game/combat/FightTestSupport.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using fighttest::FightTest;

namespace {

class EnemyBulletTest : public FightTest {
  protected:
    // Set here because gtest constructs the fixture before it calls SetUp(), so the choice of
    // window stands before the layer is built.
    EnemyBulletTest() { window = fighttest::kWideWindow; }

    void SetUp() override {
        // The order matters: the base set-up comes first, and the fighter can only be moved once
        // buildLayer() has made the layer that owns it.
        FightTest::SetUp();
        buildLayer();
        quiet();
        // Out of the way of every shot.
        layer->getFighter()->setPosition(O().x + 20, O().y + V().height - 20);
    }

    // A bullet on the layer whose container is a list of the test's own, so that the layer
    // leaves it alone and the test sees when it is done.
    EnemyBullet* shoot(EnemyType type, vf::Vec2 at) {
        // This reference ends with the function, so the raw pointer handed back relies on the
        // layer, the bullet's parent, to keep the bullet alive. Tests go on reading position and
        // visibility through it after the bullet has landed.
        vf::Ref<EnemyBullet> bullet = EnemyBullet::createWithEnemyType(type);
        bullet->setPosition(at);
        layer->addChild(bullet, 2);
        bullet->SetContainer(&done);
        return bullet.get();
    }

    // Seconds until each bullet has put itself into `done`.
    std::vector<double> flightTimes(const std::vector<EnemyBullet*>& bullets, double limit = 10) {
        // -1 marks a bullet still in flight. One that never lands within the limit keeps it, so a
        // later comparison with a positive time fails.
        std::vector<double> times(bullets.size(), -1);
        // Counting starts at 1 because the frame is stepped before the list is looked at: a bullet
        // done after the first step gets 1/60 s. The loop runs to the limit even when all have
        // landed; a limit of 3 is 180 frames.
        for (int frame = 1; frame <= limit * 60; ++frame) {
            frames(1);
            for (size_t i = 0; i < bullets.size(); ++i)
                if (times[i] < 0 && listContains(done, bullets[i])) times[i] = frame / 60.0;
        }
        return times;
    }

    EnemyBulletList done;
    // Landings are only seen at whole frames, so a measured time may be off by up to one frame;
    // the 1e-6 absorbs rounding.
    static constexpr double kFrame = 1.0 / 60 + 1e-6;
};

} // namespace

TEST_F(EnemyBulletTest, pictures_follow_the_firing_enemy) {
    // EnemyTypeLevel3 shares a picture with EnemyTypeSpecialLevel1, yet the bullet must still
    // report the type it was made with, so type and picture are checked separately.
    const std::pair<EnemyType, const char*> rows[] = {
        {EnemyTypeSpecialLevel1, "enemy-bullet-1.png"},
        {EnemyTypeSpecialLevel2, "enemy-bullet-2.png"},
        {EnemyTypeSpecialLevel3, "enemy-bullet-3.png"},
        {EnemyTypeSpecialLevel4, "enemy-bullet-4.png"},
        {EnemyTypeSpecialLevel5, "enemy-bullet-5.png"},
        {EnemyTypeLevel3, "enemy-bullet-1.png"}};
    for (const auto& [type, frame] : rows) {
        vf::Ref<EnemyBullet> bullet = EnemyBullet::createWithEnemyType(type);
        ASSERT_NE(bullet, nullptr);
        EXPECT_EQ(bullet->getFrameName(), frame);
        EXPECT_EQ(bullet->getBulletType(), type);
        EXPECT_FLOAT_EQ(bullet->getScale(), s());
    }
}

TEST_F(EnemyBulletTest, a_straight_shot_falls_at_500_t_to_fifty_points_below_the_bottom) {
    // The start lies 1000 * t() above the end at O().y - 50, so at 500 * t() per second the fall
    // takes exactly 2 seconds whatever the window.
    EnemyBullet* bullet = shoot(EnemyTypeSpecialLevel1, {300, O().y + 1000 * t() - 50});
    bullet->Go();
    const std::vector<double> times = flightTimes({bullet}, 3);
    EXPECT_NEAR(times[0], 2.0, kFrame);
    EXPECT_FLOAT_EQ(bullet->getPositionY(), O().y - 50);
    EXPECT_FLOAT_EQ(bullet->getPositionX(), 300);
    EXPECT_FALSE(bullet->isVisible());
}

TEST_F(EnemyBulletTest, a_fan_of_five_stays_on_one_arc) {
    const float y = 800;
    // Starts and angles grow together, 35 points for 15 degrees. A positive angle flies to the
    // right, while the node's rotation takes the opposite sign.
    const float offsets[] = {-70, -35, 0, 35, 70};
    const float angles[] = {-30, -15, 0, 15, 30};
    std::vector<EnemyBullet*> fan;
    for (int i = 0; i < 5; ++i) {
        EnemyBullet* bullet = shoot(EnemyTypeSpecialLevel5, {400 + offsets[i], y});
        bullet->GoWithAngle(angles[i]);
        EXPECT_FLOAT_EQ(bullet->getRotation(), -angles[i]);
        fan.push_back(bullet);
    }
    const std::vector<double> times = flightTimes(fan, 5);
    const double fall = y - (O().y - 50);
    EXPECT_NEAR(times[2], fall / (500 * t()), kFrame);
    // The outer ones cover the slanted path: 1 / cos 30 degrees as long.
    EXPECT_NEAR(times[0], fall / std::cos(30 * std::numbers::pi / 180) / (500 * t()), kFrame);
    EXPECT_NEAR(times[4], times[0], kFrame);
    EXPECT_NEAR(times[1], fall / std::cos(15 * std::numbers::pi / 180) / (500 * t()), kFrame);
    // Each ends on the line through its start at its angle.
    EXPECT_NEAR(fan[4]->getPositionX(), 470 + std::tan(30 * std::numbers::pi / 180) * fall, 0.01);
    EXPECT_NEAR(fan[0]->getPositionX(), 330 - std::tan(30 * std::numbers::pi / 180) * fall, 0.01);
}

TEST_F(EnemyBulletTest, an_aimed_shot_flies_the_line_through_the_target) {
    EnemyBullet* below = shoot(EnemyTypeSpecialLevel4, {300, 900});
    below->GoWithFighterPosition({300, 400});
    EXPECT_FLOAT_EQ(below->getRotation(), 0);

    // 100 points across and 100 down give a slope of 1, hence 45 degrees, and an end as far to the
    // right as the bullet fell. Unlike GoWithAngle(), the slant adds no flight time.
    EnemyBullet* slanted = shoot(EnemyTypeSpecialLevel4, {300, 900});
    slanted->GoWithFighterPosition({400, 800});
    EXPECT_NEAR(slanted->getRotation(), -45, 1e-4);

    const std::vector<double> times = flightTimes({below, slanted}, 5);
    const double fall = 900 - (O().y - 50);
    EXPECT_FLOAT_EQ(below->getPositionX(), 300);
    EXPECT_NEAR(slanted->getPositionX(), 300 + fall, 0.01);
    // The time depends on the fall only.
    EXPECT_NEAR(times[0], fall / (500 * t()), kFrame);
    EXPECT_NEAR(times[1], times[0], kFrame);
}

TEST_F(EnemyBulletTest, an_aimed_type_12_shot_takes_half_as_long_again_as_type_14) {
    EnemyBullet* slow = shoot(EnemyTypeSpecialLevel2, {300, 900});
    EnemyBullet* fast = shoot(EnemyTypeSpecialLevel4, {500, 900});
    // Both shots have the same offset to their target, 50 left and 600 down, so the ratio of their
    // times comes from the type alone: 500 against 1000 / 3 is 1.5.
    slow->GoWithFighterPosition({250, 300});
    fast->GoWithFighterPosition({450, 300});
    const std::vector<double> times = flightTimes({slow, fast}, 6);
    const double fall = 900 - (O().y - 50);
    EXPECT_NEAR(times[0], fall / (1000 * t() / 3), kFrame);
    EXPECT_NEAR(times[0] / times[1], 1.5, 0.01);
}

TEST_F(EnemyBulletTest, an_aimed_shot_level_with_the_fighter_flies_straight_down) {
    EnemyBullet* bullet = shoot(EnemyTypeSpecialLevel2, {300, 600});
    // The target is 200 points aside and 0 below, so a slope taken as sideways over fall would
    // divide by zero. The finite checks catch an infinity or NaN that reached the position.
    bullet->GoWithFighterPosition({500, 600});
    EXPECT_FLOAT_EQ(bullet->getRotation(), 0);
    frames(30);
    EXPECT_TRUE(std::isfinite(bullet->getPositionX()));
    EXPECT_TRUE(std::isfinite(bullet->getPositionY()));
    EXPECT_FLOAT_EQ(bullet->getPositionX(), 300);
    EXPECT_LT(bullet->getPositionY(), 600);
    flightTimes({bullet}, 6);
    EXPECT_TRUE(listContains(done, bullet));
    EXPECT_FLOAT_EQ(bullet->getPositionY(), O().y - 50);
}

TEST_F(EnemyBulletTest, an_aimed_shot_leans_63_degrees_and_passes_through_the_fighter) {
    EnemyBullet* bullet = shoot(EnemyTypeSpecialLevel4, {100, 900});
    // 600 across and 300 down is a slope of 2, and atan(2) is 63.43 degrees.
    bullet->GoWithFighterPosition({700, 600});
    EXPECT_NEAR(bullet->getRotation(), -63.43, 0.005);
    // Once down level with the fighter it is on the line through the fighter, not 80 points
    // short of it.
    bool crossed = false;
    for (int frame = 0; frame < 120 && !crossed; ++frame) {
        frames(1);
        if (bullet->getPositionY() <= 600) {
            crossed = true;
            // A frame rarely ends exactly at height 600, so the expected x is carried on along the
            // line: at y 597 the bullet should be at 700 + 2 * 3 = 706.
            EXPECT_NEAR(bullet->getPositionX(), 700 + 2 * (600 - bullet->getPositionY()), 0.05);
        }
    }
    EXPECT_TRUE(crossed);
}

// Only a line so flat that the shot would cross the visible width within two frames is made
// steeper, to the line that takes exactly two; the limit follows the shot's speed of fall.
TEST_F(EnemyBulletTest, an_aimed_shot_is_limited_only_where_it_would_cross_the_screen_in_two_frames) {
    const auto flattest = [this](EnemyType type) {
        const double fallSpeed = type == EnemyTypeSpecialLevel2 ? 1000 * t() / 3 : 500 * t();
        // Slope is sideways travel per point of fall. With t() at 1 and a width of 1000, a fast
        // shot falls 16.67 points in two frames, giving a limit of 60; the slow one falls 11.11,
        // giving 90.
        return V().width / (fallSpeed * 2 / 60);
    };
    const double fast = flattest(EnemyTypeSpecialLevel4), slow = flattest(EnemyTypeSpecialLevel2);
    // The rows sit just under and just over the limit, then go to the left with almost no fall,
    // where the sign must survive. The fourth, at 1.2 times the fast limit, passes unchanged
    // because the slow type's limit is 1.5 times as high.
    const struct {
        EnemyType type;
        double fall, sideways, slope;
    } cases[] = {
        {EnemyTypeSpecialLevel4, 10, 9.9 * fast, 0.99 * fast},
        {EnemyTypeSpecialLevel4, 10, 10.1 * fast, fast},
        {EnemyTypeSpecialLevel4, 0.01, -200, -fast},
        {EnemyTypeSpecialLevel2, 10, 12 * fast, 1.2 * fast},
        {EnemyTypeSpecialLevel2, 10, 10.1 * slow, slow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " fall " << c.fall << " sideways "
                                        << c.sideways);
        EnemyBullet* bullet = shoot(c.type, {400, 600});
        bullet->GoWithFighterPosition({float(400 + c.sideways), float(600 - c.fall)});
        EXPECT_NEAR(bullet->getRotation(), -std::atan(c.slope) * 180 / std::numbers::pi, 1e-3);
        flightTimes({bullet}, 6);
        ASSERT_TRUE(listContains(done, bullet));
        const double endX = 400 + c.slope * (600 - (O().y - 50));
        // The tolerance is relative because such flat shots end far outside the screen, where a
        // float's own steps are coarse: at 39400 it allows about 0.39.
        EXPECT_NEAR(bullet->getPositionX(), endX, 1e-5 * std::abs(endX));
    }
}

TEST_F(EnemyBulletTest, a_finished_bullet_hides_and_leaves_through_the_removal_list) {
    // Added through the layer's own list rather than shoot(), since here the layer's clean-up is
    // what is tested. The collision hides and queues the bullet at once; the next frame empties
    // the list.
    EnemyBullet* bullet = addEnemyBullet(EnemyTypeSpecialLevel1, {300, 600});
    bullet->OnCollision(0);
    EXPECT_FALSE(bullet->isVisible());
    ASSERT_EQ(layer->removedEnemyBullets.size(), 1u);
    frames(1);
    EXPECT_TRUE(layer->enemyBullets.empty());
    EXPECT_EQ(bullet->getParent(), nullptr);
}

TEST_F(EnemyBulletTest, the_collision_rectangle_ignores_rotation_and_extra_scale) {
    EnemyBullet* bullet = shoot(EnemyTypeSpecialLevel2, {300, 600});
    // The rectangle is expected to use s(), not the doubled scale: 0.9 of the picture, centred on
    // the position. A picture 20 wide with s() at 1 gives 18, starting at x 291.
    bullet->setScale(2 * s());
    bullet->setRotation(40);
    const vf::Size size = bullet->getContentSize();
    const vf::Rect rect = bullet->getCollisionRect();
    EXPECT_FLOAT_EQ(rect.origin.x, float(300 - size.width * 0.45 * s()));
    EXPECT_FLOAT_EQ(rect.size.width, float(size.width * 0.9 * s()));
    EXPECT_FLOAT_EQ(rect.size.height, float(size.height * 0.9 * s()));
}
