/*
 * Touches, wheel turns, keys and stick moves are fed to the Stage's one EventDispatcher, and the
 * callbacks they cause are read back as lines of text. build() puts nodes in the scene with one
 * TouchListener each, and their callbacks write to the fixture's shared log; take() hands over
 * that log and empties it, so an expectation covers what came since the take before.
 * FrontScreenTest adds nodes with ScreenRules in front and key listeners that write to the same
 * log. Calls act at once, except in the key release test, where input is queued and needs step()
 * to arrive.
 */
#include "engine/input/EventDispatcher.h"

#include "engine/core/Node.h"
#include "tests/engine/StageTestSupport.h"

#include <string>
#include <vector>

namespace vf::test {
namespace {

// Listeners on nodes stacked front to back, each logging what it receives as "<name> <what> <id>".
class EventDispatcherTest : public StageTest {
  protected:
    struct Placement {
        const char* name;
        // The answer to a new touch while the listener holds no finger; with false each touch is
        // refused.
        bool claims;
        // Matters only together with a claim: {"front", false, true} refuses the touch, and it
        // goes on to the node behind.
        bool swallows;
    };
    // Later placements are added later and so lie in front.
    void build(std::initializer_list<Placement> placements) {
        for (const Placement& s : placements) {
            auto node = addNode();
            auto l = TouchListener::create();
            l->setSwallowTouches(s.swallows);
            // The callbacks run after build() has returned, when s and the list it refers to are
            // gone, so they capture the name by value.
            const std::string name = s.name;
            // The raw pointer is captured, not the Ref: the callback is stored in the listener
            // itself, and a Ref inside it would make the listener keep itself alive.
            l->onTouchBegan = [this, name, claims = s.claims, l = l.get()](const Touch& t) {
                // A listener that already holds a finger refuses a second one.
                const bool take = claims && l->claimedCount() == 0;
                // Refusals are logged too, so a test can tell a listener that was asked and said
                // no from one that was never asked.
                log.push_back(name + (take ? " began " : " refused ") + std::to_string(t.id));
                return take;
            };
            // Cancelled touches leave no line here; a test that expects one sets onTouchCancelled
            // itself.
            l->onTouchMoved = [this, name](const Touch& t) {
                log.push_back(name + " moved " + std::to_string(t.id));
            };
            l->onTouchEnded = [this, name](const Touch& t) {
                log.push_back(name + " ended " + std::to_string(t.id));
            };
            Stage::instance().events().addTouchListener(l, node.get());
            // Kept in the order of the placements: after build({back, front}), listeners[1] is the
            // front one.
            listeners.push_back(l);
        }
    }
    EventDispatcher& events() { return Stage::instance().events(); }
    std::vector<std::string> take() { return std::exchange(log, {}); }

    std::vector<std::string> log;
    std::vector<Ref<TouchListener>> listeners;
};

// The back listener is the same in each case and claims what it is offered, so "back began 0"
// appears exactly when the touch gets past the front one.
TEST_F(EventDispatcherTest, swallowing_claimer_in_front_hides_the_touch_from_those_behind) {
    struct Case {
        const char* what;
        Placement front;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"swallowing claimer", {"front", true, true}, {"front began 0"}},
        {"claimer that does not swallow",
         {"front", true, false},
         {"front began 0", "back began 0"}},
        {"swallowing listener that refuses",
         {"front", false, true},
         {"front refused 0", "back began 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one scene. Nodes left from the case before would answer the touch as
        // well and add their lines.
        scene->removeAllChildren();
        listeners.clear();
        log.clear();
        build({{"back", true, false}, c.front});
        events().touchBegan(0, {1, 1});
        EXPECT_EQ(take(), c.expected);
        // Finger 0 is used again by the next case, so it must be lifted first. The line this logs
        // comes after take() and is dropped by the next log.clear().
        events().touchEnded(0, {1, 1});
    }
}

TEST_F(EventDispatcherTest, second_finger_goes_to_the_others_and_each_finger_only_to_its_claimer) {
    build({{"back", true, false}, {"front", true, true}});
    // Finger 0 is claimed and swallowed in front, so back is not asked. For finger 1 the front's
    // claimedCount() is 1 and it refuses; back holds nothing yet and claims.
    events().touchBegan(0, {1, 1});
    events().touchBegan(1, {2, 2});
    EXPECT_EQ(take(),
              (std::vector<std::string>{"front began 0", "front refused 1", "back began 1"}));
    // From here the finger's id alone decides who hears: moves of 0 go to front and of 1 to back,
    // wherever they are, and the fingers lift in the opposite order to their landing.
    events().touchMoved(0, {3, 3});
    events().touchMoved(1, {4, 4});
    events().touchEnded(1, {4, 4});
    events().touchEnded(0, {3, 3});
    EXPECT_EQ(take(), (std::vector<std::string>{"front moved 0", "back moved 1", "back ended 1",
                                                "front ended 0"}));
    events().touchMoved(0, {5, 5});
    EXPECT_TRUE(take().empty()) << "a lifted finger is forgotten";
}

// A flood of fingers held down at once (a hostile device, a stuck tape) is still each finger
// to its own listener, and each is let go; the dispatcher finds a finger without going through
// all the others, so this many take a moment rather than minutes.
TEST_F(EventDispatcherTest, two_hundred_thousand_fingers_down_at_once_each_reach_their_claimer) {
    // build() is no use here, as its listeners refuse a second finger; this one listener has to
    // claim them all.
    auto node = addNode();
    auto l = TouchListener::create();
    size_t began = 0, moved = 0, ended = 0;
    long idSum = 0;
    // Counts and claims in one expression: the count is at least 1 after the increment, so the
    // answer is true each time.
    l->onTouchBegan = [&](const Touch&) { return ++began > 0; };
    l->onTouchMoved = [&](const Touch& t) { ++moved, idSum += t.id; };
    l->onTouchEnded = [&](const Touch&) { ++ended; };
    events().addTouchListener(l, node.get());
    constexpr int kFingers = 200000;
    for (int id = 0; id < kFingers; ++id) events().touchBegan(id, {1, 1});
    // Moves come in the reverse order of the begins, so a finger has to be found by its id and not
    // by its turn.
    for (int id = kFingers - 1; id >= 0; --id) events().touchMoved(id, {2, 2});
    EXPECT_TRUE(events().isTouchDown(0));
    EXPECT_TRUE(events().isTouchDown(kFingers - 1));
    for (int id = 0; id < kFingers; ++id) events().touchEnded(id, {2, 2});
    EXPECT_EQ(began, size_t(kFingers));
    EXPECT_EQ(moved, size_t(kFingers));
    // The count of moves would also be right if one id came 200000 times; the sum of the ids would
    // not. It is 200000 * 199999 / 2 = 19999900000, so the product is widened to long before it is
    // multiplied, as int would overflow.
    EXPECT_EQ(idSum, long(kFingers) * (kFingers - 1) / 2);
    EXPECT_EQ(ended, size_t(kFingers));
    EXPECT_FALSE(events().isTouchDown(kFingers / 2));
    // The listener's own count of held fingers has to fall with the ends as well, not just the
    // dispatcher's record of them.
    EXPECT_EQ(l->claimedCount(), 0u);
}

// A refusal leaves finger 0 without a claimer, so its move and its end have nobody to go to and
// the log holds the refusal alone.
TEST_F(EventDispatcherTest, unclaimed_touch_gets_no_moved_or_ended) {
    build({{"idle", false, false}});
    events().touchBegan(0, {1, 1});
    events().touchMoved(0, {2, 2});
    events().touchEnded(0, {2, 2});
    EXPECT_EQ(take(), (std::vector<std::string>{"idle refused 0"}));
}

TEST_F(EventDispatcherTest, disabled_listener_is_skipped_and_works_again_when_enabled) {
    build({{"back", true, false}, {"front", true, true}});
    // Disabled, the front listener is not even asked: there is no "front refused 0", and its
    // swallowing does not hold the touch back from the one behind.
    listeners[1]->setEnabled(false);
    events().touchBegan(0, {1, 1});
    events().touchEnded(0, {1, 1});
    EXPECT_EQ(take(), (std::vector<std::string>{"back began 0", "back ended 0"}));
    // Enabling is enough to get the old place back without being added again: front claims and
    // swallows, and back hears nothing.
    listeners[1]->setEnabled(true);
    events().touchBegan(0, {1, 1});
    events().touchEnded(0, {1, 1});
    EXPECT_EQ(take(), (std::vector<std::string>{"front began 0", "front ended 0"}));
    // A disabled listener stays registered, so both are still counted.
    EXPECT_EQ(events().touchListenerCount(), 2u);
}

TEST_F(EventDispatcherTest, key_release_reaches_enabled_key_listeners) {
    auto node = addNode();
    std::vector<KeyCode> released;
    auto keys = KeyListener::create();
    keys->onKeyReleased = [&](KeyCode k) { released.push_back(k); };
    events().addKeyListener(keys, node.get());
    // Through the stage's queue, as a backend delivers them.
    for (KeyCode k : {KeyCode::Back, KeyCode::Backspace}) {
        // No onKeyPressed is set on the listener, so the presses pass without a trace and only the
        // releases are collected.
        Stage::instance().queueInput({InputEvent::Kind::KeyPressed, 0, {}, k});
        Stage::instance().queueInput({InputEvent::Kind::KeyReleased, 0, {}, k});
    }
    EXPECT_TRUE(released.empty()) << "queued input waits for the next frame";
    step();
    EXPECT_EQ(released, (std::vector<KeyCode>{KeyCode::Back, KeyCode::Backspace}));
    // A release that arrives while the listener is disabled is lost, not kept for later: of the
    // two sent directly one counts, which makes 2 + 1 = 3.
    keys->setEnabled(false);
    events().keyReleased(KeyCode::Back);
    keys->setEnabled(true);
    events().keyReleased(KeyCode::Back);
    EXPECT_EQ(released.size(), 3u);
}

// Only the front screen hears: a node with modal screen rules in front of one with listeners.
class FrontScreenTest : public EventDispatcherTest {
  protected:
    // Rules without any callback are enough to make the node a screen, as the default argument
    // shows. The order 10 puts it in front of the nodes build() made before.
    Ref<Node> addScreen(ScreenRules rules = {}) {
        auto screen = Node::create();
        screen->setScreenRules(std::move(rules));
        scene->addChild(screen, 10);
        return screen;
    }
    void listenForKeys(Node* node, const std::string& name) {
        auto l = KeyListener::create();
        // Keys are logged by their number in KeyCode, so the expected texts below depend on the
        // order of that enum: Back is 1, Backspace 2 and Enter 4.
        l->onKeyPressed = [this, name](KeyCode k) { log.push_back(name + " down " + std::to_string(int(k))); };
        l->onKeyReleased = [this, name](KeyCode k) { log.push_back(name + " up " + std::to_string(int(k))); };
        events().addKeyListener(l, node);
        keyListeners.push_back(l);
    }
    void tapAt(Vec2 p) {
        events().touchBegan(0, p);
        events().touchEnded(0, p);
    }
    std::vector<Ref<KeyListener>> keyListeners;
};

TEST_F(FrontScreenTest, touches_the_wheel_and_keys_reach_only_the_front_screen) {
    build({{"beneath", true, false}});
    bool wheeled = false;
    // Returns the value just assigned, so the handler would both take the wheel and leave a mark
    // if it were ever reached.
    listeners[0]->onWheel = [&](Vec2, float) { return wheeled = true; };
    // Even the scene, the dialog's own parent, must not hear the keys while the dialog is in
    // front.
    listenForKeys(scene.get(), "scene");
    Ref<Node> dialog = addScreen();
    listenForKeys(dialog.get(), "dialog");
    tapAt({100, 100});
    events().wheel({100, 100}, 1);
    events().keyPressed(KeyCode::Enter);
    events().keyReleased(KeyCode::Enter);
    EXPECT_FALSE(wheeled);
    // The dialog has no touch or wheel listener, yet the tap and the wheel do not fall through to
    // "beneath": being in front is enough to stop them.
    EXPECT_EQ(take(), (std::vector<std::string>{"dialog down 4", "dialog up 4"}));

    // Hiding the screen is enough; it stays a child of the scene but no longer counts as the front
    // one.
    dialog->setVisible(false);
    tapAt({100, 100});
    EXPECT_EQ(take(), (std::vector<std::string>{"beneath began 0", "beneath ended 0"}));
}

TEST_F(FrontScreenTest, a_touch_claimed_before_a_screen_came_to_the_front_ends_as_cancelled) {
    build({{"button", true, true}});
    listeners[0]->onTouchCancelled = [this](const Touch& t) {
        log.push_back("button cancelled " + std::to_string(t.id));
    };
    events().touchBegan(0, {100, 100});
    Ref<Node> guide = addScreen();
    // The claim was made before the guide came, so the move still reaches the button; only the end
    // is turned into a cancel.
    events().touchMoved(0, {110, 100});
    events().touchEnded(0, {110, 100});
    EXPECT_EQ(take(), (std::vector<std::string>{"button began 0", "button moved 0", "button cancelled 0"}))
        << "the press does not go through the guide";
}

TEST_F(FrontScreenTest, a_screen_s_own_key_takes_its_release_and_back_goes_to_the_screen) {
    std::vector<std::string> backs;
    ScreenRules rules;
    // Decides which keys the screen keeps for itself. GamepadB is taken at the press, so neither
    // its press nor its release shows in the listener's log.
    rules.onKeyPressed = [](KeyCode k) { return k == KeyCode::GamepadB; };
    // Returning true takes the release. For Back the listener therefore logs "round down 1" but no
    // "round up 1".
    rules.onBack = [&](KeyCode k) {
        backs.push_back(std::to_string(int(k)));
        return true;
    };
    Ref<Node> round = addScreen(rules);
    listenForKeys(round.get(), "round");
    for (KeyCode k : {KeyCode::GamepadB, KeyCode::Back, KeyCode::Backspace}) {
        events().keyPressed(k);
        events().keyReleased(k);
    }
    EXPECT_EQ(backs, (std::vector<std::string>{std::to_string(int(KeyCode::Back)),
                                               std::to_string(int(KeyCode::Backspace))}))
        << "B was the screen's own key, so its release is no Back";
    EXPECT_EQ(take(), (std::vector<std::string>{"round down 1", "round down 2"}))
        << "the presses reach the listeners, a taken Back's release does not";

    events().keyPressed(KeyCode::Back);
    // Held keys are released towards the listeners, hence "round up 1", but without asking onBack;
    // otherwise losing the window's focus would leave the screen.
    events().releaseHeldInput(); // the window lost its focus with Escape held
    EXPECT_EQ(backs.size(), 2u) << "a key let go is not a Back";
    EXPECT_EQ(take(), (std::vector<std::string>{"round down 1", "round up 1"}));
}

TEST_F(FrontScreenTest, tells_which_device_was_used_last) {
    EXPECT_EQ(events().lastDevice(), InputDevice::Pointer);
    events().keyPressed(KeyCode::Down);
    EXPECT_EQ(events().lastDevice(), InputDevice::Keyboard);
    // The limit for a stick to count as used lies somewhere between 0.3 and 0.9.
    events().axisMoved(GamepadAxis::LeftX, 0.3f);
    EXPECT_EQ(events().lastDevice(), InputDevice::Keyboard) << "a resting stick's drift is not use";
    events().axisMoved(GamepadAxis::LeftX, 0.9f);
    EXPECT_EQ(events().lastDevice(), InputDevice::Controller);
    events().keyPressed(KeyCode::Enter);
    // Gamepad buttons arrive through keyPressed() like keys, so the device is told from the key
    // code. Enter comes first to switch to Keyboard; without it the Controller of the stick move
    // would still stand.
    events().keyPressed(KeyCode::GamepadA);
    EXPECT_EQ(events().lastDevice(), InputDevice::Controller);
    events().pointerMoved({1, 1});
    EXPECT_EQ(events().lastDevice(), InputDevice::Pointer);
}

} // namespace
} // namespace vf::test
