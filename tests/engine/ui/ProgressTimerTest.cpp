/*
 * Checks which part of a picture a progress timer draws for a given percentage, and how the
 * progress actions move that percentage over time. The drawing cases visit a timer outside any
 * scene and measure the area, the bounds and the texture range of the triangles it emits. The
 * action cases need the timer in the scene, since actions advance with step().
 */
#include "engine/ui/ProgressTimer.h"

#include "engine/ui/ProgressActions.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace vf::test {
namespace {

class ProgressTimerTest : public UiTest {
  protected:
    // A 100 x 50 picture drawn with its lower-left corner at the origin.
    Ref<ProgressTimer> makeTimer() {
        auto p =
            ProgressTimer::create(Sprite::createWithSpriteFrame(addTestFrame("bar.png", 100, 50)));
        // With the anchor at the corner, drawn positions equal positions in the picture and can be
        // compared without an offset.
        p->setAnchorPoint({0, 0});
        return p;
    }
    // Visits with an identity transform and full opacity, so the coverage is in the timer's own
    // units.
    static Coverage drawn(const ProgressTimer& p) {
        DrawList out;
        p.visit(out, Affine{}, 255);
        return coverage(out.vertices());
    }
};

// One row of the table: the settings of a timer and what it must draw. Midpoint and rate are
// fractions of the picture, while area and bounds are in points. When the area is 0 the bounds are
// left empty and are not compared.
struct Shown {
    const char* what;
    ProgressTimer::Type type;
    Vec2 midpoint, rate;
    float percent;
    float area;
    Rect bounds;
};

TEST_F(ProgressTimerTest, shows_the_part_the_percentage_says) {
    using T = ProgressTimer::Type;
    // The picture has 100 * 50 = 5000 square points, so 25 percent along one axis or around the
    // centre shows 1250. A bar that changes on both axes shrinks on each: at 50 it is 50 x 25,
    // also 1250, and starts at (25, 12.5) when centred.
    const Shown cases[] = {
        {"radial 0 shows nothing", T::Radial, {0.5f, 0.5f}, {1, 1}, 0, 0, {}},
        {"radial 25 is the top-right quarter",
         T::Radial,
         {0.5f, 0.5f},
         {1, 1},
         25,
         1250,
         {50, 25, 50, 25}},
        {"radial 50 is the right half", T::Radial, {0.5f, 0.5f}, {1, 1}, 50, 2500, {50, 0, 50, 50}},
        {"radial 100 is all", T::Radial, {0.5f, 0.5f}, {1, 1}, 100, 5000, {0, 0, 100, 50}},
        {"bar 0 shows nothing", T::Bar, {1, 0.5f}, {1, 0}, 0, 0, {}},
        {"bar anchored right, 25", T::Bar, {1, 0.5f}, {1, 0}, 25, 1250, {75, 0, 25, 50}},
        {"bar anchored right, 100", T::Bar, {1, 0.5f}, {1, 0}, 100, 5000, {0, 0, 100, 50}},
        {"bar growing up, 25", T::Bar, {0, 0}, {0, 1}, 25, 1250, {0, 0, 100, 12.5f}},
        {"bar from the centre both ways, 50",
         T::Bar,
         {0.5f, 0.5f},
         {1, 1},
         50,
         1250,
         {25, 12.5f, 50, 25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = makeTimer();
        p->setType(c.type);
        p->setMidpoint(c.midpoint);
        p->setBarChangeRate(c.rate);
        p->setPercentage(c.percent);
        const Coverage got = drawn(*p);
        // Bounds alone cannot tell a full box from a wedge inside it, so the area is compared as
        // well.
        EXPECT_NEAR(got.area, c.area, 0.01f);
        if (c.area > 0) {
            EXPECT_NEAR(got.bounds.origin.x, c.bounds.origin.x, 1e-3f);
            EXPECT_NEAR(got.bounds.origin.y, c.bounds.origin.y, 1e-3f);
            EXPECT_NEAR(got.bounds.size.width, c.bounds.size.width, 1e-3f);
            EXPECT_NEAR(got.bounds.size.height, c.bounds.size.height, 1e-3f);
            // The picture is cut, not squeezed: texture coordinates follow the positions
            // (v runs downwards in the texture).
            EXPECT_NEAR(got.uvBounds.origin.x, c.bounds.origin.x / 100, 1e-4f);
            EXPECT_NEAR(got.uvBounds.size.width, c.bounds.size.width / 100, 1e-4f);
            // For the bar growing up at 25 the upper edge is at 12.5, so v starts at 1 - 12.5 / 50
            // = 0.75, the lowest quarter of the texture.
            EXPECT_NEAR(got.uvBounds.origin.y, 1 - c.bounds.getMaxY() / 50, 1e-4f);
        } else {
            // Nothing shown means no vertices at all, not triangles without area.
            EXPECT_EQ(got.vertices, 0u);
        }
    }
}

TEST_F(ProgressTimerTest, a_rotated_frame_is_cut_in_the_textures_own_orientation) {
    // A 100 x 50 picture stored a quarter turn clockwise: 50 wide and 100 tall in its texture.
    auto frame = SpriteFrame::create("bar_rotated.png", whiteTexture("bar_rotated#tex", 50, 100),
                                     Rect(0, 0, 100, 50), true);
    auto p = ProgressTimer::create(Sprite::createWithSpriteFrame(frame.get()));
    p->setAnchorPoint({0, 0});
    p->setType(ProgressTimer::Type::Bar);
    p->setMidpoint({1, 0.5f});
    p->setBarChangeRate({1, 0});
    p->setPercentage(25);
    const Coverage got = drawn(*p);
    // A quarter of 100 kept at the right edge spans x 75 to 100. In the turned texture that is the
    // last quarter of its height, across its full width.
    EXPECT_EQ(got.bounds, Rect(75, 0, 25, 50));
    // The picture's x runs down the texture.
    EXPECT_EQ(got.uvBounds, Rect(0, 0.75f, 1, 0.25f));
}

TEST_F(ProgressTimerTest, percentage_is_clamped_and_the_sprite_sets_the_size) {
    auto p = makeTimer();
    EXPECT_EQ(p->getContentSize(), Size(100, 50));
    // Values outside 0 to 100 stop at the nearer end: 140 is held at 100 and -3 at 0.
    p->setPercentage(140);
    EXPECT_EQ(p->getPercentage(), 100);
    p->setPercentage(-3);
    EXPECT_EQ(p->getPercentage(), 0);
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

TEST_F(ProgressTimerTest, progress_actions_end_exactly_on_their_target) {
    auto p = makeTimer();
    scene->addChild(p);
    p->setPercentage(10);
    p->runAction(ProgressTo::create(1.0f, 100));
    step(30);
    // Half a second into the action the value is halfway from 10 to 100, which is 10 + 45 = 55.
    EXPECT_NEAR(p->getPercentage(), 55, 0.01f);
    step(30);
    // Compared without a tolerance: the last step must set the target itself and not a sum of
    // rounded parts.
    EXPECT_EQ(p->getPercentage(), 100);
    EXPECT_EQ(p->getNumberOfRunningActions(), 0u);

    auto fromTo = ProgressFromTo::create(0.7f, 20, 80);
    p->runAction(fromTo);
    step(1);
    // The action starts from its own 20 although the timer stood at 100. One step of 1/60 s out of
    // 0.7 s adds 60 / 42, about 1.43.
    EXPECT_NEAR(p->getPercentage(), 20 + 60 * (1.0f / 60) / 0.7f, 0.01f);
    // The 0.7 s take 42 steps, so these 60 run past the end, and the value must not overshoot 80.
    step(60);
    EXPECT_EQ(p->getPercentage(), 80);

    // The reverse swaps the two ends, so it begins at 80, where the timer now is, and stops at 20.
    p->runAction(fromTo->reverse());
    step(61);
    EXPECT_EQ(p->getPercentage(), 20);

    // On anything but a progress timer the action runs and changes nothing.
    auto plain = addNode();
    plain->runAction(ProgressTo::create(0.1f, 50));
    step(10);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

} // namespace
} // namespace vf::test
