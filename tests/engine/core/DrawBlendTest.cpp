// Frames drawn between two steps: a moving node part way along its last step, a jump never.
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/ui/DrawNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vf {
namespace {

class DrawBlendTest : public ::testing::Test {
  protected:
    void SetUp() override { Stage::instance().reset(); }
    void TearDown() override {
        Node::setDrawBlend(1);
        Stage::instance().reset();
    }
    // The node's drawn position at that blend.
    static Vec2 drawnAt(const Node& node, float blend) {
        Node::setDrawBlend(blend);
        const Vec2 p = node.drawnPosition();
        Node::setDrawBlend(1);
        return p;
    }
};

TEST_F(DrawBlendTest, a_node_is_drawn_part_way_along_its_last_step_and_where_it_stands_still) {
    auto node = Node::create();
    node->setPosition(100, 100);
    Node::beginStep();
    node->setPosition(110, 104);
    node->setPositionX(120); // several moves in one step: from where the step began
    EXPECT_EQ(drawnAt(*node, 0.25f), Vec2(105, 101));
    EXPECT_EQ(drawnAt(*node, 1), Vec2(120, 104));
    // A step in which it does not move: it is drawn where it is, at any blend.
    Node::beginStep();
    EXPECT_EQ(drawnAt(*node, 0.25f), Vec2(120, 104));
}

TEST_F(DrawBlendTest, jumps_new_nodes_and_nodes_shown_again_are_drawn_where_they_are) {
    auto far = Node::create();
    auto near = Node::create();
    Node::beginStep();
    auto born = Node::create();
    born->setPosition(50, 50); // made in this step: no "before"
    far->setPosition(Node::kJumpDistance + 1, 0);
    near->setPosition(Node::kJumpDistance - 1, 0);
    EXPECT_EQ(drawnAt(*born, 0.5f), Vec2(50, 50));
    EXPECT_EQ(drawnAt(*far, 0.5f), Vec2(Node::kJumpDistance + 1, 0));
    EXPECT_EQ(drawnAt(*near, 0.5f), Vec2((Node::kJumpDistance - 1) / 2, 0));

    // A pooled object hidden, then shown again at a new place close by.
    near->setVisible(false);
    Node::beginStep();
    near->setVisible(true);
    near->setPosition(Node::kJumpDistance + 10, 0);
    EXPECT_EQ(drawnAt(*near, 0.5f), Vec2(Node::kJumpDistance + 10, 0));
}

// A step's move of up to 96 units, measured along the move, is drawn part way; one longer is a
// jump. The distance is written out so the limit itself is held, not only its comparison.
TEST_F(DrawBlendTest, a_move_of_96_units_is_blended_and_one_past_it_is_a_jump) {
    struct Case {
        Vec2 to;
        bool blended;
    };
    for (const Case c : {Case{{96, 0}, true}, Case{{0, -96}, true}, Case{{0, 97}, false}, Case{{-97, 0}, false},
                         Case{{67, 67}, true}, Case{{68, 68}, false}}) {
        auto node = Node::create();
        node->setPosition(0, 0);
        Node::beginStep();
        node->setPosition(c.to);
        EXPECT_EQ(drawnAt(*node, 0.5f), c.blended ? c.to * 0.5f : c.to) << c.to.x << "," << c.to.y;
    }
}

// Scale, rotation and opacity are drawn part way along the last step as the position is; a
// change past its limit is a jump (a flip, a snap to a new heading, a blink) and is drawn as it
// is, the whole look with it. Each limit is held at it and one past it.
TEST_F(DrawBlendTest, scale_rotation_and_opacity_blend_within_their_limits_and_jump_past_them) {
    struct Case {
        const char* what;
        Node::Look from, to;
        Node::Look half; // drawn at blend 0.5
    };
    const Node::Look start{{10, 10}, 1, 1, 30, 200};
    const auto with = [&](auto change) {
        Node::Look l = start;
        change(l);
        return l;
    };
    const std::vector<Case> cases = {
        {"grows", start, with([](auto& l) { l.scaleX = l.scaleY = 1.5f; }),
         with([](auto& l) { l.scaleX = l.scaleY = 1.25f; })},
        {"scaled by 0.5 in x", start, with([](auto& l) { l.scaleX = 0.5f; }), with([](auto& l) { l.scaleX = 0.75f; })},
        {"scaled past 0.5: a flip", start, with([](auto& l) { l.scaleX = 0.49f; }), with([](auto& l) { l.scaleX = 0.49f; })},
        {"turned 45 degrees", start, with([](auto& l) { l.rotation = 75; }), with([](auto& l) { l.rotation = 52.5f; })},
        {"turned past 45: a new heading", start, with([](auto& l) { l.rotation = 76; }), with([](auto& l) { l.rotation = 76; })},
        {"turned over the seam, the short way", with([](auto& l) { l.rotation = 170; }),
         with([](auto& l) { l.rotation = -170; }), with([](auto& l) { l.rotation = 180; })},
        {"fades by 64", start, with([](auto& l) { l.opacity = 136; }), with([](auto& l) { l.opacity = 168; })},
        {"fades past 64: a blink", start, with([](auto& l) { l.opacity = 135; }), with([](auto& l) { l.opacity = 135; })},
        {"a jump of one takes the whole look", start,
         with([](auto& l) {
             l.opacity = 0;
             l.position = {20, 20};
         }),
         with([](auto& l) {
             l.opacity = 0;
             l.position = {20, 20};
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto node = Node::create();
        const auto apply = [&](const Node::Look& l) {
            node->setPosition(l.position);
            node->setScale(l.scaleX, l.scaleY);
            node->setRotation(l.rotation);
            node->setOpacity(l.opacity);
        };
        apply(c.from);
        Node::beginStep();
        apply(c.to);
        Node::setDrawBlend(0.5f);
        const Node::Look half = node->drawnLook();
        Node::setDrawBlend(1);
        EXPECT_EQ(half.position, c.half.position);
        EXPECT_FLOAT_EQ(half.scaleX, c.half.scaleX);
        EXPECT_FLOAT_EQ(half.scaleY, c.half.scaleY);
        EXPECT_FLOAT_EQ(std::remainder(half.rotation - c.half.rotation, 360.0f), 0);
        EXPECT_EQ(int(half.opacity), int(c.half.opacity));
        EXPECT_EQ(node->drawnLook(), c.to) << "blend 1 is the last step";
    }
}

TEST_F(DrawBlendTest, the_stage_draws_the_blend_it_is_given_and_leaves_the_game_unblended) {
    auto scene = Scene::create();
    auto sprite = DrawNode::create();
    sprite->drawSolidRect({0, 0}, {10, 10}, Color4{255, 255, 255, 255});
    scene->addChild(sprite);
    Stage& stage = Stage::instance();
    stage.runWithScene(scene);
    stage.frame(1.0f / 60); // the scene enters
    sprite->setPosition(0, 0);
    stage.frame(1.0f / 60);
    sprite->setPosition(20, 0); // moved by the step just run
    DrawList half, whole;
    stage.render(half, 0.5f);
    stage.render(whole);
    ASSERT_FALSE(half.vertices().empty());
    EXPECT_FLOAT_EQ(half.vertices()[0].x - whole.vertices()[0].x, -10);
    // Game code still reads where the node is.
    EXPECT_EQ(sprite->getPosition(), Vec2(20, 0));
    EXPECT_EQ(Node::drawBlend(), 1);
}

} // namespace
} // namespace vf
