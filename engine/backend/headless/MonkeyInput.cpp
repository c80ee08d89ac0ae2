/*
 * Turns a stream of random numbers into gestures played on a HeadlessBackend. next() is a small
 * state machine: phase_ names the gesture under way, which a call moves on or closes, and in Idle
 * one draw picks the next gesture by the band it falls in. Events go through emit(), which records
 * them before it delivers them, while run() alternates next() with the frames it asked for. What
 * follows from a seed depends on the order and number of draws from state_, so adding, dropping or
 * reordering one changes the input after it.
 */
#include "engine/backend/headless/MonkeyInput.h"

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"

#include <algorithm>
#include <cstdlib>

namespace vf {

namespace {

Rect visibleRect() {
    const Stage& stage = Stage::instance();
    return {stage.getVisibleOrigin(), stage.getVisibleSize()};
}

Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), x1 = std::min(a.getMaxX(), b.getMaxX());
    const float y0 = std::max(a.getMinY(), b.getMinY()), y1 = std::min(a.getMaxY(), b.getMaxY());
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// On-screen rectangles of shown, active nodes that carry listeners, in draw order.
void collectTargets(const Node* node, const Rect& visible, std::vector<Rect>& out) {
    // A hidden node ends the walk, so its children are skipped with it. A node that is inactive or
    // has no listeners merely adds no rectangle; its children are still visited.
    if (!node->isVisible()) return;
    if (node->listenerCount() > 0 && node->isActive()) {
        const Size cs = node->getContentSize();
        const Rect box = rectApply(Rect(0, 0, cs.width, cs.height), node->nodeToWorldTransform());
        // The clipped part is kept, not the whole box, so a touch aimed at a node half off the
        // screen lands on the half that shows.
        const Rect on = intersection(box, visible);
        if (on.size.width > 0 && on.size.height > 0) out.push_back(on);
    }
    for (const auto& child : node->getChildren())
        collectTargets(child.get(), visible, out);
}

// Keys the game steers with, and the other keys and buttons it answers.
constexpr KeyCode kSteeringKeys[] = {KeyCode::Up,        KeyCode::Down,         KeyCode::Left,
                                     KeyCode::Right,     KeyCode::W,            KeyCode::A,
                                     KeyCode::S,         KeyCode::D,            KeyCode::GamepadUp,
                                     KeyCode::GamepadDown, KeyCode::GamepadLeft, KeyCode::GamepadRight};
// Back and Backspace are absent because next() gives them a band of their own.
constexpr KeyCode kPressedKeys[] = {
    KeyCode::Enter,    KeyCode::Space,    KeyCode::P,        KeyCode::Num1,        KeyCode::Num2,
    KeyCode::Num3,     KeyCode::Z,        KeyCode::X,        KeyCode::C,           KeyCode::Up,
    KeyCode::Down,     KeyCode::Tab,      KeyCode::GamepadA, KeyCode::GamepadB,    KeyCode::GamepadX,
    KeyCode::GamepadY, KeyCode::GamepadStart, KeyCode::GamepadBack, KeyCode::GamepadDown};

// What a keyboard-only and a controller-only player have: keys held to steer, keys pressed.
constexpr KeyCode kKeyboardHeld[] = {KeyCode::Up, KeyCode::Down, KeyCode::Left, KeyCode::Right,
                                     KeyCode::W,  KeyCode::A,    KeyCode::S,    KeyCode::D};
// Enter and Down stand twice, which gives each 2 chances in 18 instead of 1. The controller's
// table repeats GamepadA and GamepadDown for the same effect, 2 in 12.
constexpr KeyCode kKeyboardPressed[] = {
    KeyCode::Enter, KeyCode::Space, KeyCode::P,     KeyCode::Num1,      KeyCode::Num2,
    KeyCode::Num3,  KeyCode::Z,     KeyCode::X,     KeyCode::C,         KeyCode::Up,
    KeyCode::Down,  KeyCode::Left,  KeyCode::Right, KeyCode::Tab,       KeyCode::Back,
    KeyCode::Backspace, KeyCode::Enter, KeyCode::Down};
constexpr KeyCode kControllerHeld[] = {KeyCode::GamepadUp, KeyCode::GamepadDown,
                                       KeyCode::GamepadLeft, KeyCode::GamepadRight};
constexpr KeyCode kControllerPressed[] = {
    KeyCode::GamepadA,    KeyCode::GamepadB,    KeyCode::GamepadX,     KeyCode::GamepadY,
    KeyCode::GamepadStart, KeyCode::GamepadBack, KeyCode::GamepadUp,   KeyCode::GamepadDown,
    KeyCode::GamepadLeft, KeyCode::GamepadRight, KeyCode::GamepadA,    KeyCode::GamepadDown};

// The remainder keeps the index inside the table whatever its length, so one drawn number serves
// tables of different sizes: 20 in a table of 8 picks entry 4.
template <size_t N> KeyCode pick(const KeyCode (&keys)[N], int index) {
    return keys[size_t(index) % N];
}

// std::clamp needs its low bound no greater than its high one, so the rectangle must not have a
// negative size.
Vec2 clampInto(Vec2 p, const Rect& r) {
    return {std::clamp(p.x, r.getMinX(), r.getMaxX()), std::clamp(p.y, r.getMinY(), r.getMaxY())};
}

} // namespace

MonkeyInput::MonkeyInput(long seed) {
    // The layout srand48 gives the shared generator, applied to our own state.
    state_[0] = 0x330E;
    // Only the low 32 bits of the seed are used, 16 in each word: 65537 puts 1 in both. Seeds that
    // differ only above those bits give the same input.
    state_[1] = static_cast<unsigned short>(seed & 0xffff);
    state_[2] = static_cast<unsigned short>((seed >> 16) & 0xffff);
}

double MonkeyInput::fraction() {
    return erand48(state_);
}

// nrand48 never returns a negative number, so the remainder lies in 0..hi - lo: for between(2, 4)
// a draw of 7 leaves 1 and gives 3. hi must not be below lo; at lo - 1 the divisor would be zero.
int MonkeyInput::between(int lo, int hi) {
    return lo + int(nrand48(state_) % long(hi - lo + 1));
}

// With chance bias_ the point falls in one listener's on-screen rectangle, each rectangle being
// equally likely whatever its size. Without a running scene or a target the visible rectangle is
// used instead, which also keeps between() from getting an empty range.
Vec2 MonkeyInput::pickPoint() {
    const Rect visible = visibleRect();
    Rect area = visible;
    if (fraction() < bias_) {
        std::vector<Rect> targets;
        if (const Scene* scene = Stage::instance().getRunningScene())
            collectTargets(scene, visible, targets);
        if (!targets.empty()) area = targets[size_t(between(0, int(targets.size()) - 1))];
    }
    // Narrowing to float can round a fraction just below 1 up to 1, so a point may lie exactly on
    // the far edge.
    const float fx = float(fraction()), fy = float(fraction());
    return {area.origin.x + fx * area.size.width, area.origin.y + fy * area.size.height};
}

// History loses its oldest event once it is over the limit, while injected_ goes on counting.
// KeyRelease sends both the press and the release; KeyUp sends the release alone, for a key that
// an earlier KeyDown left held.
void MonkeyInput::emit(HeadlessBackend& backend, const MonkeyEvent& e) {
    history_.push_back(e);
    if (history_.size() > kKeptEvents) history_.pop_front();
    ++injected_;
    switch (e.kind) {
    case MonkeyEvent::Kind::TouchDown:
        backend.touchDown(kTouchId, e.location);
        break;
    case MonkeyEvent::Kind::TouchMove:
        backend.touchMove(kTouchId, e.location);
        break;
    case MonkeyEvent::Kind::TouchUp:
        backend.touchUp(kTouchId, e.location);
        break;
    case MonkeyEvent::Kind::KeyRelease:
        backend.keyPress(e.key);
        backend.keyRelease(e.key);
        break;
    case MonkeyEvent::Kind::FocusLost:
        if (onFocusChange) onFocusChange(false);
        break;
    case MonkeyEvent::Kind::FocusGained:
        if (onFocusChange) onFocusChange(true);
        break;
    case MonkeyEvent::Kind::KeyDown:
        backend.keyPress(e.key);
        break;
    case MonkeyEvent::Kind::KeyUp:
        backend.keyRelease(e.key);
        break;
    case MonkeyEvent::Kind::Stick:
        backend.stick(e.axis, e.value);
        break;
    case MonkeyEvent::Kind::Wheel:
        backend.wheel(e.location, e.value);
        break;
    case MonkeyEvent::Kind::GamepadRemoved:
        backend.gamepadRemoved();
        break;
    }
}

bool MonkeyInput::next(HeadlessBackend& backend, int& framesToWait) {
    switch (phase_) {
    case Phase::Holding:
        if (stepsLeft_ > 0) {
            // Walk towards the target with a little wobble, as a thumb does.
            const Vec2 step = (dragTarget_ - finger_) / float(stepsLeft_);
            // Up to 3 units either way on each axis. The step is worked out afresh from where the
            // finger is, so wobble does not add up: 30 units with 3 steps left gives 10, and the
            // last step covers whatever remains.
            const Vec2 wobble{float(fraction() - 0.5) * 6, float(fraction() - 0.5) * 6};
            finger_ = clampInto(finger_ + step + wobble, visibleRect());
            --stepsLeft_;
            emit(backend, {MonkeyEvent::Kind::TouchMove, finger_});
            framesToWait = between(1, 3);
            return false;
        }
        // The release takes a call of its own, after the frames that followed the last move. A tap
        // has no steps and comes here on its second call.
        emit(backend, {MonkeyEvent::Kind::TouchUp, finger_});
        phase_ = Phase::Idle;
        ++completed_;
        framesToWait = between(2, 40);
        return true;
    case Phase::Unfocused:
        emit(backend, {MonkeyEvent::Kind::FocusGained, {}});
        phase_ = Phase::Idle;
        ++completed_;
        framesToWait = between(5, 30);
        return true;
    case Phase::HoldingKey:
        emit(backend, {MonkeyEvent::Kind::KeyUp, {}, heldKey_});
        phase_ = Phase::Idle;
        ++completed_;
        framesToWait = between(2, 20);
        return true;
    case Phase::Tilting:
        // Both axes go back to 0 in one call, two events that count as one gesture.
        for (GamepadAxis a : {GamepadAxis::LeftX, GamepadAxis::LeftY})
            emit(backend, {MonkeyEvent::Kind::Stick, {}, KeyCode::Unknown, a, 0});
        phase_ = Phase::Idle;
        ++completed_;
        framesToWait = between(2, 20);
        return true;
    case Phase::Idle:
        break;
    }

    // Read only when Idle, so a gesture begun before setHands() still ends in the way it started.
    if (hands_ != MonkeyHands::All) return nextOneDevice(backend, framesToWait);
    const double r = fraction();
    // Bands of r: touches below 0.80, other controls to 0.86, Back to 0.92, Backspace to 0.96,
    // then focus loss. This band has to be taken out before the r < 0.96 test below, which would
    // otherwise turn it into Back.
    if (r >= 0.80 && r < 0.86) return nextControl(backend, r, framesToWait);
    if (r < 0.80) {
        // A tap (up after a few frames) or a press that is held and dragged, sometimes in place.
        finger_ = pickPoint();
        emit(backend, {MonkeyEvent::Kind::TouchDown, finger_});
        phase_ = Phase::Holding;
        if (r < 0.52) {
            stepsLeft_ = 0;
            framesToWait = between(1, 4);
        } else {
            // The far point is drawn even when the press stays in place, so the numbers left for
            // later draws do not depend on this choice. A still press keeps wobbling around the
            // spot where it went down.
            const bool still = fraction() < 0.2;
            const Vec2 far = pickPoint();
            dragTarget_ = still ? finger_ : far;
            stepsLeft_ = between(2, 12);
            framesToWait = between(1, 3);
        }
        return false;
    }
    if (r < 0.96) {
        const KeyCode key = r < 0.92 ? KeyCode::Back : KeyCode::Backspace;
        emit(backend, {MonkeyEvent::Kind::KeyRelease, {}, key});
        ++completed_;
        framesToWait = between(5, 30);
        return true;
    }
    emit(backend, {MonkeyEvent::Kind::FocusLost, {}});
    phase_ = Phase::Unfocused;
    framesToWait = between(10, 60);
    return false;
}

// Splits the band next() handed over, using the same r and not a new draw, so the limits continue
// from 0.80 and must move together with those in next(). Steering keys get 0.025 of all draws, key
// presses 0.02, the stick 0.01, the wheel 0.004 and unplugging 0.001; an r of 0.857 turns the
// wheel.
bool MonkeyInput::nextControl(HeadlessBackend& backend, double r, int& framesToWait) {
    using Kind = MonkeyEvent::Kind;
    if (r < 0.825) {
        heldKey_ = kSteeringKeys[between(0, int(std::size(kSteeringKeys)) - 1)];
        emit(backend, {Kind::KeyDown, {}, heldKey_});
        phase_ = Phase::HoldingKey;
        framesToWait = between(5, 60);
        return false;
    }
    if (r < 0.845) {
        emit(backend, {Kind::KeyRelease, {}, kPressedKeys[between(0, int(std::size(kPressedKeys)) - 1)]});
        ++completed_;
        framesToWait = between(5, 30);
        return true;
    }
    if (r < 0.855) return tiltStick(backend, framesToWait);
    if (r < 0.859) {
        // The wheel moves by a whole number from -3 to 3, and 0 can come up. Braces evaluate left
        // to right, so the point is drawn before the amount.
        emit(backend, {Kind::Wheel, pickPoint(), KeyCode::Unknown, GamepadAxis::LeftX,
                       float(between(-3, 3))});
    } else {
        emit(backend, {Kind::GamepadRemoved, {}});
    }
    ++completed_;
    framesToWait = between(5, 30);
    return true;
}

// Each axis gets its own draw, X first, stretched from 0..1 to -1..1: 0.75 becomes 0.5. Leaving
// the phase at Tilting is what makes the following next() or finish() centre the stick.
bool MonkeyInput::tiltStick(HeadlessBackend& backend, int& framesToWait) {
    for (GamepadAxis a : {GamepadAxis::LeftX, GamepadAxis::LeftY})
        emit(backend, {MonkeyEvent::Kind::Stick, {}, KeyCode::Unknown, a, float(fraction() * 2 - 1)});
    phase_ = Phase::Tilting;
    framesToWait = between(5, 60);
    return false;
}

// Uses no touches. Hands other than Keyboard are treated as the controller. Both hold a key below
// 0.25, but an r of 0.30 is a key press on the keyboard and a stick tilt on the controller; from
// 0.97 the keyboard loses focus, while the controller is unplugged up to 0.98 and loses focus
// after that.
bool MonkeyInput::nextOneDevice(HeadlessBackend& backend, int& framesToWait) {
    using Kind = MonkeyEvent::Kind;
    const bool keyboard = hands_ == MonkeyHands::Keyboard;
    const double r = fraction();
    // Drawn before the branches, so that each gesture starts with the same two draws even when it
    // needs no key.
    const int index = between(0, 1 << 20);
    if (r < 0.25) {
        heldKey_ = keyboard ? pick(kKeyboardHeld, index) : pick(kControllerHeld, index);
        emit(backend, {Kind::KeyDown, {}, heldKey_});
        phase_ = Phase::HoldingKey;
        framesToWait = between(5, 60);
        return false;
    }
    if (r < 0.35 && !keyboard) return tiltStick(backend, framesToWait);
    if (r < 0.97) {
        emit(backend, {Kind::KeyRelease, {},
                       keyboard ? pick(kKeyboardPressed, index) : pick(kControllerPressed, index)});
        ++completed_;
        framesToWait = between(3, 30);
        return true;
    }
    if (r < 0.98 && !keyboard) {
        emit(backend, {Kind::GamepadRemoved, {}});
        ++completed_;
        framesToWait = between(5, 30);
        return true;
    }
    emit(backend, {Kind::FocusLost, {}});
    phase_ = Phase::Unfocused;
    framesToWait = between(10, 60);
    return false;
}

int MonkeyInput::run(HeadlessBackend& backend, int gestures,
                     const std::function<bool()>& perFrame) {
    // Counted from the gestures already completed, so one still under way from earlier next()
    // calls counts as the first. With `gestures` at 0 the inGesture() test still sees that one
    // through to its end.
    const int target = completed_ + gestures;
    const Stage& stage = Stage::instance();
    int frames = 0;
    while (completed_ < target || inGesture()) {
        int wait = 1;
        next(backend, wait);
        for (int i = 0; i < wait; ++i) {
            backend.stepFrame();
            ++frames;
            // Tested after each frame, inside the waits too, so a stop takes effect within one
            // frame and that frame is counted. finish() then injects the release, but no further
            // frame is run here.
            if (stage.isEnding() || (perFrame && !perFrame())) {
                finish(backend);
                return frames;
            }
        }
    }
    return frames;
}

// phase_ has one value, so at most one of these closings applies, and in Idle nothing is sent. A
// gesture cut short here is not added to completed_.
void MonkeyInput::finish(HeadlessBackend& backend) {
    if (phase_ == Phase::Holding) emit(backend, {MonkeyEvent::Kind::TouchUp, finger_});
    if (phase_ == Phase::Unfocused) emit(backend, {MonkeyEvent::Kind::FocusGained, {}});
    if (phase_ == Phase::HoldingKey) emit(backend, {MonkeyEvent::Kind::KeyUp, {}, heldKey_});
    if (phase_ == Phase::Tilting)
        for (GamepadAxis a : {GamepadAxis::LeftX, GamepadAxis::LeftY})
            emit(backend, {MonkeyEvent::Kind::Stick, {}, KeyCode::Unknown, a, 0});
    phase_ = Phase::Idle;
    stepsLeft_ = 0;
}

} // namespace vf
