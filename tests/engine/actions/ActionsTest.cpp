/*
 * Runs the built-in actions on nodes of a bare stage and checks on which frame they end and what
 * values they leave. Stepping is explicit at 1/60 s per frame, so a duration in seconds times 60
 * gives the expected frame. Later tests go on to stopping and removing from inside a callback, the
 * manager's bookkeeping over several nodes, and copies and reverses. Callbacks record counts or
 * frame numbers in local variables, which therefore have to outlive the steps that run them.
 */
#include "engine/actions/Actions.h"

#include "tests/engine/StageTestSupport.h"

#include <functional>
#include <vector>

namespace vf::test {
namespace {

class ActionsTest : public StageTest {
  protected:
    // The count already includes the frame stepped in SetUp and those of earlier cases, so tests
    // subtract a value taken at their own start.
    uint64_t now() const { return Stage::instance().getFrameCount(); }
};

constexpr Vec2 kStart{100, 200};

// Fields left out of a case expect the untouched node: scale 1, rotation 0 and an action that
// ends. Position has to be given even when the action does not move the node.
struct EndCase {
    const char* what;
    std::function<Ref<Action>()> build;
    int frames; // the frame on which it ends (or, for forever, the frame checked)
    Vec2 position;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    bool forever = false;
};

TEST_F(ActionsTest, actions_end_exactly_on_their_frame_and_values) {
    const Vec2 c1{150, 400}, c2{-30, 260}, end{321.7f, 45.3f};
    const EndCase cases[] = {
        {"move to", [&] { return MoveTo::create(1, end); }, 60, end},
        {"move by",
         [] {
             // The expected position is formed by the same float addition, kStart plus the offset,
             // so it can be compared for equality.
             return MoveBy::create(0.5f, {33.3f, -7.1f});
         },
         30,
         {kStart.x + 33.3f, kStart.y - 7.1f}},
        {"bezier to", [&] { return BezierTo::create(0.7f, c1, c2, end); }, 42, end},
        {"bezier by", [&] { return BezierBy::create(0.7f, c1, c2, end); }, 42, kStart + end},
        {"scale to x, y", [] { return ScaleTo::create(0.3f, 0.37f, 2.9f); }, 18, kStart, 0.37f,
         2.9f},
        {"rotate by several turns", [] { return RotateBy::create(0.4f, 1800.3f); }, 24, kStart, 1,
         1, 1800.3f},
        {"spawn ends with its longest child",
         [&] {
             // The children last 15, 60 and 30 frames. The Spawn ends at 60, and the values of the
             // shorter ones must still stand then.
             return Spawn::create({RotateBy::create(0.25f, 1800), ScaleTo::create(1, 0.45f),
                                   MoveTo::create(0.5f, end)});
         },
         60, end, 0.45f, 0.45f, 1800},
        {"repeat 3 of a move by",
         [] {
             // Three runs of 15 frames, each starting where the previous one ended, give 45 frames
             // and three times the offset.
             return Repeat::create(MoveBy::create(0.25f, {10, -4}), 3);
         },
         45,
         {kStart.x + 30, kStart.y - 12}},
        {"repeat of a there-and-back sequence",
         [] {
             // Fifteen round trips of one second make 900 frames. The node must be back exactly at
             // its start, so rounding may not pile up over the 30 legs.
             auto there = MoveBy::create(0.5f, {0, 50});
             return Repeat::create(Sequence::create({there, asFinite(there->reverse())}), 15);
         },
         900, kStart},
        {"repeat forever, checked at a cycle's half",
         [] {
             // A cycle is 30 frames, so frame 45 is the turning point of the second one, where the
             // node is at its full 10.
             auto go = MoveBy::create(0.25f, {10, 0});
             return RepeatForever::create(Sequence::create({go, asFinite(go->reverse())}));
         },
         45,
         {kStart.x + 10, kStart.y},
         1,
         1,
         0,
         true},
        {"ease in", [&] { return EaseIn::create(MoveTo::create(1, end), 2.5f); }, 60, end},
        {"ease out", [] { return EaseOut::create(ScaleTo::create(0.4f, 0.2f), 3); }, 24, kStart,
         0.2f, 0.2f},
        {"elastic ease out", [&] { return EaseElasticOut::create(MoveTo::create(1, end)); }, 60,
         end},
        {"elastic over a scale",
         [] { return EaseElasticOut::create(ScaleTo::create(0.5f, 3), 0.4f); }, 30, kStart, 3, 3},
        {"ease in over a bezier, rate 1",
         [&] { return EaseIn::create(BezierTo::create(0.5f, c1, c2, end), 1); }, 30, end},
        {"ease out over a sequence",
         [&] {
             // The ease bends the time of the sequence as a whole; both moves still have to be
             // finished at frame 60.
             return EaseOut::create(
                 Sequence::create({MoveBy::create(0.5f, {5, 5}), MoveTo::create(0.5f, end)}), 2);
         },
         60, end},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto n = addNode();
        n->setPosition(kStart);
        n->runAction(c.build());
        // Stopping one frame short and finding the action still running shows that it does not end
        // early; the single step after it shows that it does not end late.
        step(c.frames - 1);
        EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
        step(1);
        EXPECT_EQ(n->getNumberOfRunningActions(), c.forever ? 1u : 0u);
        EXPECT_EQ(n->getPosition(), c.position);
        // EXPECT_EQ compares these floats without a tolerance, so an action must set its final
        // value and not merely come close.
        EXPECT_EQ(n->getScaleX(), c.scaleX);
        EXPECT_EQ(n->getScaleY(), c.scaleY);
        EXPECT_EQ(n->getRotation(), c.rotation);
        n->removeFromParent();
    }
}

TEST_F(ActionsTest, call_after_move_and_delay_runs_in_the_frame_in_which_1_5_seconds_have_passed) {
    auto n = addNode();
    const uint64_t start = now();
    uint64_t calledAt = 0;
    Vec2 atCall;
    n->runAction(Sequence::create(
        {MoveTo::create(1, {50, 60}), DelayTime::create(0.5f), CallFunc::create([&] {
             // Position is captured inside the call, which shows that the move was complete when
             // the call ran.
             calledAt = now() - start;
             atCall = n->getPosition();
         })}));
    step(60);
    EXPECT_EQ(n->getPosition(), Vec2(50, 60));
    // 60 frames of moving plus 29 of the delay is one short of 90. calledAt still being 0 means
    // that the call has not happened.
    step(29);
    EXPECT_EQ(calledAt, 0u);
    step(1);
    EXPECT_EQ(calledAt, 90u);
    EXPECT_EQ(atCall, Vec2(50, 60));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// A step of 0.025 s is 1.5 frames: rounded up to 2, a hundred of them would take 200 frames
// instead of 150. Likewise 0.035 s is 2.1 frames, and rounding up to 3 would give 300 instead of
// 210.
TEST_F(ActionsTest, long_sequences_end_on_the_frame_their_total_says) {
    struct Case {
        float each;
        int count;
        uint64_t frame;
    };
    // 0.025 s and 0.035 s steps end between frames: without the leftover time handed on each
    // would round up to whole frames and the chain would end far too late.
    const Case cases[] = {{0.05f, 100, 300}, {0.025f, 100, 150}, {0.035f, 100, 210}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.each);
        auto n = addNode();
        std::vector<Ref<FiniteTimeAction>> steps;
        for (int i = 0; i < c.count; ++i)
            steps.push_back(MoveBy::create(c.each, {1, 0}));
        const uint64_t start = now();
        uint64_t endedAt = 0;
        // A call at the tail of the chain records the frame in which the last move ended.
        steps.push_back(CallFunc::create([&] { endedAt = now() - start; }));
        n->runAction(Sequence::create(steps));
        // The five spare frames let a slightly late end be recorded with its real frame number,
        // which makes the failure easier to read than a 0.
        step(int(c.frame) + 5);
        EXPECT_EQ(endedAt, c.frame);
        EXPECT_EQ(n->getPositionX(), float(c.count));
        n->removeFromParent();
    }
}

// Ten steps give ten calls under RepeatForever, which must yield after each call or it would never
// leave the frame. The counted Repeat does all four calls in frame 6, when the 0.1 s delay is
// over, and the closing call follows in that same frame.
TEST_F(ActionsTest, children_without_duration_run_once_per_frame_forever_and_all_at_once_in_a_repeat) {
    auto n = addNode();
    int forever = 0, counted = 0;
    uint64_t countedEnd = 0;
    const uint64_t start = now();
    n->runAction(RepeatForever::create(CallFunc::create([&] { ++forever; })));
    n->runAction(Sequence::create({DelayTime::create(0.1f),
                                   Repeat::create(CallFunc::create([&] { ++counted; }), 4),
                                   CallFunc::create([&] { countedEnd = now() - start; })}));
    step(10);
    EXPECT_EQ(forever, 10);
    EXPECT_EQ(counted, 4);
    EXPECT_EQ(countedEnd, 6u);
}

TEST_F(ActionsTest, stopping_all_actions_from_inside_a_call_is_immediate_and_safe) {
    struct Case {
        const char* what;
        // Builds the action; the call it contains stops every action of the node.
        std::function<Ref<Action>(std::function<void()> stopAll, std::function<void()> after)>
            build;
    };
    const Case cases[] = {
        {"call in a sequence",
         [](auto stopAll, auto after) {
             // The stop falls between two moves, so neither the next call nor the second move may
             // run.
             return Sequence::create({MoveBy::create(0.1f, {1, 0}), CallFunc::create(stopAll),
                                      CallFunc::create(after), MoveBy::create(0.1f, {1, 0})});
         }},
        {"call in a repeat forever",
         [](auto stopAll, auto after) {
             // Besides the call behind it, the stop has to keep the repeat from beginning another
             // cycle.
             return RepeatForever::create(Sequence::create(
                 {DelayTime::create(0.05f), CallFunc::create(stopAll), CallFunc::create(after)}));
         }},
        {"call in a spawn in a repeat",
         [](auto stopAll, auto after) {
             // Here `after` runs once when the Spawn starts and the stop comes at 0.1 s. If the
             // Repeat began its second round regardless, the count would rise from 1 to 2.
             return Repeat::create(Spawn::create({MoveBy::create(0.2f, {1, 0}),
                                                  Sequence::create({DelayTime::create(0.1f),
                                                                    CallFunc::create(stopAll)}),
                                                  CallFunc::create(after)}),
                                   3);
         }},
        {"call in an eased sequence",
         [](auto stopAll, auto after) {
             // The stop travels through the ease wrapper as well. The whole sequence lasts 0.2 s,
             // or 12 frames, so it is reached within the 30 steps.
             return EaseIn::create(
                 Sequence::create({MoveBy::create(0.1f, {1, 0}), CallFunc::create(stopAll),
                                   CallFunc::create(after), MoveBy::create(0.1f, {1, 0})}),
                 2);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto n = addNode();
        int stops = 0, after = 0;
        auto stopAll = [&] {
            ++stops;
            n->stopAllActions();
        };
        // The spawn case runs `after` at its start, before the stop; count only later calls.
        int afterAtStop = -1;
        n->runAction(c.build(
            [&] {
                // The count is taken before stopping, so that any call made afterwards shows as a
                // difference. If the stop never came, this would stay at -1, which no count can
                // equal.
                afterAtStop = after;
                stopAll();
            },
            [&] { ++after; }));
        // A second, unrelated action on the same node must be ended by the same stop; at ten
        // seconds it could not have finished by itself.
        n->runAction(MoveBy::create(10, {0, 100}));
        step(30);
        EXPECT_EQ(stops, 1);
        EXPECT_EQ(after, afterAtStop);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        const Vec2 p = n->getPosition();
        // Another 30 frames without movement show that the actions are really gone and not just
        // missing from the count.
        step(30);
        EXPECT_EQ(n->getPosition(), p);
        n->removeFromParent();
    }
}

TEST_F(ActionsTest, remove_self_removes_the_node_and_stops_its_own_actions) {
    // The destructor writes through the pointer, so `destroyed` must be set before the node can be
    // released.
    struct Probe : Node {
        bool* destroyed = nullptr;
        ~Probe() override { *destroyed = true; }
    };
    bool destroyed = false;
    int after = 0;
    {
        // The block drops the test's own reference at its end, so the node's life then depends on
        // the scene and the engine.
        auto p = make<Probe>();
        p->destroyed = &destroyed;
        scene->addChild(p);
        p->runAction(Sequence::create(
            {DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { ++after; })}));
        // This one never ends by itself, so only the removal can stop it; the action count of 0
        // below depends on that.
        p->runAction(RepeatForever::create(MoveBy::create(0.5f, {1, 1})));
    }
    // The delay of 0.1 s is 6 frames. The node must survive five and be destroyed by the end of
    // the sixth, although its own sequence is the one that removes it.
    step(5);
    EXPECT_FALSE(destroyed);
    step(1);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(Stage::instance().actions().count(), 0u);
    step(10);
    EXPECT_EQ(after, 0);
}

// Each node's actions are chained through the manager's list; the chains must survive actions
// ending, being stopped one by one, by tag or all at once, and the list closing its gaps.
TEST_F(ActionsTest, each_node_finds_and_stops_only_its_own_actions_through_ends_and_stops) {
    constexpr int kNodes = 6;
    std::vector<Ref<Node>> nodes;
    // Plain pointers to the actions expected to be running, in starting order. An entry must be
    // erased once its action is stopped, because it may dangle from then on.
    std::vector<std::vector<Action*>> running(kNodes);
    for (int i = 0; i < kNodes; ++i)
        nodes.push_back(addNode());
    // Interleaved: short ones end on their own, long ones carry a tag per node.
    for (int round = 0; round < 4; ++round)
        for (int i = 0; i < kNodes; ++i) {
            auto longOne = MoveBy::create(10, {1, 0});
            // Tags are unique over all nodes: node 2 has 200 to 203.
            longOne->setTag(100 * i + round);
            running[size_t(i)].push_back(nodes[size_t(i)]->runAction(longOne));
            // The delays last 3, 6 or 9 frames depending on node and round, so gaps open in
            // different places at different times. All are over by frame 12.
            nodes[size_t(i)]->runAction(DelayTime::create(0.05f * float(1 + (i + round) % 3)));
        }
    // Checks the same state in three ways: the count per node, the lookup by tag and the manager's
    // total. An action lost from a chain, or linked into the wrong one, upsets at least one of
    // them.
    const auto expectCounts = [&](const char* when) {
        SCOPED_TRACE(when);
        size_t total = 0;
        for (int i = 0; i < kNodes; ++i) {
            const auto& mine = running[size_t(i)];
            EXPECT_EQ(nodes[size_t(i)]->getNumberOfRunningActions(), mine.size()) << "node " << i;
            for (Action* a : mine)
                EXPECT_EQ(nodes[size_t(i)]->getActionByTag(a->getTag()), a);
            total += mine.size();
        }
        EXPECT_EQ(Stage::instance().actions().count(), total);
    };
    step(12); // every short one has ended and the list has closed its gaps
    expectCounts("after the short ones ended");

    // The three stops hit different spots: an action in the middle of a node's chain, the first
    // one by its tag, and then a whole chain.
    nodes[1]->stopAction(running[1][2]);
    running[1].erase(running[1].begin() + 2);
    nodes[2]->stopActionByTag(200);
    running[2].erase(running[2].begin());
    nodes[3]->stopAllActions();
    running[3].clear();
    EXPECT_EQ(nodes[0]->getActionByTag(300), nullptr) << "another node's tag";
    expectCounts("after stops");

    // A node whose actions were all stopped gets a fresh chain; the others still step.
    auto again = MoveBy::create(10, {1, 0});
    // 399 lies outside the 300 to 303 used before, so the lookup can only find the new action.
    again->setTag(399);
    running[3].push_back(nodes[3]->runAction(again));
    const float before = nodes[4]->getPositionX();
    step(2);
    EXPECT_GT(nodes[4]->getPositionX(), before);
    expectCounts("after a node ran again");

    nodes[4]->removeFromParent(); // cleanup stops its actions
    running[4].clear();
    expectCounts("after a removal");
}

// The Spawn lasts as long as its longer child, so the total is 0.2 + 0.1 + 0.2 + 0.1 = 0.6 s, or
// 36 frames. Original and copy run at the same time on two nodes, which would go wrong if they
// shared progress or target.
TEST_F(ActionsTest, copies_run_on_their_own_and_reverses_undo) {
    auto seq =
        Sequence::create({MoveBy::create(0.2f, {30, 0}), DelayTime::create(0.1f),
                          Spawn::create({MoveBy::create(0.1f, {0, 20}), ScaleBy::create(0.2f, 2)}),
                          RotateBy::create(0.1f, 45)});
    auto a = addNode(), b = addNode();
    a->runAction(seq);
    b->runAction(seq->clone());
    step(36);
    EXPECT_EQ(a->getPosition(), Vec2(30, 20));
    EXPECT_EQ(b->getPosition(), Vec2(30, 20));
    EXPECT_EQ(b->getScale(), 2);
    EXPECT_EQ(b->getRotation(), 45);
    // The reverse is built from the sequence that ran on the other node, yet it undoes this one,
    // since all its parts are relative. It goes from (30, 20), scale 2 and 45 degrees back to the
    // starting values.
    b->runAction(seq->reverse());
    step(36);
    EXPECT_EQ(b->getPosition(), Vec2(0, 0));
    EXPECT_EQ(b->getScale(), 1);
    EXPECT_EQ(b->getRotation(), 0);
}

} // namespace
} // namespace vf::test
