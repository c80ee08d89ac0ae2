/*
 * Feeds hand-made SDL events to SdlInput::handle and checks both of its outputs: the InputEvents
 * passed to the callback, which the fixture collects in a vector, and the Command returned for the
 * window to carry out. Positions go from window points or fractions to pixels and then, through
 * the Stage singleton, to design points, so the stage's frame size and the input's window geometry
 * must describe the same window. Presses are remembered between calls, so the order of events
 * within a test matters. Tests that reshape the stage reset it themselves, because it outlives the
 * fixture.
 */
#ifdef VF_HAVE_SDL
#include "engine/backend/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace vf {
namespace {

using Kind = InputEvent::Kind;
using Command = SdlInput::Command;

// A window of 400x600 points drawn at 800x1200 pixels (high DPI), over a stage of that size.
class SdlInputTest : public ::testing::Test {
  protected:
    // Both calls name the same 800x1200 pixels: the input turns points into pixels, and the stage
    // turns those pixels into design points. If they disagreed, every expected location would be
    // off.
    void SetUp() override {
        Stage::instance().setFrameSize({800, 1200});
        input.setWindowGeometry({400, 600}, {800, 1200});
    }
    // The stage is shared by the whole process, so the frame size set above must not leak into
    // later tests.
    void TearDown() override { Stage::instance().setFrameSize({768, 1136}); }

    // Coordinates are window points. The button argument counts only for presses and releases, and
    // which 0 stands for an ordinary mouse rather than SDL's touch-made one.
    Command mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union and its motion and button members are laid out differently, so the
        // fields must be filled through the member that belongs to the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        return input.handle(e);
    }
    // Here x and y are fractions from 0 to 1, unlike the mouse's points. The touch device is the
    // same for each call, so fingers differ by id alone.
    Command finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return input.handle(e);
    }
    // Returns the command, while the delivered key, if there is one, lands in events; the two are
    // independent, and F11 gives both.
    Command key(Uint32 type, SDL_Keycode sym, Uint16 mod = 0, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        return input.handle(e);
    }

    // Declared before input, so it is built first and destroyed last; the callback writes into it
    // through this.
    std::vector<InputEvent> events;
    SdlInput input{[this](const InputEvent& e) { events.push_back(e); }};
};

TEST_F(SdlInputTest, left_button_is_finger_zero_at_the_design_point_under_the_pointer) {
    const Stage& stage = Stage::instance();
    mouse(SDL_MOUSEBUTTONDOWN, 100, 150);
    mouse(SDL_MOUSEMOTION, 120, 160);
    mouse(SDL_MOUSEBUTTONUP, 130, 170);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, Kind::TouchBegan);
    EXPECT_EQ(events[1].kind, Kind::TouchMoved);
    EXPECT_EQ(events[2].kind, Kind::TouchEnded);
    for (const auto& e : events)
        EXPECT_EQ(e.touchId, 0);
    // Points are doubled into pixels before the stage maps them.
    const Vec2 expected = stage.pixelToDesign({200, 300});
    // Point (100, 150) is pixel (200, 300), and the release at (130, 170) is pixel (260, 340).
    EXPECT_NEAR(events[0].location.x, expected.x, 1e-3);
    EXPECT_NEAR(events[0].location.y, expected.y, 1e-3);
    EXPECT_NEAR(events[2].location.x, stage.pixelToDesign({260, 340}).x, 1e-3);
}

// The last release comes from the real mouse, but no press was accepted before it, so it must not
// end a touch that never began.
TEST_F(SdlInputTest, other_buttons_hover_and_mouse_copies_of_touches_are_ignored) {
    mouse(SDL_MOUSEMOTION, 10, 10);
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    mouse(SDL_MOUSEBUTTONUP, 10, 10);
    EXPECT_TRUE(events.empty());
}

// Finger 1001 gets id 1 and 1002 gets id 2; lifting 1001 frees 1, which 1003 then takes although 2
// is still down. Id 0 stays with the mouse.
TEST_F(SdlInputTest, fingers_get_small_ids_from_one_reused_after_they_lift) {
    finger(SDL_FINGERDOWN, 1001, 0.25f, 0.5f);
    finger(SDL_FINGERDOWN, 1002, 0.75f, 0.5f);
    finger(SDL_FINGERUP, 1001, 0.25f, 0.5f);
    finger(SDL_FINGERDOWN, 1003, 0.5f, 0.5f);
    finger(SDL_FINGERMOTION, 9999, 0.5f, 0.5f); // never went down: ignored
    // Two presses, one lift and one more press; the stray motion adds nothing.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].touchId, 1);
    EXPECT_EQ(events[1].touchId, 2);
    EXPECT_EQ(events[2].touchId, 1);
    EXPECT_EQ(events[3].touchId, 1);
    // Finger positions are fractions of the window.
    const Vec2 expected = Stage::instance().pixelToDesign({200, 600});
    EXPECT_NEAR(events[0].location.x, expected.x, 1e-3);
    EXPECT_NEAR(events[0].location.y, expected.y, 1e-3);
}

// A 1280x720 window: the game area is 540x720 from x = 370, the bars beside it take no
// presses, and a drag that began in the game area is followed onto a bar until it lifts.
TEST_F(SdlInputTest, bars_refuse_presses_and_a_drag_into_a_bar_keeps_steering) {
    // The reset clears what earlier tests left in the shared stage before the new shape is set.
    // Points and pixels are the same size here, so mouse positions can be read directly as pixels.
    Stage& stage = Stage::instance();
    stage.reset();
    stage.setFrameSize({1280, 720});
    input.setWindowGeometry({1280, 720}, {1280, 720});
    // A refused press stays refused: moving to x = 640, well inside the game area, must not turn
    // it into a touch. The finger at 0.95 starts at pixel 1216, on the right bar, and is treated
    // alike.
    mouse(SDL_MOUSEBUTTONDOWN, 369, 360); // one pixel left of the game area
    mouse(SDL_MOUSEMOTION, 640, 360);
    mouse(SDL_MOUSEBUTTONUP, 640, 360);
    finger(SDL_FINGERDOWN, 1, 0.95f, 0.5f);
    finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f);
    finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
    EXPECT_TRUE(events.empty()) << "a press on a bar reached the game";

    // Pixel 370 is the first one that belongs to the game area, so this press counts and its
    // design x is the visible origin's.
    mouse(SDL_MOUSEBUTTONDOWN, 370, 360);
    mouse(SDL_MOUSEMOTION, 100, 300);
    mouse(SDL_MOUSEBUTTONUP, 20, 700);
    finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f);
    finger(SDL_FINGERMOTION, 2, 0.99f, 0.1f);
    finger(SDL_FINGERUP, 2, 0.99f, 0.1f);
    // Two whole gestures, the mouse's at indices 0 to 2 and the finger's at 3 to 5, so i % 3 picks
    // the expected kind and events[4] is the finger's move.
    ASSERT_EQ(events.size(), 6u);
    const Kind kinds[] = {Kind::TouchBegan, Kind::TouchMoved, Kind::TouchEnded};
    for (size_t i = 0; i < events.size(); ++i)
        EXPECT_EQ(events[i].kind, kinds[i % 3]) << i;
    EXPECT_NEAR(events[0].location.x, stage.getVisibleOrigin().x, 1e-3);
    // On the bars the design point lies beyond the visible rectangle, where the finger is.
    EXPECT_NEAR(events[1].location.x, stage.pixelToDesign({100, 300}).x, 1e-3);
    // The mouse is 270 pixels left of the game area and the finger about 357 right of it. The
    // margin of 100 design units would fail if locations were clamped to the visible edge.
    EXPECT_LT(events[1].location.x, stage.getVisibleOrigin().x - 100);
    EXPECT_GT(events[4].location.x,
              stage.getVisibleOrigin().x + stage.getVisibleSize().width + 100);
    stage.reset();
}

// One cancellation is due for the mouse and one for the finger. Both must also be forgotten,
// otherwise the later button release would end a touch the game already saw cancelled.
TEST_F(SdlInputTest, losing_focus_cancels_every_finger_and_the_mouse) {
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    // Drops the two TouchBegan events, so that only what cancelAll sends is counted.
    events.clear();
    input.cancelAll();
    ASSERT_EQ(events.size(), 2u);
    for (const auto& e : events)
        EXPECT_EQ(e.kind, Kind::TouchCancelled);
    EXPECT_EQ(input.activeTouches(), 0u);
    mouse(SDL_MOUSEBUTTONUP, 10, 10);
    EXPECT_EQ(events.size(), 2u) << "the release of a cancelled press is not a touch";
}

// The table pairs each key with what the game receives and what the window is told to do.
// Alt+Return and Ctrl+Q are commands only and must not reach the game, while F11 and F12 do both.
// Left and right Ctrl are separate modifier bits, so each has its own row.
TEST_F(SdlInputTest, keys_map_to_engine_codes_and_window_commands) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        KeyCode code; // Unknown: not delivered
        Command command;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, 0, KeyCode::Back, Command::None},
        {SDLK_AC_BACK, 0, KeyCode::Back, Command::None},
        {SDLK_BACKSPACE, 0, KeyCode::Backspace, Command::None},
        {SDLK_RETURN, 0, KeyCode::Enter, Command::None},
        {SDLK_RETURN, KMOD_LALT, KeyCode::Unknown, Command::ToggleFullscreen},
        {SDLK_F11, 0, KeyCode::F11, Command::ToggleFullscreen},
        {SDLK_F12, 0, KeyCode::F12, Command::Screenshot},
        {SDLK_a, 0, KeyCode::A, Command::None},
        {SDLK_KP_2, 0, KeyCode::Num2, Command::None},
        {SDLK_RSHIFT, 0, KeyCode::Shift, Command::None},
        {SDLK_q, 0, KeyCode::Unknown, Command::None},
        {SDLK_q, KMOD_LCTRL, KeyCode::Unknown, Command::AskToLeave},
        {SDLK_q, KMOD_RCTRL, KeyCode::Unknown, Command::AskToLeave},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        events.clear();
        EXPECT_EQ(key(SDL_KEYDOWN, c.sym, c.mod), c.command);
        // Commands come from the press alone; if the release gave one too, a tap on F11 would
        // toggle fullscreen twice.
        EXPECT_EQ(key(SDL_KEYUP, c.sym, c.mod), Command::None);
        // Neither the press nor the release may be delivered, so the game never sees half of a key
        // stroke.
        if (c.code == KeyCode::Unknown) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].kind, Kind::KeyPressed);
        EXPECT_EQ(events[1].kind, Kind::KeyReleased);
        EXPECT_EQ(events[1].key, c.code);
    }
    events.clear();
    // Holding F11 down must not flip the window back and forth, and the repeat is not a new press
    // for the game either.
    EXPECT_EQ(key(SDL_KEYDOWN, SDLK_F11, 0, true), Command::None) << "auto-repeat";
    EXPECT_TRUE(events.empty());
}

// Every key that steers, fires a prop or pauses, and every controller button, reaches the game
// as its own code, pressed and released.
TEST_F(SdlInputTest, every_game_key_and_controller_button_arrives_as_its_code) {
    // Several keys may share one code: the keypad's 1 and 3 arrive as the same Num1 and Num3 as
    // the top row, and the keypad's Enter as Enter.
    const struct {
        SDL_Keycode sym;
        KeyCode code;
    } keys[] = {
        {SDLK_UP, KeyCode::Up},       {SDLK_DOWN, KeyCode::Down},     {SDLK_LEFT, KeyCode::Left},
        {SDLK_RIGHT, KeyCode::Right}, {SDLK_w, KeyCode::W},           {SDLK_a, KeyCode::A},
        {SDLK_s, KeyCode::S},         {SDLK_d, KeyCode::D},           {SDLK_p, KeyCode::P},
        {SDLK_SPACE, KeyCode::Space}, {SDLK_z, KeyCode::Z},           {SDLK_x, KeyCode::X},
        {SDLK_c, KeyCode::C},         {SDLK_1, KeyCode::Num1},        {SDLK_2, KeyCode::Num2},
        {SDLK_3, KeyCode::Num3},      {SDLK_KP_1, KeyCode::Num1},     {SDLK_KP_3, KeyCode::Num3},
        {SDLK_LSHIFT, KeyCode::Shift}, {SDLK_TAB, KeyCode::Tab},      {SDLK_KP_ENTER, KeyCode::Enter},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(SDL_GetKeyName(k.sym));
        events.clear();
        key(SDL_KEYDOWN, k.sym);
        key(SDL_KEYUP, k.sym);
        // Exactly two events, so a key may not be delivered under a second code as well.
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].kind, Kind::KeyPressed);
        EXPECT_EQ(events[0].key, k.code);
        EXPECT_EQ(events[1].kind, Kind::KeyReleased);
        EXPECT_EQ(events[1].key, k.code);
    }
    const struct {
        Uint8 button;
        KeyCode code;
    } buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, KeyCode::GamepadA},         {SDL_CONTROLLER_BUTTON_B, KeyCode::GamepadB},
        {SDL_CONTROLLER_BUTTON_X, KeyCode::GamepadX},         {SDL_CONTROLLER_BUTTON_Y, KeyCode::GamepadY},
        {SDL_CONTROLLER_BUTTON_START, KeyCode::GamepadStart}, {SDL_CONTROLLER_BUTTON_BACK, KeyCode::GamepadBack},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::GamepadUp},  {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::GamepadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::GamepadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::GamepadRight},
    };
    for (const auto& b : buttons) {
        // SDL's button is a Uint8, which would be printed as a character without the cast.
        SCOPED_TRACE(int(b.button));
        events.clear();
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = b.button;
        input.handle(e);
        // Press and release share the cbutton member, so changing the type is enough and the
        // button stays set.
        e.type = SDL_CONTROLLERBUTTONUP;
        input.handle(e);
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].kind, Kind::KeyPressed);
        EXPECT_EQ(events[0].key, b.code);
        EXPECT_EQ(events[1].kind, Kind::KeyReleased);
        EXPECT_EQ(events[1].key, b.code);
    }
    events.clear();
    SDL_Event shoulder{};
    shoulder.type = SDL_CONTROLLERBUTTONDOWN;
    shoulder.cbutton.button = SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    input.handle(shoulder);
    EXPECT_TRUE(events.empty()) << "a button the game has no use for";
}

// Five SDL events go in and four come out, since the right stick's motion is dropped.
TEST_F(SdlInputTest, controller_buttons_are_keys_and_the_left_stick_points_up_positive) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    input.handle(e);
    e.type = SDL_CONTROLLERBUTTONUP;
    // This button was never pressed; its release is delivered all the same, so controller buttons,
    // unlike touches, need no earlier press.
    e.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    input.handle(e);
    // Clears the button fields, which share the union's memory with the axis fields set next.
    e = {};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    e.caxis.value = -32768; // pushed fully away
    input.handle(e);
    e.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTX; // not a steering stick
    input.handle(e);
    e = {};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    input.handle(e);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, Kind::KeyPressed);
    EXPECT_EQ(events[0].key, KeyCode::GamepadStart);
    EXPECT_EQ(events[1].kind, Kind::KeyReleased);
    EXPECT_EQ(events[1].key, KeyCode::GamepadLeft);
    EXPECT_EQ(events[2].kind, Kind::AxisMoved);
    EXPECT_EQ(events[2].axis, GamepadAxis::LeftY);
    // SDL counts the stick's vertical axis downwards, so the sign is turned and -32768 is scaled
    // to exactly 1.
    EXPECT_FLOAT_EQ(events[2].value, 1.0f);
    EXPECT_EQ(events[3].kind, Kind::GamepadRemoved);
}

// A flipped wheel reports its amounts reversed, so 1.5 must arrive as -1.5. The pointer at point
// (100, 150) is doubled to pixel (200, 300), as for a press.
TEST_F(SdlInputTest, wheel_carries_the_pointer_and_hover_is_news_only_when_asked) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = 1.5f;
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    e.wheel.mouseX = 100;
    e.wheel.mouseY = 150;
    input.handle(e);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, Kind::Wheel);
    EXPECT_FLOAT_EQ(events[0].value, -1.5f);
    EXPECT_NEAR(events[0].location.x, Stage::instance().pixelToDesign({200, 300}).x, 1e-3);
    events.clear();
    bool wanted = false;
    // The question is asked again on each motion: the first finds wanted false and sends nothing,
    // the second finds it true and sends one event. The lambda refers to this local, so no motion
    // may be handled after the test body ends.
    input.setPointerNews([&] { return wanted; });
    mouse(SDL_MOUSEMOTION, 10, 10);
    wanted = true;
    mouse(SDL_MOUSEMOTION, 12, 10);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, Kind::PointerMoved);
}

// A wide window: the game area starts at pixel 370. The wheel over a bar reaches nothing; one
// pixel in, it reaches the game at the design point under the pointer.
TEST_F(SdlInputTest, the_wheel_over_a_bar_reaches_nothing) {
    Stage& stage = Stage::instance();
    stage.reset();
    stage.setFrameSize({1280, 720});
    input.setWindowGeometry({1280, 720}, {1280, 720});
    // The direction stays zero, which is SDL's normal one, and each call is a single notch at the
    // given pixel.
    const auto wheel = [&](int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.preciseY = 1;
        e.wheel.mouseX = x;
        e.wheel.mouseY = y;
        input.handle(e);
    };
    // The game area is 540 pixels wide and covers 370 to 909, so 369 and 910 are the nearest
    // pixels on either bar, and 370 and 909 below are the outermost ones inside.
    wheel(369, 360);
    wheel(910, 360);
    EXPECT_TRUE(events.empty()) << "the wheel over a bar reached the game";
    wheel(370, 360);
    wheel(909, 360);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_NEAR(events[0].location.x, stage.getVisibleOrigin().x, 1e-3);
    EXPECT_NEAR(events[1].location.x, stage.pixelToDesign({909, 360}).x, 1e-3);
    // TearDown restores only the frame size, so the rest of the stage is put back here.
    stage.reset();
}

} // namespace
} // namespace vf
#endif
