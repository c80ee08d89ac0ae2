/*
 * Compares the vertices of a nine-part sprite with those of a plain sprite at its own size, then
 * checks the grid it builds when it is stretched or squeezed. Sprites are drawn straight into a
 * draw list with an identity transform, so vertex positions are points from the lower-left corner.
 * Each test uses its own frame name.
 */
#include "engine/ui/Scale9Sprite.h"

#include "engine/services/Log.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <set>

namespace vf::test {
namespace {

using Scale9SpriteTest = UiTest;

TEST_F(Scale9SpriteTest, at_its_own_size_draws_like_a_plain_sprite) {
    SpriteFrame* f = addTestFrame("nine_own.png", 90, 30);
    auto nine = Scale9Sprite::create("nine_own.png");
    auto plain = Sprite::createWithSpriteFrame(f);
    ASSERT_TRUE(nine);
    DrawList a, b;
    nine->draw(a, Affine{}, 255);
    plain->draw(b, Affine{}, 255);
    // At its own size nothing needs stretching, so one quad of six vertices is enough and the nine
    // parts are not built.
    ASSERT_EQ(a.vertices().size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(a.vertices()[i].x, b.vertices()[i].x);
        EXPECT_EQ(a.vertices()[i].y, b.vertices()[i].y);
        EXPECT_EQ(a.vertices()[i].u, b.vertices()[i].u);
    }
    LogCapture log;
    EXPECT_EQ(Scale9Sprite::create("nine_missing.png"), nullptr);
}

TEST_F(Scale9SpriteTest, stretching_keeps_the_corners_and_stretches_the_middle) {
    addTestFrame("nine_wide.png", 90, 30);
    auto nine = Scale9Sprite::create("nine_wide.png");
    nine->setPreferredSize({300, 60});
    nine->setColor({10, 20, 30});
    DrawList out;
    nine->draw(out, Affine{}, 128);
    EXPECT_EQ(out.quadCount(), 9u);
    // Sets merge the corners that neighbouring quads share, so the 54 vertices of nine quads come
    // down to four grid lines on each axis.
    std::set<float> xs, ys, us;
    for (const auto& v : out.vertices()) {
        xs.insert(v.x);
        ys.insert(v.y);
        us.insert(v.u);
        EXPECT_EQ(v.color, (Color4{10, 20, 30, 128}));
    }
    // Borders of a third of the picture (30 and 10 points) stay; the middle takes the rest.
    EXPECT_EQ(xs, (std::set<float>{0, 30, 270, 300}));
    EXPECT_EQ(ys, (std::set<float>{0, 10, 50, 60}));
    EXPECT_EQ(us.size(), 4u);
    // The first inner line stays at 30 / 90 of the texture although it is now at 30 / 300 of the
    // width; that difference is what keeps the corners unstretched.
    EXPECT_FLOAT_EQ(*std::next(us.begin()), 1.0f / 3);
    const Coverage c = coverage(out.vertices());
    // An overlap of the parts would raise this sum and a gap would lower it.
    EXPECT_FLOAT_EQ(c.area, 300 * 60);
}

TEST_F(Scale9SpriteTest, smaller_than_its_borders_shrinks_them_in_proportion) {
    addTestFrame("nine_small.png", 90, 30);
    auto nine = Scale9Sprite::create("nine_small.png");
    // The side borders want 30 + 30 = 60 points but have only 30 to share, while the height is the
    // picture's own.
    nine->setPreferredSize({30, 30});
    DrawList out;
    nine->draw(out, Affine{}, 255);
    const Coverage c = coverage(out.vertices());
    EXPECT_EQ(c.bounds, Rect(0, 0, 30, 30));
    // Borders kept at full size would cross and cover more than 30 * 30.
    EXPECT_FLOAT_EQ(c.area, 900);
}

} // namespace
} // namespace vf::test
