/*
 * Runs rotation, Bezier, move and scale actions on nodes for a fixed number of frames and compares
 * the result with values worked out by hand. Halfway values are compared with a tolerance, while
 * end values must match exactly. The reversed actions must bring the node back to its starting
 * state.
 */
#include "engine/actions/Motion.h"

#include "tests/engine/StageTestSupport.h"

#include <vector>

namespace vf::test {
namespace {

using MotionTest = StageTest;

TEST_F(MotionTest, rotate_to_turns_the_shorter_way_and_ends_on_the_angle_asked) {
    struct Case {
        float from, to;
        float halfway;
    };
    // From 350 to 10 the plain difference is -340, which becomes +20: halfway is 360, and the end
    // is written as 10, not 370.
    const Case cases[] = {
        {350, 10, 360},   // through 0, not back round
        {10, 350, 0},     // the other way
        {720, 90, 765},   // whole turns of the start are kept until the end
        {0, 180, 90},     // half a turn: clockwise
        {-90, 170, -140}, // 260 one way is 100 the other
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        auto n = addNode();
        n->setRotation(c.from);
        n->runAction(RotateTo::create(1, c.to));
        step(30);
        EXPECT_NEAR(n->getRotation(), c.halfway, 1e-3);
        step(30);
        // Exact on purpose: -90 to 170 turns by -100 and arrives at -190, yet the node must report
        // 170.
        EXPECT_EQ(n->getRotation(), c.to);
    }
}

TEST_F(MotionTest, bezier_follows_the_cubic_curve_and_its_reverse_retraces_it) {
    // From (0, 0): B(0.5) = (3 c1 + 3 c2 + end) / 8.
    const Vec2 c1{0, 100}, c2{100, 100}, end{100, 0}, half{50, 75};
    struct Case {
        const char* what;
        Vec2 start;
        Ref<IntervalAction> action;
    };
    const Case cases[] = {
        {"to", {0, 0}, BezierTo::create(1, c1, c2, end)},
        {"by, from elsewhere", {20, 30}, BezierBy::create(1, c1, c2, end)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto n = addNode();
        n->setPosition(c.start);
        n->runAction(c.action);
        step(30);
        // The "to" case starts at the origin, so its absolute points equal offsets and one formula
        // serves both cases.
        EXPECT_NEAR(n->getPositionX(), c.start.x + half.x, 1e-2);
        EXPECT_NEAR(n->getPositionY(), c.start.y + half.y, 1e-2);
        step(30);
        EXPECT_EQ(n->getPosition(), c.start + end);
    }
    // Backwards from the end point: the same halfway point, and home exactly.
    auto n = addNode();
    n->setPosition(end);
    n->runAction(BezierBy::create(1, c1, c2, end)->reverse());
    step(30);
    EXPECT_NEAR(n->getPositionX(), half.x, 1e-2);
    EXPECT_NEAR(n->getPositionY(), half.y, 1e-2);
    step(30);
    EXPECT_EQ(n->getPosition(), Vec2(0, 0));
}

TEST_F(MotionTest, by_actions_start_from_where_the_node_is_and_reverse_back) {
    auto n = addNode();
    n->setPosition(10, 10);
    n->setScale(2);
    n->setRotation(30);
    // All three run together on one node, each changing a different property. The turn of -400 is
    // more than a full circle and must not be shortened, so 30 becomes -370.
    const std::vector<Ref<IntervalAction>> actions = {MoveBy::create(0.5f, {40, -20}),
                                                      ScaleBy::create(0.5f, 1.5f, 0.5f),
                                                      RotateBy::create(0.5f, -400)};
    for (const auto& a : actions)
        n->runAction(a);
    step(30);
    EXPECT_EQ(n->getPosition(), Vec2(50, -10));
    EXPECT_EQ(n->getScaleX(), 3);
    EXPECT_EQ(n->getScaleY(), 1);
    EXPECT_EQ(n->getRotation(), -370);
    // Reversing a scale inverts its factors: 3 / 1.5 and 1 / 0.5 both give 2.
    for (const auto& a : actions)
        n->runAction(a->reverse());
    step(30);
    EXPECT_EQ(n->getPosition(), Vec2(10, 10));
    EXPECT_EQ(n->getScaleX(), 2);
    EXPECT_EQ(n->getScaleY(), 2);
    EXPECT_EQ(n->getRotation(), 30);
}

} // namespace
} // namespace vf::test
