/*
 * Checks easing wrappers first as bare curves, by calling ease() on progress values from 0 to 1,
 * and then as actions that move a node. The curve checks wrap a plain delay, because the inner
 * action plays no part in them. The node checks count frames, 60 steps making one second, and
 * expect the end value to be hit exactly.
 */
#include "engine/actions/Ease.h"

#include "engine/actions/Composite.h"
#include "engine/actions/Motion.h"
#include "tests/engine/StageTestSupport.h"

#include <algorithm>
#include <cmath>

namespace vf::test {
namespace {

using EaseTest = StageTest;

Ref<IntervalAction> plain() {
    return DelayTime::create(1);
}

TEST_F(EaseTest, curves_keep_their_ends_and_shape) {
    struct Case {
        const char* what;
        Ref<ActionEase> ease;
        float at, expected;
    };
    // The rate acts as an exponent: 0.5^2 = 0.25 going in, 0.25^(1/2) = 0.5 going out, so rate 1
    // changes nothing.
    const Case cases[] = {
        {"in, rate 2", EaseIn::create(plain(), 2), 0.5f, 0.25f},
        {"in, rate 1 is linear", EaseIn::create(plain(), 1), 0.3f, 0.3f},
        {"out, rate 2", EaseOut::create(plain(), 2), 0.25f, 0.5f},
        {"out, rate 1 is linear", EaseOut::create(plain(), 1), 0.7f, 0.7f},
        {"elastic out: a quarter period in it has risen past the end",
         EaseElasticOut::create(plain()), 0.15f, float(1 + std::pow(2.0, -1.5))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.ease->ease(0), 0);
        EXPECT_EQ(c.ease->ease(1), 1);
        EXPECT_NEAR(c.ease->ease(c.at), c.expected, 1e-5);
    }
    // The elastic overshoots on the way, and its reverse is the same curve backwards.
    auto out = EaseElasticOut::create(plain(), 0.3f);
    auto in = refCast<EaseElasticIn>(out->reverse());
    ASSERT_TRUE(in);
    float highest = 0;
    for (int i = 1; i < 100; ++i) {
        const float t = i / 100.0f;
        highest = std::max(highest, out->ease(t));
        // The loop skips 0 and 1, which are compared exactly below.
        EXPECT_NEAR(in->ease(t), 1 - out->ease(1 - t), 1e-5);
    }
    EXPECT_GT(highest, 1.1f);
    EXPECT_EQ(in->ease(0), 0);
    EXPECT_EQ(in->ease(1), 1);
    auto inReversed = refCast<EaseOut>(EaseIn::create(plain(), 3)->reverse());
    ASSERT_TRUE(inReversed);
    EXPECT_EQ(inReversed->getRate(), 3);
}

TEST_F(EaseTest, the_eased_progress_drives_the_inner_action_over_its_duration) {
    auto n = addNode();
    auto ease = EaseIn::create(MoveBy::create(2, {100, 0}), 2);
    EXPECT_EQ(ease->getDuration(), 2);
    n->runAction(ease);
    step(60);
    // One second of two is progress 0.5, eased to 0.25, hence 25 of the 100 units.
    EXPECT_NEAR(n->getPositionX(), 25, 1e-3);
    step(59);
    // At frame 119 of 120 the action must still be running.
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    step(1);
    EXPECT_EQ(n->getPositionX(), 100);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(EaseTest, an_elastic_move_overshoots_then_settles_exactly) {
    auto n = addNode();
    n->runAction(EaseElasticOut::create(MoveTo::create(1, {0, 100})));
    float highest = 0;
    for (int i = 0; i < 59; ++i) {
        step();
        highest = std::max(highest, n->getPositionY());
    }
    // Frame 9 is progress 0.15, where the curve gives about 1.354, so the node gets to about 135.
    EXPECT_GT(highest, 110);
    step();
    EXPECT_EQ(n->getPositionY(), 100);
}

} // namespace
} // namespace vf::test
