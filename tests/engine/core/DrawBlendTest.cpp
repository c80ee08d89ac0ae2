// Frames drawn between two steps: a moving node part way along its last step, a jump never.
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/ui/DrawNode.h"

#include <gtest/gtest.h>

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
