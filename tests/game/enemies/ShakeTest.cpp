/*
 * Checks the random helper and the shake action that jitters a node around its starting position.
 * A shake keeps each axis within its own strength, and whether it runs out or is stopped it leaves
 * the target at (0, 0), so it suits only nodes that belong there.
 */
#include "game/enemies/Shake.h"

#include "engine/services/Random.h"
#include "tests/game/combat/FightTestSupport.h"

#include <cmath>

using fighttest::FightTest;

TEST(FgRangeRand, stays_within_both_ends) {
    vf::randomSeed(7);
    // The start values lie on the wrong side of both final checks, so only real draws can satisfy
    // them.
    float low = 1, high = -1;
    for (int i = 0; i < 20000; ++i) {
        const float v = fgRangeRand(-5, 5);
        ASSERT_GE(v, -5.0f);
        ASSERT_LE(v, 5.0f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // It spreads over the range rather than sticking to a corner of it.
    EXPECT_LT(low, -4.9f);
    EXPECT_GT(high, 4.9f);
}

TEST(FgRangeRand, draws_from_the_one_generator) {
    vf::randomSeed(42);
    const float first = fgRangeRand(0, 1);
    vf::randomSeed(42);
    const long raw = vf::randomInt();
    // The factor is 2 to the power of -31, so a raw draw of 2^30 would give 0.5. Equal seeds must
    // give equal results, which also shows that the helper takes its number from the shared
    // generator.
    EXPECT_FLOAT_EQ(first, float(raw) * 4.656612873077392578125e-10f);
}

TEST_F(FightTest, a_shake_jitters_within_its_strength_and_ends_at_the_origin) {
    vf::Ref<vf::Node> target = vf::Node::create();
    scene()->addChild(target);
    target->setPosition(3, 4);
    target->runAction(Shake::create(0.5f, 10));
    bool moved = false;
    // Half a second is 30 frames, so all 29 checks fall while the shake is still running; the two
    // frames after the loop take it past its end.
    for (int frame = 0; frame < 29; ++frame) {
        frames(1);
        ASSERT_LE(std::abs(target->getPositionX() - 3), 10.0f);
        ASSERT_LE(std::abs(target->getPositionY() - 4), 10.0f);
        moved = moved || target->getPosition() != vf::Vec2{3, 4};
    }
    EXPECT_TRUE(moved);
    frames(2);
    // Not back to where it started: to (0, 0), where every layer of the fight sits.
    EXPECT_EQ(target->getPosition(), (vf::Vec2{0, 0}));
    EXPECT_EQ(target->getNumberOfRunningActions(), 0u);
}

TEST_F(FightTest, a_stopped_shake_also_puts_its_target_at_the_origin) {
    vf::Ref<vf::Node> target = vf::Node::create();
    scene()->addChild(target);
    target->runAction(Shake::create(2.0f, 4, 6));
    frames(3);
    // Only three of 120 frames have run, so the reset must come from stopping, not from the
    // natural end.
    target->stopAllActions();
    EXPECT_EQ(target->getPosition(), (vf::Vec2{0, 0}));
}

TEST_F(FightTest, the_reverse_of_a_shake_negates_its_strengths_and_keeps_the_range) {
    vf::Ref<Shake> shake = Shake::create(1.0f, 3, 4);
    vf::Ref<Shake> reversed = vf::refCast<Shake>(shake->reverse());
    ASSERT_NE(reversed, nullptr);
    EXPECT_FLOAT_EQ(reversed->getStrengthX(), -3);
    EXPECT_FLOAT_EQ(reversed->getStrengthY(), -4);
    EXPECT_FLOAT_EQ(reversed->getDuration(), 1.0f);
    vf::Ref<Shake> copy = vf::refCast<Shake>(shake->clone());
    EXPECT_FLOAT_EQ(copy->getStrengthX(), 3);
    EXPECT_FLOAT_EQ(copy->getStrengthY(), 4);

    vf::Ref<vf::Node> target = vf::Node::create();
    scene()->addChild(target);
    target->runAction(reversed);
    // The target starts at the origin and the shake lasts 60 frames, so 50 stay inside it.
    // Negative strengths only swap the ends of the range, and the limits remain 3 and 4.
    for (int frame = 0; frame < 50; ++frame) {
        frames(1);
        ASSERT_LE(std::abs(target->getPositionX()), 3.0f);
        ASSERT_LE(std::abs(target->getPositionY()), 4.0f);
    }
}
