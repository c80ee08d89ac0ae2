/*
 * Renders small scenes into draw lists and checks how a clipping node brackets its content, how
 * its stencil follows it on and off the stage, and how a DrawNode builds its triangles. The
 * command checks rely on position in the list, so a scene must hold just the nodes under test when
 * it is rendered. The DrawNode case skips the scene and visits the node directly with its own
 * transform and opacity.
 */
#include "engine/ui/ClippingNode.h"

#include "engine/core/Scene.h"
#include "engine/ui/DrawNode.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace vf::test {
namespace {

using ClippingNodeTest = UiTest;
using Kind = DrawCommand::Kind;

// The five commands must come in this order: the shape between ClipBegin and ClipContent is the
// mask, and what follows up to ClipEnd is masked by it.
TEST_F(ClippingNodeTest, draws_stencil_then_content_between_clip_commands) {
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "inverted" : "normal");
        auto stencil = DrawNode::create();
        stencil->drawSolidRect({10, 20}, {110, 70}, {0, 255, 0, 255});
        auto clip = ClippingNode::create(stencil);
        clip->setInverted(inverted);
        clip->setPosition(5, 5);
        clip->addChild(LayerColor::create({0, 0, 0, 180}, 768, 1136));
        scene->addChild(clip);

        const DrawList list = render();
        const auto& cmds = list.commands();
        ASSERT_EQ(cmds.size(), 5u);
        EXPECT_EQ(cmds[0].kind, Kind::ClipBegin);
        EXPECT_EQ(cmds[0].inverted, inverted);
        EXPECT_EQ(cmds[1].kind, Kind::Triangles);
        EXPECT_EQ(cmds[2].kind, Kind::ClipContent);
        EXPECT_EQ(cmds[3].kind, Kind::Triangles);
        EXPECT_EQ(cmds[4].kind, Kind::ClipEnd);
        // The stencil is drawn in the clipping node's coordinates.
        const Coverage shape = coverage(list.vertices(), cmds[1].first, cmds[1].count);
        // The rectangle runs from (10, 20) to (110, 70), and the node's position adds 5 to both
        // axes, which gives (15, 25) with 100 x 50 left unchanged.
        EXPECT_EQ(shape.bounds, Rect(15, 25, 100, 50));
        // Alpha 180 belongs to the layer, while the stencil was drawn with 255, so this tells the
        // two Triangles commands apart.
        EXPECT_EQ(list.vertices()[cmds[3].first].color.a, 180);
        // The scene is shared by both rounds; a node left behind would add its five commands to
        // the next list.
        clip->removeFromParent();
    }
}

TEST_F(ClippingNodeTest, without_a_stencil_the_content_is_not_clipped) {
    auto clip = ClippingNode::create();
    clip->addChild(LayerColor::create({0, 0, 0, 255}, 10, 10));
    scene->addChild(clip);
    const DrawList list = render();
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].kind, Kind::Triangles);
}

TEST_F(ClippingNodeTest, the_stencil_goes_on_and_off_the_stage_with_it) {
    auto stencil = DrawNode::create();
    int ticks = 0;
    stencil->schedule("tick", [&](float) { ++ticks; });
    auto clip = ClippingNode::create(stencil);
    scene->addChild(clip);
    // The test never adds the stencil to the scene itself, so it ticks once per step only because
    // the clipping node brings it on stage.
    step(3);
    EXPECT_TRUE(stencil->isRunning());
    EXPECT_EQ(ticks, 3);
    clip->removeFromParent();
    EXPECT_FALSE(stencil->isRunning());
}

TEST_F(ClippingNodeTest, draw_node_fills_polygons_and_borders) {
    auto d = DrawNode::create();
    const Vec2 square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    d->drawPolygon(square, 4, {255, 0, 0, 200}, 1, {0, 0, 255, 255});
    // Two fill triangles, then two per edge for the border.
    ASSERT_EQ(d->getVertices().size(), 6u + 4 * 6u);
    EXPECT_FLOAT_EQ(coverage(d->getVertices(), 0, 6).area, 100);
    // Each edge is a strip 10 long and 2 wide, so a border of 1 reaches one point to either side
    // of the edge.
    EXPECT_FLOAT_EQ(coverage(d->getVertices(), 6).area, 4 * 10 * 2);
    DrawList out;
    d->visit(out, Affine{}, 128);
    EXPECT_EQ(out.commands()[0].texture, nullptr);
    // The visit's opacity scales the fill's alpha: 200 * 128 / 255 is 100.4, stored as 100.
    EXPECT_EQ(out.vertices()[0].color, (Color4{255, 0, 0, 100}));
    d->clear();
    EXPECT_TRUE(d->getVertices().empty());
}

} // namespace
} // namespace vf::test
