/*
 * Runs an action class defined outside the engine through the stage, frame by frame, and checks
 * which calls it receives. Slide writes its starts, stops and progress values into a log owned by
 * the test, and copies and reverses write into the same log. The tests compare those counts with
 * the node's position after a plain run, inside composites, on removal, and when the action stops
 * everything itself. Frames last 1/60 s, so durations convert directly into step counts.
 */
#include "engine/actions/Action.h"

#include "engine/actions/Composite.h"
#include "engine/actions/Instant.h"
#include "tests/engine/StageTestSupport.h"

#include <string>
#include <vector>

namespace vf::test {
namespace {

using UserActionTest = StageTest;

// A user-defined interval action: moves its target along x by `distance` and records what the
// engine calls. Its reverse travels the same stretch the other way round.
class Slide : public IntervalAction {
  public:
    // The actions hold only a pointer to this, so the log must outlive every action that was
    // created with it.
    struct Log {
        int starts = 0, stops = 0;
        std::vector<float> progress;
    };
    static Ref<Slide> create(float duration, float distance, Log* log) {
        auto s = make<Slide>();
        s->setDuration(duration);
        s->distance_ = distance;
        s->log_ = log;
        return s;
    }
    // The start position is read here and not in create(), so the same object can run again from
    // wherever the node then stands, as Repeat requires.
    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        ++log_->starts;
        startX_ = target->getPositionX();
    }
    // The position is computed from the start each time instead of being added up, so t == 1 lands
    // on the full distance without accumulated rounding.
    void update(float t) override {
        log_->progress.push_back(t);
        target_->setPositionX(startX_ + distance_ * t);
        // This comes last in update(), so no member is touched after the action has been stopped
        // from within its own call.
        if (t == 1 && stopAllAtEnd) target_->stopAllActions();
    }
    void stop() override {
        ++log_->stops;
        IntervalAction::stop();
    }
    Ref<Action> clone() const override { return create(duration_, distance_, log_); }
    Ref<Action> reverse() const override { return create(duration_, -distance_, log_); }
    bool stopAllAtEnd = false;

  private:
    float distance_ = 0;
    float startX_ = 0;
    Log* log_ = nullptr;
};

// runAction() starts the action at once, before any frame. 0.5 s is 30 frames, so the 15th
// progress value, index 14, is one half. The ten further steps show that nothing is called after
// the end.
TEST_F(UserActionTest, gets_start_every_frames_progress_and_stop) {
    Slide::Log log;
    auto n = addNode();
    n->runAction(Slide::create(0.5f, 60, &log));
    EXPECT_EQ(log.starts, 1);
    step(29);
    EXPECT_EQ(log.progress.size(), 29u);
    EXPECT_EQ(log.stops, 0);
    step(1);
    ASSERT_EQ(log.progress.size(), 30u);
    for (size_t i = 1; i < log.progress.size(); ++i)
        EXPECT_GT(log.progress[i], log.progress[i - 1]);
    EXPECT_NEAR(log.progress[14], 0.5f, 1e-5);
    EXPECT_EQ(log.progress.back(), 1);
    EXPECT_EQ(log.stops, 1);
    EXPECT_EQ(n->getPositionX(), 60);
    step(10);
    EXPECT_EQ(log.progress.size(), 30u);
    EXPECT_EQ(log.starts, 1);
    EXPECT_EQ(log.stops, 1);
}

TEST_F(UserActionTest, copy_and_reverse_work_also_inside_composites) {
    Slide::Log log;
    auto slide = Slide::create(0.25f, 40, &log);
    auto a = addNode(), b = addNode();
    a->runAction(slide);
    b->runAction(slide->clone());
    step(15);
    EXPECT_EQ(a->getPositionX(), 40);
    EXPECT_EQ(b->getPositionX(), 40);
    EXPECT_EQ(log.starts, 2);
    EXPECT_EQ(log.stops, 2);

    // There and back twice: each run starts and stops.
    a->runAction(Repeat::create(Sequence::create({slide, asFinite(slide->reverse())}), 2));
    // One leg takes 15 frames and a round trip 30. The node goes 40, 80, 40, 80, 40, so it is at
    // 80 after 15 steps and back at 40 after 60. These four runs add to the two before them,
    // giving 6.
    step(15);
    EXPECT_NEAR(a->getPositionX(), 80, 1e-4);
    step(45);
    EXPECT_NEAR(a->getPositionX(), 40, 1e-4);
    EXPECT_EQ(log.starts, 6);
    EXPECT_EQ(log.stops, 6);
}

TEST_F(UserActionTest, removal_with_cleanup_stops_it) {
    Slide::Log log;
    auto n = addNode();
    n->runAction(Sequence::create({DelayTime::create(0.1f), Slide::create(1, 10, &log)}));
    // The delay takes 6 frames, so after 20 the slide is 14 frames into its 60 and has to be
    // stopped midway.
    step(20);
    n->removeFromParent(true);
    EXPECT_EQ(log.starts, 1);
    EXPECT_EQ(log.stops, 1);
    const size_t updates = log.progress.size();
    step(5);
    EXPECT_EQ(log.progress.size(), updates);
}

TEST_F(UserActionTest, stopping_everything_from_its_own_last_update_stops_it_once) {
    Slide::Log log;
    auto slide = Slide::create(0.1f, 10, &log);
    slide->stopAllAtEnd = true;
    int after = 0;
    auto n = addNode();
    // The one-second delay keeps the Spawn running when the slide ends at frame 6, so the stop
    // hits a composite that still has work left. The call behind the slide must not run.
    n->runAction(Spawn::create(
        {Sequence::create({slide, CallFunc::create([&] { ++after; })}), DelayTime::create(1)}));
    step(30);
    EXPECT_EQ(log.starts, 1);
    EXPECT_EQ(log.stops, 1);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

} // namespace
} // namespace vf::test
