/*
 * Drives the focus with simulated key, pointer and wheel events, then checks which button holds
 * it, what was clicked and which keys still reached the listeners. Keys go through events() to the
 * one shared FocusNavigator, and the fixture turns the focused button back into a name, so a test
 * reads as a walk over names. A larger y is higher on the screen and so earlier in screen order.
 * After a change of front screen, noteFront() lets the focus follow before the next key.
 */
#include "engine/ui/FocusNavigator.h"

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TableView.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <map>
#include <string>
#include <vector>

namespace vf::test {
namespace {

class FocusNavigatorTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        addTestFrame("focus_btn.png", 100, 40);
        keys = KeyListener::create();
        keys->onKeyPressed = [this](KeyCode k) { heard.push_back("down " + std::to_string(int(k))); };
        keys->onKeyReleased = [this](KeyCode k) { heard.push_back("up " + std::to_string(int(k))); };
        // Tied to the scene, so heard also shows whether a key got through to what lies behind an
        // overlay.
        events().addKeyListener(keys, scene.get());
    }
  public:
    // A row's button, 25 points up its cell.
    void addRow(const std::string& name, Node* cell) { add(name, {60, 25}, cell); }

  protected:
    // The returned pointer owns nothing: the button lives on through its parent, which is the
    // scene when none is given.
    Button* add(const std::string& name, Vec2 at, Node* parent = nullptr) {
        auto b = Button::create("focus_btn.png");
        b->setPosition(at);
        b->setOnClick([this, name](Button*) { clicked.push_back(name); });
        (parent ? parent : scene.get())->addChild(b);
        // Entries are never erased. A later button at the address of a freed one overwrites the
        // old name, which matters for list rows, whose buttons are rebuilt.
        names[b.get()] = name;
        return b.get();
    }
    static FocusNavigator& focus() { return FocusNavigator::instance(); }
    // Sends both halves of a key press, so one press the focus does not use adds two entries to
    // heard.
    static void press(KeyCode k) {
        events().keyPressed(k);
        events().keyReleased(k);
    }
    // Gives "none" both when nothing is focused and when the focused button was not made by add().
    std::string focusedName() const {
        auto it = names.find(focus().focused());
        return it == names.end() ? "none" : it->second;
    }
    // A modal screen over the scene, with `rules` besides.
    Ref<Node> addOverlay(ScreenRules rules = {}) {
        auto overlay = Node::create();
        overlay->setScreenRules(std::move(rules));
        // Order 10 puts the overlay above the buttons, which are added without an order of their
        // own.
        scene->addChild(overlay, 10);
        return overlay;
    }

    Ref<KeyListener> keys;
    std::vector<std::string> heard, clicked;
    std::map<const Button*, std::string> names;
};

TEST_F(FocusNavigatorTest, walks_the_usable_buttons_in_screen_order_and_enter_presses) {
    // Added out of screen order, so the walk can only come from the positions. The disabled and
    // hidden buttons lie lowest, where a walk that failed to skip them would stop on the way down.
    add("lower", {200, 500});
    add("right", {300, 805}); // the same row as "left": a few points off is still one row
    add("left", {100, 800});
    add("off", {200, 300})->setEnabled(false);
    add("hidden", {200, 200})->setVisible(false);
    press(KeyCode::Down);
    EXPECT_EQ(focusedName(), "left") << "the first key only shows the focus";
    EXPECT_TRUE(focus().isShowing());
    std::vector<std::string> walked;
    // From "left": Right goes to "right", the d-pad down to "lower". Down has nothing below and
    // wraps to "left", Up wraps back to "lower", and Tab goes on from the last to the first.
    for (KeyCode k : {KeyCode::Right, KeyCode::GamepadDown, KeyCode::Down, KeyCode::Up, KeyCode::Tab}) {
        press(k);
        walked.push_back(focusedName());
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"right", "lower", "left", "lower", "left"}));
    EXPECT_TRUE(clicked.empty());
    press(KeyCode::Enter);
    press(KeyCode::GamepadA);
    EXPECT_EQ(clicked, (std::vector<std::string>{"left", "left"}));
    EXPECT_TRUE(heard.empty()) << "keys the focus used reach no listener";
}

TEST_F(FocusNavigatorTest, the_highlight_shows_after_a_key_and_goes_with_the_pointer) {
    add("one", {200, 800});
    add("two", {200, 500});
    // One quad for each button's image; whatever is drawn beyond these two is the highlight.
    EXPECT_EQ(render().quadCount(), 2u);
    press(KeyCode::Down);
    EXPECT_GT(render().quadCount(), 2u) << "the ring is drawn over the frame";
    events().pointerMoved({10, 10});
    EXPECT_FALSE(focus().isShowing());
    EXPECT_EQ(render().quadCount(), 2u);
    // Space belongs to the screen while no highlight shows; Enter brings it back in place.
    press(KeyCode::Space);
    // The two entries are Space going down and coming up.
    EXPECT_EQ(heard.size(), 2u);
    press(KeyCode::Enter);
    EXPECT_EQ(focusedName(), "one");
    EXPECT_TRUE(clicked.empty());
    press(KeyCode::Space);
    EXPECT_EQ(clicked, std::vector<std::string>{"one"});
    // A finger down also takes the highlight away.
    down({700, 1000});
    up({700, 1000});
    EXPECT_FALSE(focus().isShowing());
}

TEST_F(FocusNavigatorTest, stays_inside_the_front_screen_and_passes_keys_on_without_buttons) {
    // Behind the overlay, which has no button yet, so any focus found in the first half would have
    // come from the wrong screen.
    add("under", {200, 800});
    Ref<Node> overlay = addOverlay();
    auto overlayKeys = KeyListener::create();
    std::vector<std::string> overlayHeard;
    overlayKeys->onKeyPressed = [&](KeyCode) { overlayHeard.push_back("down"); };
    events().addKeyListener(overlayKeys, overlay.get());
    press(KeyCode::Down);
    press(KeyCode::Space);
    EXPECT_EQ(focusedName(), "none");
    // This listener counts only keys going down, so two presses make two entries, not four.
    EXPECT_EQ(overlayHeard.size(), 2u) << "nothing to focus: the front screen has the keys";
    EXPECT_TRUE(heard.empty()) << "and nothing behind it";
    add("over", {200, 500}, overlay.get());
    press(KeyCode::Down);
    // The first press shows the focus and this one tries to move it. With a single button in the
    // front screen it comes round to the same one and does not reach "under".
    press(KeyCode::Down);
    EXPECT_EQ(focusedName(), "over");
    overlay->setVisible(false); // a hidden screen is not in front
    press(KeyCode::Down);
    EXPECT_EQ(focusedName(), "under");
}

TEST_F(FocusNavigatorTest, starts_on_the_front_screen_s_start_button_each_time_it_comes_to_the_front) {
    add("under", {200, 900});
    Button* end = nullptr;
    Button* resume = nullptr;
    ScreenRules rules;
    // Captured by reference because of the order of building: the rules go into the overlay, and
    // the overlay must exist before the button can be added to it. The pointer is read when the
    // start is asked for, by then filled in.
    rules.focusStart = [&] { return static_cast<Node*>(resume); };
    Ref<Node> overlay = addOverlay(rules);
    // The highest button of the overlay, so landing on "resume" cannot be mistaken for plain
    // screen order.
    end = add("end", {200, 700}, overlay.get());
    resume = add("resume", {200, 500}, overlay.get());
    add("shop", {200, 300}, overlay.get());
    Stage::instance().screens().noteFront();
    press(KeyCode::Down);
    EXPECT_EQ(focusedName(), "resume") << "the first press shows the start, not the top one";
    press(KeyCode::Up);
    EXPECT_EQ(focus().focused(), end);
    // The focus is on "end" at this point, so finding "resume" later shows that the start is
    // applied anew. The call between hiding and showing lets the screen be seen leaving the front.
    overlay->setVisible(false);
    Stage::instance().screens().noteFront();
    overlay->setVisible(true); // back again, as a pause after a lost focus
    Stage::instance().screens().noteFront();
    EXPECT_EQ(focusedName(), "resume") << "shown on the start again, before any key";
    press(KeyCode::Enter);
    EXPECT_EQ(clicked, std::vector<std::string>{"resume"});
}

// The home screen's shape: a wide button over two columns of small ones.
TEST_F(FocusNavigatorTest, an_arrow_goes_to_the_nearest_button_that_way_and_tab_in_screen_order) {
    add("start", {200, 700});
    add("hangar", {100, 560});
    add("shop", {300, 560});
    add("rank", {100, 420});
    add("settings", {300, 420});
    add("lucky", {320, 760}); // up and off to the side of start
    press(KeyCode::Down);
    ASSERT_EQ(focusedName(), "lucky") << "the first in screen order";
    struct Step {
        KeyCode key;
        const char* to;
    };
    // Each step starts where the one before ended, so the order matters. From lucky (320, 760),
    // shop is 200 down and 20 aside, while start is 60 down but 120 aside. From start (200, 700),
    // hangar and shop are both 140 down and 100 aside, a tie.
    const Step steps[] = {
        {KeyCode::Down, "shop"},          // straight below wins over start, nearer but aside
        {KeyCode::Down, "settings"},      //
        {KeyCode::Left, "rank"},          //
        {KeyCode::Up, "hangar"},          //
        {KeyCode::GamepadUp, "start"},    // the d-pad alike
        {KeyCode::GamepadRight, "lucky"}, //
        {KeyCode::Left, "start"},         //
        {KeyCode::Down, "hangar"},        // equal ways down: the first in screen order
        {KeyCode::Tab, "shop"},           // Tab keeps screen order
        {KeyCode::Tab, "rank"},           //
        {KeyCode::Down, "settings"},      // nothing below: on in screen order...
        {KeyCode::Down, "lucky"},         // ...and round from the last to the first
        {KeyCode::Up, "settings"},        // nothing above: back, round to the last
    };
    for (const Step& step : steps) {
        press(step.key);
        EXPECT_EQ(focusedName(), step.to) << "after key " << int(step.key);
    }
}

TEST_F(FocusNavigatorTest, a_screen_gets_its_button_back_when_a_panel_over_it_closes) {
    add("start", {200, 700});
    add("rank", {100, 420});
    add("settings", {300, 420});
    Stage::instance().screens().noteFront();
    // The first press shows "start". The second goes to "rank", which ties with "settings" and
    // comes first in screen order. The third finds nothing below and goes on to "settings".
    press(KeyCode::Down);
    press(KeyCode::Down);
    press(KeyCode::Down);
    ASSERT_EQ(focusedName(), "settings");
    Ref<Node> panel = addOverlay();
    add("close", {350, 900}, panel.get());
    Stage::instance().screens().noteFront();
    press(KeyCode::Down);
    EXPECT_EQ(focusedName(), "close") << "the panel starts on its own";
    panel->removeFromParent();
    Stage::instance().screens().noteFront();
    EXPECT_EQ(focusedName(), "settings") << "back where it was, before any key";
    // The highlight is showing again, so Enter clicks at once instead of only bringing it back.
    press(KeyCode::Enter);
    EXPECT_EQ(clicked, std::vector<std::string>{"settings"});

    // A panel that goes while the one under it is hidden: that one starts over when shown.
    ScreenRules pause;
    Button* resume = nullptr;
    pause.focusStart = [&] { return static_cast<Node*>(resume); };
    Ref<Node> paused = addOverlay(pause);
    add("end", {200, 700}, paused.get());
    resume = add("resume", {200, 500}, paused.get());
    add("shop", {200, 300}, paused.get());
    Stage::instance().screens().noteFront();
    press(KeyCode::Down); // from its start, the highlight still showing
    ASSERT_EQ(focusedName(), "shop");
    Ref<Node> shop = addOverlay();
    add("back", {200, 100}, shop.get());
    Stage::instance().screens().noteFront();
    shop->removeFromParent();
    Stage::instance().screens().noteFront();
    EXPECT_EQ(focusedName(), "shop") << "back from the shop on the shop button";
    // Here the screen itself leaves the front, unlike above, where only a panel over it closed.
    // The focus was on "shop", and that place is not kept.
    paused->setVisible(false);
    Stage::instance().screens().noteFront();
    paused->setVisible(true);
    Stage::instance().screens().noteFront();
    EXPECT_EQ(focusedName(), "resume") << "paused again: on its start";
}

TEST_F(FocusNavigatorTest, walks_only_the_scope_the_front_screen_gives_and_presses_its_way) {
    // A child of the scene, not of the guide, so only the scope can make it reachable while the
    // guide is in front.
    Button* target = add("target", {200, 800});
    add("other", {200, 600});
    std::vector<Node*> pressedByScreen;
    ScreenRules rules;
    rules.focusScope = [&] { return std::vector<Node*>{target}; };
    rules.onFocusPress = [&](Node* b) {
        pressedByScreen.push_back(b);
        // True means the screen has dealt with the press, so the button's own click does not run.
        return true;
    };
    Ref<Node> guide = addOverlay(rules);
    press(KeyCode::Down);
    EXPECT_EQ(focusedName(), "target") << "a button outside the screen, in its scope";
    press(KeyCode::Down);
    press(KeyCode::Tab);
    EXPECT_EQ(focusedName(), "target") << "and nothing else";
    press(KeyCode::Enter);
    EXPECT_EQ(pressedByScreen, std::vector<Node*>{target});
    EXPECT_TRUE(clicked.empty()) << "the screen pressed it its own way";

    ScreenRules none;
    none.focusScope = [] { return std::vector<Node*>{}; };
    // Replaces all the rules of the same screen while "target" still has the focus. An empty scope
    // drops that focus, and does not fall back to the screen's own buttons.
    guide->setScreenRules(none);
    press(KeyCode::Down);
    EXPECT_EQ(focusedName(), "none") << "an empty scope: no button at all";
}

// Five rows of 50 with a button each, built only while in view, as the hangar's list is.
class Rows : public TableViewDataSource {
  public:
    explicit Rows(FocusNavigatorTest* test) : test_(test) {}
    // Five rows of 50 make 250 points in a view 120 high, so the later rows are out of view until
    // the list scrolls.
    size_t numberOfCellsInTableView(TableView*) override { return 5; }
    Size tableCellSizeForIndex(TableView*, size_t) override { return {120, 50}; }
    Ref<TableViewCell> tableCellAtIndex(TableView* table, size_t idx) override {
        // A recycled cell still holds the button of the row it showed before. It is emptied first,
        // or the cell would carry two buttons.
        Ref<TableViewCell> cell = table->dequeueCell();
        if (cell)
            cell->removeAllChildren();
        else
            cell = TableViewCell::create();
        test_->addRow("row" + std::to_string(idx), cell.get());
        return cell;
    }

  private:
    // Not owned: the fixture outlives this object, which is local to the test body.
    FocusNavigatorTest* test_;
};

TEST_F(FocusNavigatorTest, a_list_scrolls_to_the_focused_row_and_on_before_it_is_left) {
    Rows rows(this);
    auto view = TableView::create(&rows, {120, 120});
    view->setVerticalFillOrder(TableView::FillOrder::TopDown);
    view->setPosition(300, 400);
    scene->addChild(view);
    view->reloadData();
    // Lower than the whole list, so a walk by position alone could jump here before the rows out
    // of view had their turn.
    add("below", {360, 200});
    press(KeyCode::Down);
    ASSERT_EQ(focusedName(), "row0");
    for (int i = 1; i < 5; ++i) {
        press(KeyCode::Down);
        ASSERT_EQ(focusedName(), "row" + std::to_string(i));
        Button* b = focus().focused();
        // The point is the middle of the 100 by 40 button, taken to world space. Being focused is
        // not enough: the row must also be where a touch would reach it.
        EXPECT_TRUE(b->acceptsTouchAt(b->convertToWorldSpace({50, 20}))) << "scrolled into view";
    }
    press(KeyCode::Down);
    EXPECT_EQ(focusedName(), "below");
    // The wheel scrolls the list under the pointer, within its ends.
    const float bottom = view->getContentOffset().y;
    events().wheel({360, 460}, 1);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, bottom - ScrollView::kWheelLine);
    // Far more lines than the list has, so the offset stops at its lower limit.
    events().wheel({360, 460}, 100);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, view->minContainerOffset().y);
    // Turned the other way on purpose: the list is already at its limit, where one more turn the
    // same way would change nothing even if it were heard.
    events().wheel({100, 100}, -1);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, view->minContainerOffset().y) << "pointer outside";
}

TEST_F(FocusNavigatorTest, held_input_is_let_go_on_request) {
    // There are no buttons in this test, so the focus uses no key and the listener hears them.
    events().keyPressed(KeyCode::Right);
    events().keyPressed(KeyCode::GamepadUp);
    events().axisMoved(GamepadAxis::LeftY, 7);
    EXPECT_FLOAT_EQ(events().axis(GamepadAxis::LeftY), 1) << "clamped";
    // With true, the gamepad's buttons and axes are let go while keyboard keys stay held; the call
    // without an argument below releases the keyboard too.
    events().releaseHeldInput(true);
    EXPECT_TRUE(events().isKeyDown(KeyCode::Right));
    EXPECT_FALSE(events().isKeyDown(KeyCode::GamepadUp));
    EXPECT_EQ(events().axis(GamepadAxis::LeftY), 0);
    events().releaseHeldInput();
    EXPECT_FALSE(events().anyKeyDown());
    EXPECT_EQ(heard.back(), "up " + std::to_string(int(KeyCode::Right))) << "the listeners hear it";
}

} // namespace
} // namespace vf::test
