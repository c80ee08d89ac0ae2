/*
 * Drives a button with simulated touches and checks its clicks, highlight, geometry and drawn
 * colours. The fixture supplies a 100 by 40 frame and a click counter, and the touch helpers feed
 * the scene the way fingers would. A catcher placed behind the button shows whether a touch was
 * taken or passed on. The last test lets a click handler remove the button while it is being
 * called.
 */
#include "engine/ui/Button.h"

#include "engine/core/Sprite.h"
#include "engine/services/Log.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <functional>

namespace vf::test {
namespace {

class ButtonTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        addTestFrame("test_btn.png", 100, 40);
    }
    // A button centred at (200, 300), counting its clicks.
    Ref<Button> addButton(Node* parent = nullptr) {
        auto b = Button::create("test_btn.png");
        b->setPosition(200, 300);
        // The handler refers to the fixture, so its counter is shared by all buttons made here and
        // is zeroed between cases.
        b->setOnClick([this](Button*) { ++clicks; });
        (parent ? parent : scene.get())->addChild(b);
        return b;
    }
    int clicks = 0;
};

TEST_F(ButtonTest, takes_the_frame_size_and_is_centred_on_its_position) {
    auto b = addButton();
    EXPECT_EQ(b->getContentSize(), Size(100, 40));
    EXPECT_EQ(b->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Centred at (200, 300), the box starts half a size lower on each axis: 200 - 50 = 150 and 300
    // - 20 = 280.
    EXPECT_EQ(b->getBoundingBox(), Rect(150, 280, 100, 40));
    b->setPreferredSize({160, 60});
    EXPECT_EQ(b->getBackground()->getContentSize(), Size(160, 60));
    // The larger size grows around the same centre: 200 - 80 = 120 and 300 - 30 = 270.
    EXPECT_EQ(b->getBoundingBox(), Rect(120, 270, 160, 60));
    LogCapture log;
    EXPECT_EQ(Button::create("not_a_frame.png"), nullptr);
}

struct PathCase {
    const char* what;
    std::vector<Vec2> path; // down at the first point, moves, up at the last
    bool fires;
    // Holds one entry for each point between the first and the last, so a path of four points
    // needs two.
    std::vector<bool> highlightedAfterMoves;
};

TEST_F(ButtonTest, fires_only_for_a_touch_that_began_on_it_and_ends_inside_it) {
    // The button spans x 150 to 250 and y 280 to 320, so the first two points are inside and x =
    // 400 is well outside.
    const Vec2 in{200, 300}, in2{240, 310}, out{400, 300};
    const PathCase cases[] = {
        {"tap", {in, in}, true, {}},
        {"release elsewhere inside", {in, in2}, true, {}},
        {"leaves and is released outside", {in, out, out}, false, {false}},
        {"leaves and comes back", {in, out, in2, in2}, true, {false, true}},
        {"began outside, released inside", {out, in, in}, false, {false}},
    };
    auto b = addButton();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        down(c.path.front());
        // Only the points in between are moves, so a two-point path skips the loop and goes
        // straight from down to up.
        for (size_t i = 1; i + 1 < c.path.size(); ++i) {
            move(c.path[i]);
            EXPECT_EQ(b->isHighlighted(), c.highlightedAfterMoves[i - 1]);
        }
        up(c.path.back());
        EXPECT_EQ(clicks, c.fires ? 1 : 0);
        // The highlight must end with the touch, whether or not it clicked.
        EXPECT_FALSE(b->isHighlighted());
    }
}

TEST_F(ButtonTest, ignores_touches_while_unreachable_and_lets_them_through) {
    struct Case {
        const char* what;
        // Receives the button and its parent and puts them in the state under test before the tap.
        std::function<void(Button*, Node*)> make;
        bool fires;
    };
    const Case cases[] = {
        {"reachable (swallows)", [](Button*, Node*) {}, true},
        {"hidden", [](Button* b, Node*) { b->setVisible(false); }, false},
        {"ancestor hidden", [](Button*, Node* p) { p->setVisible(false); }, false},
        {"disabled", [](Button* b, Node*) { b->setEnabled(false); }, false},
        {"paused", [](Button* b, Node*) { b->pause(); }, false},
        {"ancestor paused", [](Button*, Node* p) { p->pause(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int* behind = addCatcherBehind();
        *behind = 0;
        auto parent = addNode();
        auto b = addButton(parent.get());
        clicks = 0;
        c.make(b.get(), parent.get());
        tapAt({200, 300});
        EXPECT_EQ(clicks, c.fires ? 1 : 0);
        // What the button does not take reaches the listener behind it; what it takes does not.
        EXPECT_EQ(*behind, c.fires ? 0 : 1);
        // Otherwise this case's button would stay at the same spot and could take the next case's
        // tap.
        parent->removeFromParent();
    }
}

TEST_F(ButtonTest, listens_again_after_being_cleaned_up_and_added_again) {
    auto b = addButton();
    b->removeFromParent(true);
    scene->addChild(b);
    // Cleanup must not cost the button its touch listening for good: once back in the scene, it
    // clicks with the handler set earlier.
    tapAt({200, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, a_second_finger_is_refused_while_one_is_down) {
    auto b = addButton();
    int* behind = addCatcherBehind();
    down({200, 300}, 1);
    // This point is inside the button too, but finger 1 already holds it, so the touch goes on to
    // the catcher.
    down({210, 300}, 2);
    EXPECT_EQ(*behind, 1);
    up({210, 300}, 2);
    // Lifting the refused finger doesn't click; only finger 1, which began the press, can do that.
    EXPECT_EQ(clicks, 0);
    up({200, 300}, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, highlight_by_code_shows_while_disabled_and_tints_only_the_background) {
    auto b = addButton();
    auto dot = Sprite::createWithSpriteFrame(addTestFrame("test_dot.png", 10, 10));
    b->addChild(dot, -5); // even below zero it stays in front of the background
    b->setEnabled(false);
    b->setHighlighted(true);
    EXPECT_EQ(b->getBackground()->getColor(), Button::kHighlightTint);
    EXPECT_EQ(dot->getColor(), kWhite);

    const DrawList list = render();
    ASSERT_EQ(list.commands().size(), 2u); // background, then the dot (different textures)
    const auto& v = list.vertices();
    // A command's first field is used as the index of its first vertex, which is enough to read
    // the colour it is drawn in.
    const Vertex& background = v[list.commands()[0].first];
    const Vertex& child = v[list.commands()[1].first];
    // The background is darkened to 166 per channel while the dot keeps 255, so the tint doesn't
    // pass down to children.
    EXPECT_EQ(background.color, (Color4{166, 166, 166, 255}));
    EXPECT_EQ(child.color, (Color4{255, 255, 255, 255}));

    b->setHighlighted(false);
    EXPECT_EQ(b->getBackground()->getColor(), kWhite);
}

TEST_F(ButtonTest, a_handler_may_remove_the_button) {
    auto b = Button::create("test_btn.png");
    b->setPosition(200, 300);
    b->setOnClick([](Button* self) { self->removeFromParent(); });
    scene->addChild(b);
    // From here the handler's removeFromParent drops the last reference the test knows of, in the
    // middle of the button's own click, and the touch must still finish properly.
    b.reset(); // the scene holds the only reference
    tapAt({200, 300});
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

} // namespace
} // namespace vf::test
