/*
 * Drives nodes on a real stage and checks what comes out: the draw list, the order touches are
 * offered in, and counters raised by timers, actions and listeners. The tests cover child order,
 * inherited opacity, coordinate conversion, and what removal and pausing do to a node's activity.
 * Nodes become active by being added to the fixture's scene, and step() then advances the stage.
 * Enter and exit hooks write to a log, so their order and number can be compared.
 */
#include "engine/core/Node.h"

#include "engine/actions/Action.h"
#include "engine/core/Scene.h"
#include "engine/input/Listeners.h"
#include "tests/engine/StageTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vf::test {
namespace {

using NodeTest = StageTest;

// Colours identify nodes in the draw list.
Ref<LayerColor> colored(uint8_t id, float w = 10, float h = 10) {
    return LayerColor::create({id, 0, 0, 255}, w, h);
}

// Each coloured layer adds six vertices, so taking every sixth one gives one id per node, in
// drawing order.
std::vector<int> drawnIds(const DrawList& list) {
    std::vector<int> ids;
    for (size_t i = 0; i < list.vertices().size(); i += 6)
        ids.push_back(list.vertices()[i].color.r);
    return ids;
}

// An interval action that counts its steps.
struct Ticker : IntervalAction {
    int* updates;
    explicit Ticker(int* counter, float duration) : updates(counter) { setDuration(duration); }
    void update(float) override { ++*updates; }
    // The copy shares the counter of the original, so steps of either are counted together.
    Ref<Action> clone() const override { return make<Ticker>(updates, getDuration()); }
};

TEST_F(NodeTest, children_draw_by_z_then_arrival_and_are_offered_touches_in_reverse) {
    auto parent = colored(100, 768, 1136);
    scene->addChild(parent);
    // id, z: equal z keep their arrival order; negative z goes below the parent.
    const std::pair<uint8_t, int> kids[] = {{1, 0}, {2, -1}, {3, 0}, {4, 2}, {5, -1}, {6, 0}};
    // Drawing order after the adds is 2, 5, then the parent, then 1, 3, 6, 4.
    std::vector<int> offered;
    for (auto [id, z] : kids) {
        auto child = colored(id, 768, 1136);
        parent->addChild(child, z);
        auto listener = TouchListener::create();
        listener->onTouchBegan = [&offered, id = id](const Touch&) {
            offered.push_back(id);
            // Refusing the touch passes it on to the next listener, so one touch records the whole
            // order.
            return false;
        };
        Stage::instance().events().addTouchListener(listener, child.get());
    }
    // Setting a z again puts the node behind the others of that z, as a new arrival would be.
    auto* one = static_cast<LayerColor*>(parent->getChildren()[2].get());
    ASSERT_EQ(one->getColor().r, 1);
    one->setLocalZOrder(0);

    DrawList list;
    Stage::instance().render(list);
    const std::vector<int> expected = {2, 5, 100, 3, 6, 1, 4};
    EXPECT_EQ(drawnIds(list), expected);

    Stage::instance().events().touchBegan(0, {10, 10});
    // Touches go to the front node first, which is the drawing order read backwards.
    std::vector<int> front(expected.rbegin(), expected.rend());
    front.erase(std::find(front.begin(), front.end(), 100)); // the parent has no listener
    EXPECT_EQ(offered, front);
}

// Removals leave slots and out-of-order additions wait at the end until the list is read; a
// mixed run of both is checked against the plain rule after every batch.
TEST_F(NodeTest, children_keep_their_draw_order_through_any_mix_of_adds_removals_and_reorders) {
    auto parent = Node::create();
    scene->addChild(parent);
    struct Expected {
        Node* node;
        int z;
        int arrival;
    };
    // The plain rule the real list is held against: a z and an arrival number for each child still
    // present.
    std::vector<Expected> model;
    // Keeps removed children alive, so their parent pointer can still be checked at the end.
    std::vector<Ref<Node>> all;
    int arrivals = 0;
    // A fixed seed repeats the same run each time, so a failing batch number can be reproduced.
    unsigned seed = 7;
    const auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int batch = 0; batch < 60; ++batch) {
        for (int op = 0; op < 8; ++op) {
            const unsigned what = next(10);
            // Out of ten draws five add, three remove and two reorder. An empty model always adds,
            // since next(0) would divide by zero.
            if (what < 5 || model.empty()) {
                auto child = Node::create();
                const int z = int(next(5)) - 1;
                // The list of all children never shrinks, so its size gives each child a tag no
                // other one has.
                child->setTag(int(all.size()));
                parent->addChild(child, z);
                model.push_back({child.get(), z, ++arrivals});
                all.push_back(child);
            } else if (what < 8) {
                const size_t i = next(unsigned(model.size()));
                Node* gone = model[i].node;
                parent->removeChild(gone);
                EXPECT_EQ(gone->getParent(), nullptr);
                parent->removeChild(gone); // a second removal changes nothing
                model.erase(model.begin() + long(i));
            } else {
                Expected& moved = model[next(unsigned(model.size()))];
                moved.z = int(next(5)) - 1;
                // A reorder counts as a new arrival even when the z drawn is the one it had.
                moved.arrival = ++arrivals;
                moved.node->setLocalZOrder(moved.z);
            }
        }
        std::vector<Expected> sorted = model;
        std::sort(sorted.begin(), sorted.end(), [](const Expected& a, const Expected& b) {
            return a.z != b.z ? a.z < b.z : a.arrival < b.arrival;
        });
        // The count is asked for before getChildren() tidies the list, so it must be right while
        // slots and a tail are still there.
        ASSERT_EQ(parent->getChildrenCount(), sorted.size());
        const auto& children = parent->getChildren();
        ASSERT_EQ(children.size(), sorted.size()) << "batch " << batch;
        for (size_t i = 0; i < sorted.size(); ++i) {
            ASSERT_EQ(children[i].get(), sorted[i].node) << "batch " << batch << ", child " << i;
            EXPECT_EQ(children[i]->getParent(), parent.get());
        }
        if (!sorted.empty()) {
            Node* any = sorted[next(unsigned(sorted.size()))].node;
            EXPECT_EQ(parent->getChildByTag(any->getTag()), any);
        }
    }
    // Removing everything from a list with slots and a tail leaves it empty and parentless.
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_TRUE(parent->getChildren().empty());
    for (const auto& child : all)
        EXPECT_EQ(child->getParent(), nullptr);
}

TEST_F(NodeTest, opacity_cascades_to_the_subtree_but_colour_does_not) {
    auto parent = LayerColor::create({200, 10, 10, 255}, 10, 10);
    auto child = LayerColor::create({10, 10, 200, 255}, 10, 10);
    auto grandchild = LayerColor::create({10, 200, 10, 255}, 10, 10);
    scene->addChild(parent);
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(128);
    grandchild->setOpacity(128);
    parent->setColor({255, 0, 0});

    DrawList list;
    Stage::instance().render(list);
    // Three layers of six vertices each, the parent first and the grandchild last.
    ASSERT_EQ(list.vertices().size(), 18u);
    const Color4 p = list.vertices()[0].color, c = list.vertices()[6].color,
                 g = list.vertices()[12].color;
    EXPECT_EQ(p, (Color4{255, 0, 0, 128}));
    EXPECT_EQ(c, (Color4{10, 10, 200, 128})) << "the parent's tint stays on the parent";
    // The two opacities multiply: 128 * 128 / 255 = 64. The child between them keeps its own 255
    // and so shows the parent's 128.
    EXPECT_EQ(g, (Color4{10, 200, 10, 64}));
}

TEST_F(NodeTest, bounding_box_and_world_conversion_with_scaled_rotated_parents) {
    auto parent = Node::create();
    parent->setContentSize({50, 50});
    parent->setPosition(100, 100);
    parent->setScale(2);
    parent->setRotation(90); // clockwise: right becomes down
    scene->addChild(parent);
    auto child = Node::create();
    child->setContentSize({20, 10});
    child->setPosition(10, 0);
    parent->addChild(child);

    auto near = [](Vec2 a, Vec2 b) { return a.distance(b) < 1e-3f; };
    // The 50x50 content doubles to 100x100, and the clockwise quarter turn swings it below the
    // position: x from 100 to 200, y from 0 to 100.
    const Rect box = parent->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 100, 1e-3);
    EXPECT_NEAR(box.origin.y, 0, 1e-3);
    EXPECT_NEAR(box.size.width, 100, 1e-3);
    EXPECT_NEAR(box.size.height, 100, 1e-3);
    // The box is in the parent's coordinates, so the parent's scale and rotation do not enter.
    EXPECT_EQ(child->getBoundingBox(), Rect(10, 0, 20, 10));
    // The child's origin (10, 0) doubles to (20, 0), turns to (0, -20) and lands at (100, 80).
    EXPECT_TRUE(near(child->convertToWorldSpace({0, 0}), {100, 80}));
    EXPECT_TRUE(near(child->convertToWorldSpace({0, 10}), {120, 80}));
    EXPECT_TRUE(near(child->convertToNodeSpace({100, 80}), {0, 0}));

    // Scale applies before rotation, the anchor moves the pivot.
    auto skew = Node::create();
    skew->setScale(2, 0.5f);
    skew->setRotation(90);
    skew->setContentSize({40, 40});
    skew->setAnchorPoint({0.5f, 0.5f});
    skew->setPosition(300, 300);
    scene->addChild(skew);
    EXPECT_TRUE(near(skew->convertToWorldSpace({20, 20}), {300, 300})) << "the anchor is the pivot";
    // Ten above the pivot is scaled to 5, then turned to the right. Rotating first would scale by
    // 2 instead and give 320.
    EXPECT_TRUE(near(skew->convertToWorldSpace({20, 30}), {305, 300}));
    EXPECT_TRUE(near(skew->convertToWorldSpace({30, 20}), {300, 280}));
    for (Vec2 p : {Vec2{0, 0}, Vec2{7, -3}, Vec2{400, 900}})
        EXPECT_TRUE(near(child->convertToWorldSpace(child->convertToNodeSpace(p)), p));
}

// The base hooks run before the entry is logged, so an override that forgot them would not go
// unnoticed in the other checks.
struct LifeNode : Node {
    std::vector<std::string>* log;
    explicit LifeNode(std::vector<std::string>* l) : log(l) {}
    void onEnter() override {
        Node::onEnter();
        log->push_back("enter");
    }
    void onExit() override {
        Node::onExit();
        log->push_back("exit");
    }
};

TEST_F(NodeTest, removal_with_cleanup_stops_everything_without_cleanup_keeps_it_for_reentry) {
    for (bool cleanup : {true, false}) {
        SCOPED_TRACE(cleanup ? "with cleanup" : "without cleanup");
        std::vector<std::string> log;
        auto node = make<LifeNode>(&log);
        node->setContentSize({100, 100});
        scene->addChild(node);
        int timer = 0, action = 0, touches = 0;
        node->schedule("tick", [&](float) { ++timer; });
        node->runAction(make<Ticker>(&action, 10));
        auto listener = TouchListener::create();
        // The comma counts the touch and then claims it by returning true.
        listener->onTouchBegan = [&](const Touch&) { return ++touches, true; };
        Stage::instance().events().addTouchListener(listener, node.get());
        step(1);

        node->removeFromParent(cleanup);
        EXPECT_FALSE(node->isRunning());
        // Three steps off the stage must add nothing, in either round.
        step(3);
        EXPECT_EQ(timer, 1) << "nothing ticks off the stage";
        EXPECT_EQ(action, 1);

        scene->addChild(node);
        step(2);
        Stage::instance().events().touchBegan(1, {1, 1});
        Stage::instance().events().touchEnded(1, {1, 1});
        EXPECT_EQ(log, (std::vector<std::string>{"enter", "exit", "enter"}));
        // One tick before the removal plus two after the return make 3 when the timer was kept.
        // The three steps spent away are not made up for.
        EXPECT_EQ(timer, cleanup ? 1 : 3);
        EXPECT_EQ(action, cleanup ? 1 : 3);
        EXPECT_EQ(node->getNumberOfRunningActions(), cleanup ? 0u : 1u);
        EXPECT_EQ(touches, cleanup ? 0 : 1);
        EXPECT_EQ(node->listenerCount(), cleanup ? 0 : 1);
        // The timer and listener refer to variables of this round, so the node has to leave before
        // those go out of scope.
        node->removeFromParent();
    }
}

// An exit hook that takes siblings out and puts a new child in while the parent's exit walks its
// children: the walk goes on over what it started with, and every child leaves exactly once.
struct SiblingRemover : LifeNode {
    std::vector<Node*> toRemove;
    using LifeNode::LifeNode;
    void onExit() override {
        LifeNode::onExit();
        for (Node* n : toRemove) n->removeFromParent();
        // The parent pointer is still set during the exit hook. The z of -5 puts the new child in
        // front of those already walked.
        getParent()->addChild(make<LifeNode>(log), -5);
    }
};

TEST_F(NodeTest, children_removed_and_added_by_an_exit_hook_during_the_parents_exit_leave_once) {
    std::vector<std::string> log;
    auto parent = Node::create();
    scene->addChild(parent);
    std::vector<Ref<LifeNode>> kids;
    for (int i = 0; i < 5; ++i) kids.push_back(make<LifeNode>(&log));
    auto remover = make<SiblingRemover>(&log);
    // The children go in as 0, 1, remover, 2, 3, 4, so the walk has passed kid 0 and not yet
    // reached kid 4.
    remover->toRemove = {kids[0].get(), kids[4].get()}; // one walked already, one still ahead
    parent->addChild(kids[0]);
    parent->addChild(kids[1]);
    parent->addChild(remover);
    for (int i = 2; i < 5; ++i) parent->addChild(kids[size_t(i)]);
    // Drops the enter entries made while the tree was built on the running scene.
    log.clear();

    parent->removeFromParent();
    // Five kids and the remover. Kid 4 leaves through its removal, and the walk must not make it
    // exit again.
    EXPECT_EQ(std::count(log.begin(), log.end(), "exit"), 6);
    EXPECT_EQ(std::count(log.begin(), log.end(), "enter"), 0) << "a child added to a parent leaving stays out";
    // The null stands for the child made inside the hook, which the test has no pointer to; its z
    // identifies it instead.
    const std::vector<Node*> expected = {nullptr, kids[1].get(), remover.get(), kids[2].get(), kids[3].get()};
    const auto& children = parent->getChildren();
    ASSERT_EQ(children.size(), expected.size());
    EXPECT_EQ(children[0]->getLocalZOrder(), -5) << "the new child, drawn first";
    for (size_t i = 1; i < expected.size(); ++i) EXPECT_EQ(children[i].get(), expected[i]);
    EXPECT_EQ(kids[0]->getParent(), nullptr);
    EXPECT_EQ(kids[4]->getParent(), nullptr);
}

TEST_F(NodeTest, pause_stops_timers_actions_and_listeners_of_the_node_but_not_of_its_children) {
    struct Counts {
        int update = 0, timer = 0, action = 0, touch = 0;
    };
    struct Counted : Node {
        Counts* c;
        explicit Counted(Counts* counts) : c(counts) {}
        void update(float) override { ++c->update; }
    };
    Counts parentCounts, childCounts;
    auto parent = make<Counted>(&parentCounts);
    auto child = make<Counted>(&childCounts);
    scene->addChild(parent);
    parent->addChild(child);
    auto wire = [](Node* node, Counts* counts) {
        node->scheduleUpdate();
        node->schedule("tick", [counts](float) { ++counts->timer; });
        node->runAction(make<Ticker>(&counts->action, 100));
        auto listener = TouchListener::create();
        // Returning false lets the same touch reach the other node's listener too.
        listener->onTouchBegan = [counts](const Touch&) { return ++counts->touch, false; };
        Stage::instance().events().addTouchListener(listener, node);
    };
    wire(parent.get(), &parentCounts);
    wire(child.get(), &childCounts);
    auto frameWithTouch = [&] {
        step(1);
        Stage::instance().events().touchBegan(2, {5, 5});
        Stage::instance().events().touchEnded(2, {5, 5});
    };
    frameWithTouch();
    EXPECT_EQ(parentCounts.update, 1);

    parent->pause();
    frameWithTouch();
    frameWithTouch();
    EXPECT_EQ(parentCounts.update, 1);
    EXPECT_EQ(parentCounts.timer, 1);
    EXPECT_EQ(parentCounts.action, 1);
    EXPECT_EQ(parentCounts.touch, 1);
    // One frame before the pause and two during it: pausing the parent must not reach the child.
    EXPECT_EQ(childCounts.update, 3);
    EXPECT_EQ(childCounts.timer, 3);
    EXPECT_EQ(childCounts.action, 3);
    EXPECT_EQ(childCounts.touch, 3);

    parent->resume();
    frameWithTouch();
    // One more than before the pause, so the two missed frames are not caught up on.
    EXPECT_EQ(parentCounts.update, 2);
    EXPECT_EQ(parentCounts.timer, 2);
    EXPECT_EQ(parentCounts.action, 2);
    EXPECT_EQ(parentCounts.touch, 2);
}

} // namespace
} // namespace vf::test
