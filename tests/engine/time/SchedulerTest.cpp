/*
 * Counts timer and update calls while the stage is stepped a given number of frames, at sixty to
 * the second. The tests cover repeat counts, delays, catch-up, pausing, rescheduling from within a
 * handler, and removal from the scene. Nodes tick only while they are on the stage, so a test adds
 * its node and then steps.
 */
#include "engine/core/Node.h"
#include "tests/engine/StageTestSupport.h"

#include <vector>

namespace vf::test {
namespace {

using SchedulerTest = StageTest;

struct TimerCase {
    const char* what;
    float interval;
    // Counts the calls after the first one, so 3 gives four calls.
    unsigned repeat;
    float delay;
    int frames;
    int expectedCalls;
};

TEST_F(SchedulerTest, timers_fire_the_expected_number_of_times) {
    // In the last row 120 frames make 2 s: calls come at 0.5 s and 1.5 s, and the third would be
    // due at 2.5 s.
    const TimerCase cases[] = {
        {"interval 0 fires once per frame", 0, kRepeatForever, 0, 60, 60},
        {"0.01 s catches up: 100 calls in 60 frames", 0.01f, kRepeatForever, 0, 60, 100},
        {"0.1 s fires on every 6th frame: 1000 times in 6000", 0.1f, kRepeatForever, 0, 6000, 1000},
        {"3 repeats fire 4 times", 0.1f, 3, 0, 600, 4},
        {"0 repeats with a delay is a one-shot", 0, 0, 1.5f, 600, 1},
        {"counted timer with delay starts after the delay", 1.0f, 2, 0.5f, 120, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto n = addNode();
        int calls = 0;
        n->schedule("tick", [&](float) { ++calls; }, c.interval, c.repeat, c.delay);
        step(c.frames);
        EXPECT_EQ(calls, c.expectedCalls);
        // The handler refers to this pass's local counter, so the node must go before the next
        // case steps the stage.
        n->removeFromParent();
    }
}

TEST_F(SchedulerTest, whole_intervals_land_on_their_frame) {
    auto n = addNode();
    std::vector<uint64_t> tenth;
    uint64_t once = 0;
    // Frames are measured from here because the stage's count need not start at zero.
    const uint64_t start = Stage::instance().getFrameCount();
    n->schedule("tenth", [&](float) { tenth.push_back(Stage::instance().getFrameCount() - start); }, 0.1f);
    n->scheduleOnce("once", [&](float) { once = Stage::instance().getFrameCount() - start; }, 1.5f);
    step(120);
    ASSERT_GE(tenth.size(), 3u);
    // 0.1 s is 6 frames and 1.5 s is 90; exact equality means rounding may not push a call onto a
    // neighbouring frame.
    EXPECT_EQ(tenth[0], 6u);
    EXPECT_EQ(tenth[1], 12u);
    EXPECT_EQ(tenth[2], 18u);
    EXPECT_EQ(once, 90u);
}

TEST_F(SchedulerTest, timer_rescheduling_itself_takes_the_new_interval) {
    auto n = addNode();
    std::vector<uint64_t> at;
    const uint64_t start = Stage::instance().getFrameCount();
    // The function refers to itself by reference, so it has to stay alive while the timer can
    // still fire.
    std::function<void(float)> fn = [&](float) {
        at.push_back(Stage::instance().getFrameCount() - start);
        if (at.size() == 1) {
            n->unschedule("t");
            n->schedule("t", fn, 0.5f);
        }
    };
    n->schedule("t", fn, 0.1f);
    step(70);
    // The first call is at frame 6, then 0.5 s adds 30 frames each time: 36 and 66. The next, at
    // 96, lies beyond the 70 steps.
    ASSERT_EQ(at.size(), 3u);
    EXPECT_EQ(at[0], 6u);
    EXPECT_EQ(at[1], 36u);
    EXPECT_EQ(at[2], 66u);
}

TEST_F(SchedulerTest, timer_may_unschedule_itself_mid_catch_up) {
    auto n = addNode();
    int calls = 0;
    n->schedule("t", [&](float) {
        // At 0.001 s about 16 calls fall due in one frame, so the third comes in the first frame
        // and the rest of that batch must be dropped.
        if (++calls == 3) n->unschedule("t");
    }, 0.001f);
    step(10);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(n->isScheduled("t"));
}

TEST_F(SchedulerTest, paused_node_timers_stop_and_resume_where_they_were) {
    auto n = addNode();
    int calls = 0;
    n->schedule("t", [&](float) { ++calls; }, 0.5f);
    step(20); // 1/3 s
    n->pause();
    step(600);
    EXPECT_EQ(calls, 0);
    n->resume();
    // 20 frames before the pause and 9 after make 29, one short of the 30 that 0.5 s needs; the
    // 600 paused frames don't count.
    step(9);
    EXPECT_EQ(calls, 0);
    step(1); // 30 active frames in all
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, updates_run_once_per_frame_in_scheduling_order) {
    struct Recorder : Node {
        std::vector<int>* log = nullptr;
        int id = 0;
        void update(float) override { log->push_back(id); }
    };
    std::vector<int> log;
    auto a = make<Recorder>(), b = make<Recorder>();
    a->log = b->log = &log;
    a->id = 1;
    b->id = 2;
    scene->addChild(b);
    scene->addChild(a);
    // Scheduling goes a then b, the reverse of the order they were added to the scene, so the log
    // shows which of the two orders counts.
    a->scheduleUpdate();
    b->scheduleUpdate();
    step(2);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(SchedulerTest, cleanup_stops_timers_and_node_off_stage_does_not_tick) {
    auto n = Node::create();
    int calls = 0;
    n->schedule("t", [&](float) { ++calls; });
    step(5);
    EXPECT_EQ(calls, 0); // not on the stage yet
    scene->addChild(n);
    step(5);
    EXPECT_EQ(calls, 5);
    // Passing true also cleans the node up, which discards its timers; the local reference keeps
    // it alive for the last check.
    n->removeFromParent(true);
    step(5);
    EXPECT_EQ(calls, 5);
    EXPECT_FALSE(n->isScheduled("t"));
}

} // namespace
} // namespace vf::test
