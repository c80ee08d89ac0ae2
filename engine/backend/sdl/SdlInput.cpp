/*
 * Turns SDL events into the game's input events and hands them to one sink, while window commands
 * such as full screen go back to the caller of handle(). Positions pass from window points or
 * normalized finger coordinates to pixels, and from there through the Stage to design coordinates,
 * so the window geometry must be kept current. The held mouse button and the fingers that are down
 * are remembered between events. That lets moves and releases be matched to an accepted press, and
 * lets cancelAll() end whatever is still held.
 */
#include "engine/backend/sdl/SdlInput.h"

#include <algorithm>
#include <set>

namespace vf {

// Without a sink of its own, the input goes to the Stage's queue; sink_ can therefore be called
// without a check.
SdlInput::SdlInput(Sink sink) : sink_(std::move(sink)) {
    if (!sink_) sink_ = [](const InputEvent& e) { Stage::instance().queueInput(e); };
}

// Each size is taken only when both sides are positive, otherwise the previous one stays; a zero
// point size would make pixelOfPoint divide by zero.
void SdlInput::setWindowGeometry(DesktopSize points, DesktopSize pixels) {
    if (points.width > 0 && points.height > 0) points_ = points;
    if (pixels.width > 0 && pixels.height > 0) pixels_ = pixels;
}

// On a high-density screen a window has more pixels than points: with 540 x 960 points and 1080 x
// 1920 pixels, the point (100, 50) is the pixel (200, 100).
Vec2 SdlInput::pixelOfPoint(float x, float y) const {
    const float sx = float(pixels_.width) / float(points_.width);
    const float sy = float(pixels_.height) / float(points_.height);
    return {x * sx, y * sy};
}

Vec2 SdlInput::pixelOfNormalized(float x, float y) const {
    return {x * float(pixels_.width), y * float(pixels_.height)};
}

void SdlInput::touch(InputEvent::Kind kind, int id, Vec2 design) {
    InputEvent e;
    e.kind = kind;
    e.touchId = id;
    e.location = design;
    sink_(e);
}

// Gives a finger a small id for as long as it is down. SDL's finger ids may repeat between
// devices, so the key is the pair of both. Without `create`, an unknown finger gives -1 and is not
// added.
int SdlInput::fingerId(SDL_TouchID device, SDL_FingerID finger, bool create) {
    auto it = fingers_.find({device, finger});
    if (it != fingers_.end()) return it->second.id;
    if (!create) return -1;
    std::set<int> used;
    for (const auto& [key, f] : fingers_)
        used.insert(f.id);
    // The lowest free id, starting at 1 because the mouse uses 0: with 1 and 3 held, the next
    // finger gets 2.
    int id = 1;
    while (used.count(id))
        ++id;
    fingers_[{device, finger}] = {id, {}};
    return id;
}

// Keys with the same meaning in the game share one code, such as Escape and Android's back key, or
// a digit and its keypad twin. A key without a case becomes Unknown, which key() drops.
KeyCode SdlInput::keyCode(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Back;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_MENU:
    case SDLK_APPLICATION:
        return KeyCode::Menu;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Enter;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_F11:
        return KeyCode::F11;
    case SDLK_F12:
        return KeyCode::F12;
    case SDLK_w: return KeyCode::W;
    case SDLK_a: return KeyCode::A;
    case SDLK_s: return KeyCode::S;
    case SDLK_d: return KeyCode::D;
    case SDLK_p: return KeyCode::P;
    case SDLK_z: return KeyCode::Z;
    case SDLK_x: return KeyCode::X;
    case SDLK_c: return KeyCode::C;
    case SDLK_1:
    case SDLK_KP_1: return KeyCode::Num1;
    case SDLK_2:
    case SDLK_KP_2: return KeyCode::Num2;
    case SDLK_3:
    case SDLK_KP_3: return KeyCode::Num3;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return KeyCode::Shift;
    default:
        return KeyCode::Unknown;
    }
}

KeyCode SdlInput::buttonCode(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return KeyCode::GamepadA;
    case SDL_CONTROLLER_BUTTON_B: return KeyCode::GamepadB;
    case SDL_CONTROLLER_BUTTON_X: return KeyCode::GamepadX;
    case SDL_CONTROLLER_BUTTON_Y: return KeyCode::GamepadY;
    case SDL_CONTROLLER_BUTTON_START: return KeyCode::GamepadStart;
    case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::GamepadBack;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::GamepadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::GamepadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::GamepadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::GamepadRight;
    default: return KeyCode::Unknown;
    }
}

// Keyboard keys and gamepad buttons both come through here, so unmapped ones of either kind never
// reach the sink.
void SdlInput::key(InputEvent::Kind kind, KeyCode code) {
    if (code == KeyCode::Unknown) return;
    InputEvent e;
    e.kind = kind;
    e.key = code;
    sink_(e);
}

// Sends at most one input event to the sink for each SDL event. The result is a command for the
// window; None also covers events that were passed on or ignored. F11 and F12 do both: the game
// gets the key and the caller gets the command.
SdlInput::Command SdlInput::handle(const SDL_Event& event) {
    using Kind = InputEvent::Kind;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const auto& b = event.button;
        // SDL also reports touches as mouse events under this id; taking them would count each
        // finger twice, as the finger events below handle it already.
        if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) break;
        const Vec2 pixel = pixelOfPoint(float(b.x), float(b.y));
        const Vec2 at = Stage::instance().pixelToDesign(pixel);
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            // The bars take no touches; a drag begun in the game area is followed anywhere.
            if (mouseDown_ || !Stage::instance().isInGameArea(pixel)) break;
            mouseDown_ = true;
            mouseLast_ = at;
            touch(Kind::TouchBegan, 0, at);
        } else if (mouseDown_) {
            // Only a press that was accepted gets an end, so a release after a press on a bar, or
            // after cancelAll(), is ignored.
            mouseDown_ = false;
            touch(Kind::TouchEnded, 0, at);
        }
        break;
    }
    case SDL_MOUSEMOTION: {
        const auto& m = event.motion;
        if (m.which == SDL_TOUCH_MOUSEID) break;
        const Vec2 at = Stage::instance().pixelToDesign(pixelOfPoint(float(m.x), float(m.y)));
        if (!mouseDown_) {
            // Only news while a key focus shows: the move takes the highlight away.
            if (pointerNews_ && pointerNews_()) touch(Kind::PointerMoved, 0, at);
            break;
        }
        // Kept because cancelAll() has no event to take a position from.
        mouseLast_ = at;
        touch(Kind::TouchMoved, 0, mouseLast_);
        break;
    }
    case SDL_MOUSEWHEEL: {
        const auto& w = event.wheel;
        if (w.which == SDL_TOUCH_MOUSEID) break;
        float dy = w.preciseY;
        // With a flipped ("natural") wheel SDL reports the opposite sign; turning it back gives
        // one meaning to the value on every system.
        if (w.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
        if (dy == 0) break;
        InputEvent e;
        e.kind = Kind::Wheel;
        const Vec2 pixel = pixelOfPoint(float(w.mouseX), float(w.mouseY));
        if (!Stage::instance().isInGameArea(pixel)) break; // over a bar
        e.location = Stage::instance().pixelToDesign(pixel);
        e.value = dy;
        sink_(e);
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        key(event.type == SDL_CONTROLLERBUTTONDOWN ? Kind::KeyPressed : Kind::KeyReleased,
            buttonCode(event.cbutton.button));
        break;
    case SDL_CONTROLLERAXISMOTION: {
        const auto& a = event.caxis;
        if (a.axis != SDL_CONTROLLER_AXIS_LEFTX && a.axis != SDL_CONTROLLER_AXIS_LEFTY) break;
        InputEvent e;
        e.kind = Kind::AxisMoved;
        e.axis = a.axis == SDL_CONTROLLER_AXIS_LEFTX ? GamepadAxis::LeftX : GamepadAxis::LeftY;
        // SDL's y grows downwards; ours grows upwards.
        const float v = std::max(-1.0f, float(a.value) / 32767.0f);
        // The raw range is -32768 to 32767, so the lowest value would give slightly less than -1
        // without the clamp above. A stick pushed fully up reads -32768 and is sent as 1.
        e.value = e.axis == GamepadAxis::LeftY ? -v : v;
        sink_(e);
        break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        InputEvent e;
        e.kind = Kind::GamepadRemoved;
        sink_(e);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const auto& f = event.tfinger;
        const bool down = event.type == SDL_FINGERDOWN;
        const Vec2 pixel = pixelOfNormalized(f.x, f.y);
        // Only the start is tested, as with the mouse: a finger that began in the game area is
        // followed over the bars too.
        if (down && !Stage::instance().isInGameArea(pixel)) break; // a finger on a bar
        const int id = fingerId(f.touchId, f.fingerId, down);
        if (id < 0) break; // a finger that went down before we looked, or on a bar
        const Vec2 at = Stage::instance().pixelToDesign(pixel);
        auto key = std::make_pair(f.touchId, f.fingerId);
        if (down) {
            // fingerId() has just made this entry with an empty position; it is filled in here so
            // that a cancel before the first move reports the right place.
            fingers_[key].last = at;
            touch(Kind::TouchBegan, id, at);
        } else if (event.type == SDL_FINGERMOTION) {
            fingers_[key].last = at;
            touch(Kind::TouchMoved, id, at);
        } else {
            // Frees the id for the next finger that goes down; `id` and `at` are copies, so the
            // end can still be sent.
            fingers_.erase(key);
            touch(Kind::TouchEnded, id, at);
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const auto& k = event.key;
        const bool down = event.type == SDL_KEYDOWN;
        const bool alt = (k.keysym.mod & KMOD_ALT) != 0;
        const SDL_Keycode sym = k.keysym.sym;
        // Tested before the general repeat check and before key(), so the Enter of this shortcut
        // reaches the game neither as a press nor as a release. Holding it down toggles once.
        if (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))
            return down && !k.repeat ? Command::ToggleFullscreen : Command::None;
        // The system's auto-repeat is dropped: a held key is one press and one release to the
        // game.
        if (k.repeat) break;
        // Ctrl+Q asks to leave, on any screen; the Q itself is not the game's.
        if (sym == SDLK_q && (k.keysym.mod & KMOD_CTRL) != 0)
            return down ? Command::AskToLeave : Command::None;
        key(down ? Kind::KeyPressed : Kind::KeyReleased, keyCode(sym));
        if (down && sym == SDLK_F11) return Command::ToggleFullscreen;
        if (down && sym == SDLK_F12) return Command::Screenshot;
        break;
    }
    default:
        break;
    }
    return Command::None;
}

// Ends every touch still held, each at its last known position. Afterwards, moves and releases of
// the same button or fingers are ignored until a new press, since nothing remembers them any more.
void SdlInput::cancelAll() {
    if (mouseDown_) {
        mouseDown_ = false;
        touch(InputEvent::Kind::TouchCancelled, 0, mouseLast_);
    }
    // The sink runs inside this loop over fingers_, so it must not call back into handle() or
    // cancelAll(), which change the map.
    for (const auto& [key, f] : fingers_)
        touch(InputEvent::Kind::TouchCancelled, f.id, f.last);
    fingers_.clear();
}

} // namespace vf
