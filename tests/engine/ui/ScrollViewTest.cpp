/*
 * Drives a ScrollView with injected touches, wheel notches and stepped frames, and checks where
 * its content ends up, which touches reach the nodes inside and behind it, and how it is clipped
 * when drawn. Touches go through the stage's event dispatcher, so the order in which listeners
 * claim them is tested along with the view. The shared window covers x 50 to 150 and y 100 to 300
 * in world points, with y pointing up, and the expected numbers follow from that. Offsets run from
 * -300, the top of the content, to 0, the bottom.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace vf::test {
namespace {

class ScrollViewTest : public UiTest {
  protected:
    // A 100 x 200 window at (50, 100) onto content 100 x 500.
    void SetUp() override {
        // The base set-up has to come first: the view is added to the `scene` it provides.
        UiTest::SetUp();
        view = ScrollView::create({100, 200});
        view->setContentSize({100, 500});
        view->setPosition(50, 100);
        scene->addChild(view);
    }
    Ref<ScrollView> view;
};

TEST_F(ScrollViewTest, offset_is_the_content_corner_relative_to_the_view_corner) {
    EXPECT_EQ(view->getViewSize(), Size(100, 200));
    EXPECT_EQ(view->getContentSize(), Size(100, 500));
    // The cast picks Node's getContentSize, which reports the window. ScrollView's own function of
    // that name hides it and reports what scrolls, so the static type of the pointer decides the
    // answer.
    EXPECT_EQ(static_cast<Node*>(view.get())->getContentSize(), Size(100, 200));
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -300));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));

    view->setContentOffset({0, 0}); // bottoms aligned
    EXPECT_EQ(view->getContainer()->convertToWorldSpace({0, 0}), Vec2(50, 100));
    // 200 - 500 = -300 lowers the content until its top edge, at 500 in its own units, meets the
    // top of the window at 100 + 200 = 300.
    view->setContentOffset({0, 200 - 500}); // tops aligned
    EXPECT_EQ(view->getContainer()->convertToWorldSpace({0, 500}), Vec2(50, 300));

    // Content shorter than the view sits at the top.
    view->setContentSize({100, 50});
    // 200 - 50 = 150 at both ends, so the range shrinks to a single offset.
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, 150));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 150));
}

struct DragCase {
    const char* what;
    float startOffset;
    // Needs at least two points: the first goes down, the last goes up, and those between are
    // moves.
    std::vector<Vec2> path; // down, moves, up (world points)
    Vec2 whileHeld;         // offset before the release
    float settled;          // offset once the spring-back is over
};

TEST_F(ScrollViewTest, dragging_moves_the_content_with_the_finger) {
    // Each path lets go where its last move ended, so the release adds no travel. Once past the
    // tap threshold the whole distance counts: 150 to 200 gives -300 + 50 = -250. Beyond an end it
    // counts half, so 100 down from -300 holds at -350.
    const DragCase cases[] = {
        {"under the threshold is a tap",
         -300,
         {{100, 150}, {100, 158}, {100, 158}},
         {0, -300},
         -300},
        {"drag up by 50", -300, {{100, 150}, {100, 170}, {100, 200}, {100, 200}}, {0, -250}, -250},
        {"sideways travel is ignored",
         -300,
         {{100, 150}, {140, 150}, {140, 200}, {140, 200}},
         {0, -250},
         -250},
        {"past the top end at half speed, then back",
         -300,
         {{100, 250}, {100, 150}, {100, 150}},
         {0, -350},
         -300},
        {"past the bottom end, then back", 0, {{100, 150}, {100, 250}, {100, 250}}, {0, 50}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one view, so each sets its own starting offset.
        view->setContentOffset({0, c.startOffset});
        down(c.path.front());
        for (size_t i = 1; i + 1 < c.path.size(); ++i)
            move(c.path[i]);
        EXPECT_EQ(view->getContentOffset(), c.whileHeld);
        up(c.path.back());
        // Waits out the spring-back at 60 frames a second. The two extra frames cover the fraction
        // that int() cuts off.
        step(int(ScrollView::kBounceDuration * 60) + 2);
        EXPECT_EQ(view->getContentOffset(), Vec2(0, c.settled));
        EXPECT_FALSE(view->isDragging());
    }
}

TEST_F(ScrollViewTest, a_scaled_view_moves_its_content_by_the_finger_in_its_own_units) {
    view->setScale(0.5f); // the window now covers (50, 100)-(100, 200) on screen
    view->setContentOffset({0, -300});
    // The finger travels 25 on screen, which at scale 0.5 is 50 of the view's units: -300 + 50 =
    // -250.
    down({75, 120});
    move({75, 145});
    up({75, 145});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -250));
}

TEST_F(ScrollViewTest, claims_only_touches_inside_the_view_and_swallows_them) {
    // The catcher's count goes up only when the view lets a touch through, so it shows who claimed
    // each tap.
    int* behind = addCatcherBehind();
    tapAt({100, 150});
    EXPECT_EQ(*behind, 0);
    tapAt({100, 350}); // above the window
    EXPECT_EQ(*behind, 1);
    view->setTouchEnabled(false);
    tapAt({100, 150});
    EXPECT_EQ(*behind, 2);
}

TEST_F(ScrollViewTest, buttons_inside_get_taps_but_not_scrolls) {
    addTestFrame("scroll_btn.png", 60, 40);
    auto button = Button::create("scroll_btn.png");
    int clicks = 0;
    button->setOnClick([&](Button*) { ++clicks; });
    button->setPosition(50, 400); // in the container
    view->getContainer()->addChild(button);
    view->setContentOffset({0, -300}); // the button is now at (100, 200) on screen

    tapAt({100, 200});
    EXPECT_EQ(clicks, 1);

    down({100, 200});
    move({100, 204}); // a wobble is still a tap
    EXPECT_TRUE(button->isHighlighted());
    up({100, 204});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -300));

    down({100, 200});
    move({100, 230});
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -270));
    up({100, 230});
    EXPECT_EQ(clicks, 2);

    // A release far away without moves in between is a scroll too, not a click.
    view->setContentOffset({0, -300});
    // Both points lie in the button's span of 180 to 220, so leaving the button cannot be what
    // rules out the click. The 30 units of travel do.
    down({100, 185});
    up({100, 215});
    EXPECT_EQ(clicks, 2);

    // Where the button lies outside the window it is not there to touch.
    view->setContentOffset({0, -390}); // button centre at (100, 110), lower edge at 90
    int* behind = addCatcherBehind();
    // At 95 the tap is on the button, which reaches down to 90, but below the window's edge at
    // 100, so it goes to the catcher. At 105 it is inside both.
    tapAt({100, 95});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(*behind, 1);
    tapAt({100, 105});
    EXPECT_EQ(clicks, 3);
}

TEST_F(ScrollViewTest, offset_over_a_duration_ends_exactly_and_a_finger_stops_it) {
    view->setContentOffset({0, 0});
    view->setContentOffsetInDuration({0, -300}, 1.0f);
    // Thirty steps are half a second, and the movement is even, so the offset is halfway.
    step(30);
    EXPECT_NEAR(view->getContentOffset().y, -150, 0.01f);
    step(30);
    // Compared exactly: the last step has to land on the target itself, not on a sum of small
    // moves.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -300));
    EXPECT_FALSE(view->isScrollAnimating());

    view->setContentOffsetInDuration({0, 0}, 1.0f);
    step(30);
    down({100, 150});
    // Read after the finger is down. The next thirty steps would carry it further if the animation
    // were still running.
    const Vec2 caught = view->getContentOffset();
    step(30);
    EXPECT_EQ(view->getContentOffset(), caught);
    up({100, 150});
}

TEST_F(ScrollViewTest, clips_its_children_to_the_window) {
    view->getContainer()->addChild(LayerColor::create({255, 0, 0, 255}, 100, 500));
    view->setScale(0.5f);
    const DrawList list = render();
    const auto& cmds = list.commands();
    // The checks below index up to 4, so a wrong count has to end the test here.
    ASSERT_EQ(cmds.size(), 5u);
    EXPECT_EQ(cmds[0].kind, DrawCommand::Kind::ClipBegin);
    EXPECT_FALSE(cmds[0].inverted);
    EXPECT_EQ(coverage(list.vertices(), cmds[1].first, cmds[1].count).bounds,
              Rect(50, 100, 50, 100));
    EXPECT_EQ(cmds[2].kind, DrawCommand::Kind::ClipContent);
    EXPECT_EQ(cmds[4].kind, DrawCommand::Kind::ClipEnd);
}

// The wheel moves the list under the pointer a line a notch, within both ends; over anything
// else, a list that scrolls sideways, or one switched off, it moves nothing.
TEST_F(ScrollViewTest, the_wheel_scrolls_the_list_under_the_pointer_within_its_ends) {
    // `outside` is 10 left of the window's edge at 50, and `above` is one unit over its top at
    // 300.
    const Vec2 inside{100, 200}, outside{40, 200}, above{100, 301};
    view->setContentOffset({0, -300});
    events().wheel(inside, -1);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -300 + ScrollView::kWheelLine)) << "towards the end";
    events().wheel(inside, 1);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -300));
    // Unlike a drag, the wheel stops dead at an end, with no overshoot to spring back from.
    events().wheel(inside, 1);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -300)) << "held at the top end";
    events().wheel(inside, -100);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0)) << "held at the bottom end";
    events().wheel({50, 100}, 1);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -ScrollView::kWheelLine)) << "the view's corner is inside";
    for (Vec2 at : {outside, above}) {
        events().wheel(at, 1);
        EXPECT_EQ(view->getContentOffset(), Vec2(0, -ScrollView::kWheelLine)) << at.x << " " << at.y;
    }
    view->setTouchEnabled(false);
    events().wheel(inside, 1);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -ScrollView::kWheelLine)) << "switched off";
    // Touch is switched on again first, so that the direction is the only reason left for the
    // wheel to do nothing.
    view->setTouchEnabled(true);
    view->setDirection(ScrollView::Direction::Horizontal);
    events().wheel(inside, 1);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -ScrollView::kWheelLine)) << "sideways";
}

} // namespace
} // namespace vf::test
