/*
 * Ties a timer's name to the member function it calls, so a timer set through the member pointer
 * can also be found by plain string. The naming is checked at compile time by the static
 * assertions, the scheduling and virtual dispatch at run time.
 */
#include "engine/time/TimerName.h"

#include "tests/engine/StageTestSupport.h"

namespace vf::test {
namespace {

struct Ticking : Node {
    void tick(float) { ++ticks; }
    virtual void turn(float) {}
    int ticks = 0;
};
struct Turning : Ticking {
    void turn(float) override { ++turns; }
    int turns = 0;
};

static_assert(timerName<&Ticking::tick>() == "tick");
static_assert(timerName<&Turning::turn>() == "turn", "a virtual member keeps its name");
static_assert(timerName<&Turning::tick>() == "tick", "an inherited member keeps its name");

using TimerNameTest = StageTest;

TEST_F(TimerNameTest, a_member_timer_is_scheduled_and_called_under_the_member_name) {
    auto node = make<Turning>();
    scene->addChild(node);
    node->scheduleTimer<&Ticking::tick>(0.1f);
    node->scheduleTimerOnce<&Ticking::turn>(0.05f);
    EXPECT_TRUE(node->isScheduled("tick"));
    // Scheduled through the base member and looked up through the override: both yield the name
    // "turn".
    EXPECT_TRUE(node->isTimerScheduled<&Turning::turn>());
    // 0.05 s is 3 frames and 0.1 s is 6, so seven frames cover the one-shot and a single tick; the
    // next tick would come at frame 12.
    step(7);
    EXPECT_EQ(node->ticks, 1);
    EXPECT_EQ(node->turns, 1) << "the call goes to the override";
    EXPECT_FALSE(node->isTimerScheduled<&Turning::turn>()) << "once";
    node->unscheduleTimer<&Ticking::tick>();
    EXPECT_FALSE(node->isScheduled("tick"));
}

} // namespace
} // namespace vf::test
