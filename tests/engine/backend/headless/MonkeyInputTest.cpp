/*
 * Drives a seeded generator of random input against a headless stage and reads back the event
 * history it kept. The fixture puts a touch listener on a square node, a monkey's run injects
 * gestures through the backend, and the tests compare the history with what reached the listener
 * and the event dispatcher. They check repeatability by seed, well-formed gestures within the
 * visible rectangle, aiming, the bounded history and the restriction to one input device. The
 * stage is a singleton, so the fixture resets it before and after each test.
 */
#include "engine/backend/headless/MonkeyInput.h"

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Listeners.h"
#include "engine/services/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace vf {
namespace {

using Kind = MonkeyEvent::Kind;

// A scene with one small button-like listener in the middle of a tall window.
class MonkeyInputTest : public ::testing::Test {
  protected:
    // The frame is stepped last, once the scene and its listener are in place, so a test body
    // starts on a stage that has already run.
    void SetUp() override {
        Stage::instance().reset();
        backend = std::make_unique<HeadlessBackend>(Size{1080, 2400}, 0);
        auto scene = Scene::create();
        target = Node::create();
        target->setContentSize({100, 100});
        target->setPosition(334, 518);
        scene->addChild(target);
        auto listener = TouchListener::create();
        // The comma operator counts the touch and then returns true, which claims it.
        listener->onTouchBegan = [this](const Touch&) { return ++claimed, true; };
        Stage::instance().events().addTouchListener(listener, target.get());
        Stage::instance().runWithScene(scene);
        backend->stepFrame();
    }
    // Drops the test's own references before the stage is reset, then puts the frame size back,
    // because the tall window would otherwise stay set in the shared stage for later tests.
    void TearDown() override {
        target.reset();
        backend.reset();
        Stage::instance().reset();
        Stage::instance().setFrameSize({768, 1136});
    }
    // Uses a new monkey for each call, so the result depends on the arguments and not on an
    // earlier run's generator. The history is returned as a copy because the monkey ends with the
    // call.
    std::vector<MonkeyEvent> runMonkey(long seed, int gestures, double bias = 0.7) {
        MonkeyInput monkey(seed);
        monkey.setListenerBias(bias);
        monkey.run(*backend, gestures);
        EXPECT_FALSE(monkey.inGesture());
        EXPECT_EQ(monkey.gesturesCompleted(), gestures);
        return {monkey.history().begin(), monkey.history().end()};
    }

    std::unique_ptr<HeadlessBackend> backend;
    Ref<Node> target;
    int claimed = 0;
};

// Seeding with 42 twice gives the same first number unless something draws in between, so the 200
// gestures between the second seeding and the draw must leave the game's generator untouched. The
// repeated run with seed 7 starts on a stage that the first has already used and must still match
// event for event.
TEST_F(MonkeyInputTest, same_seed_gives_the_same_input_and_leaves_the_game_generator_alone) {
    randomSeed(42);
    const long expected = randomInt();
    randomSeed(42);
    const auto first = runMonkey(7, 200);
    EXPECT_EQ(randomInt(), expected) << "the monkey draws from its own state";
    EXPECT_EQ(runMonkey(7, 200), first);
    EXPECT_NE(runMonkey(8, 200), first);
}

TEST_F(MonkeyInputTest, gestures_are_well_formed_and_stay_inside_the_visible_rectangle) {
    const Vec2 o = Stage::instance().getVisibleOrigin();
    const Size v = Stage::instance().getVisibleSize();
    ASSERT_GT(o.x, 100) << "a tall window, so that O matters";
    MonkeyInput monkey(3);
    std::vector<bool> focus;
    monkey.onFocusChange = [&](bool has) { focus.push_back(has); };
    monkey.run(*backend, 400);

    std::map<Kind, int> seen;
    std::map<KeyCode, int> keys;
    bool down = false;
    for (const MonkeyEvent& e : monkey.history()) {
        ++seen[e.kind];
        if (e.kind == Kind::KeyRelease) ++keys[e.key];
        if (e.kind == Kind::TouchDown || e.kind == Kind::TouchMove || e.kind == Kind::TouchUp) {
            EXPECT_GE(e.location.x, o.x);
            EXPECT_LE(e.location.x, o.x + v.width);
            EXPECT_GE(e.location.y, o.y);
            EXPECT_LE(e.location.y, o.y + v.height);
        }
        // One finger: down, moves, up; nothing else while it is down.
        const bool needsFinger = e.kind == Kind::TouchMove || e.kind == Kind::TouchUp;
        // Compared before the flag changes, so a second TouchDown, a key or a focus loss while the
        // finger is down fails, and so does a move or release without a finger.
        EXPECT_EQ(down, needsFinger) << "event " << int(e.kind);
        if (e.kind == Kind::TouchDown) down = true;
        if (e.kind == Kind::TouchUp) down = false;
    }
    EXPECT_FALSE(down);
    EXPECT_EQ(seen[Kind::TouchDown], seen[Kind::TouchUp]);
    EXPECT_GT(seen[Kind::TouchMove], 0);
    EXPECT_GT(keys[KeyCode::Back], 0);
    EXPECT_GT(keys[KeyCode::Backspace], 0);
    ASSERT_GT(seen[Kind::FocusLost], 0);
    EXPECT_EQ(seen[Kind::FocusLost], seen[Kind::FocusGained]);
    // Focus must alternate, starting with a loss: index 0 is false, index 1 is true, index 2 is
    // false.
    for (size_t i = 0; i < focus.size(); ++i)
        EXPECT_EQ(focus[i], i % 2 == 1) << i;
    EXPECT_GT(claimed, 0) << "the touches reach the game";

    // The keyboard and the controller, each held input let go again.
    EXPECT_GT(seen[Kind::KeyDown], 0);
    EXPECT_EQ(seen[Kind::KeyDown], seen[Kind::KeyUp]);
    EXPECT_GT(seen[Kind::Stick], 0);
    EXPECT_GT(seen[Kind::Wheel] + seen[Kind::GamepadRemoved], 0);
    EXPECT_GT(keys.size(), 2u) << "keys other than Back and Backspace";
    const EventDispatcher& events = Stage::instance().events();
    EXPECT_FALSE(events.anyKeyDown());
    EXPECT_EQ(events.axis(GamepadAxis::LeftX), 0);
    EXPECT_EQ(events.axis(GamepadAxis::LeftY), 0);
}

TEST_F(MonkeyInputTest, touches_aim_at_nodes_with_listeners) {
    const Rect box = target->getBoundingBox();
    // Keeps the seed at 11, so the two shares differ by the bias alone. With no TouchDown at all
    // the division gives NaN, which fails both expectations below.
    auto shareOnTarget = [&](double bias) {
        int downs = 0, hits = 0;
        for (const MonkeyEvent& e : runMonkey(11, 200, bias)) {
            if (e.kind != Kind::TouchDown) continue;
            ++downs;
            hits += box.containsPoint(e.location);
        }
        return double(hits) / downs;
    };
    EXPECT_EQ(shareOnTarget(1.0), 1.0);
    // Touches spread evenly would seldom hit: the node covers 100 x 100 of a visible area about
    // 511 x 1136, under 2%, so 0.2 leaves wide room.
    EXPECT_LT(shareOnTarget(0.0), 0.2);
}

TEST_F(MonkeyInputTest, a_long_run_keeps_only_the_latest_events) {
    MonkeyInput monkey(5), twin(5);
    int gestures = 0;
    // Runs until more than 100 events beyond the limit were injected, so the oldest must have been
    // dropped. The twin then plays the same number of gestures in one call, which also shows that
    // batches of 50 change nothing.
    while (monkey.eventsInjected() <= MonkeyInput::kKeptEvents + 100) {
        monkey.run(*backend, 50);
        gestures += 50;
    }
    ASSERT_EQ(monkey.history().size(), MonkeyInput::kKeptEvents);
    twin.run(*backend, gestures);
    EXPECT_EQ(twin.eventsInjected(), monkey.eventsInjected());
    EXPECT_TRUE(std::equal(monkey.history().begin(), monkey.history().end(), twin.history().begin()))
        << "the same latest events, in order";
}

TEST_F(MonkeyInputTest, a_keyboard_or_controller_player_uses_only_that_device) {
    for (MonkeyHands hands : {MonkeyHands::Keyboard, MonkeyHands::Controller}) {
        MonkeyInput monkey(7);
        monkey.setHands(hands);
        monkey.run(*backend, 400);
        monkey.finish(*backend);
        std::map<Kind, int> kinds;
        for (const MonkeyEvent& e : monkey.history()) {
            ++kinds[e.kind];
            // Events that carry no key are passed over; the rest must belong to the chosen device.
            if (e.key != KeyCode::Unknown)
                EXPECT_EQ(isGamepadKey(e.key), hands == MonkeyHands::Controller) << int(e.key);
        }
        for (Kind none : {Kind::TouchDown, Kind::TouchMove, Kind::TouchUp, Kind::Wheel})
            EXPECT_EQ(kinds[none], 0) << int(none);
        EXPECT_GT(kinds[Kind::KeyRelease], 100);
        EXPECT_GT(kinds[Kind::KeyDown], 20);
        EXPECT_GT(kinds[Kind::FocusLost], 0);
        EXPECT_EQ(kinds[Kind::Stick] > 0, hands == MonkeyHands::Controller);
        // The counter is not reset between the two passes, so neither device may have touched the
        // node.
        EXPECT_EQ(claimed, 0);
    }
}

} // namespace
} // namespace vf
