#pragma once
// Random input for smoke runs: taps, presses held and dragged along a path, releases, the Back
// and Backspace keys, steering keys held down, presses of the game's other keys and controller
// buttons, the controller's stick tilted and let go, the mouse wheel, an unplugged controller,
// and losing and regaining focus. It draws from its own 48-bit state, never
// from the game's generator, so running the monkey does not change what the game draws; the
// same seed on the same game gives the same input.
#include "engine/core/Geometry.h"
#include "engine/core/SteppedSession.h"
#include "engine/input/Touch.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace vf {

class HeadlessBackend;

struct MonkeyEvent {
    enum class Kind {
        TouchDown, TouchMove, TouchUp, KeyRelease, FocusLost, FocusGained,
        KeyDown, KeyUp, // a key held over several frames
        Stick,          // axis, value (0 lets it go)
        Wheel,          // location, value
        GamepadRemoved,
    };
    Kind kind;
    Vec2 location;                  // touches and the wheel, design coordinates
    KeyCode key = KeyCode::Unknown; // KeyRelease (pressed and released in one frame), KeyDown/Up
    GamepadAxis axis = GamepadAxis::LeftX;
    float value = 0;
    bool operator==(const MonkeyEvent&) const = default;
};

class MonkeyInput {
  public:
    // The monkey's finger.
    static constexpr int kTouchId = 0;

    explicit MonkeyInput(long seed);

    // Share of touches aimed at nodes that carry input listeners (0..1, default 0.7); the
    // rest land anywhere in the visible rectangle.
    void setListenerBias(double share) { bias_ = share; }
    void setHands(MonkeyHands hands) { hands_ = hands; }
    MonkeyHands hands() const { return hands_; }
    // Called for FocusLost (false) and FocusGained (true); the caller maps them to what the
    // platform would do (notifications, background / foreground). Without a handler the
    // markers are still drawn and recorded, so a seed gives the same input either way.
    std::function<void(bool hasFocus)> onFocusChange;

    // Injects the next step of the current gesture, starting a new gesture when none is under
    // way, and sets how many frames to run before the next call (at least 1). Returns true when
    // this step completed a gesture. A caller runs N gestures as:
    //   for (int done = 0; done < N;) { int wait; done += m.next(b, wait); b.run(wait / 60.0); }
    bool next(HeadlessBackend& backend, int& framesToWait);
    // Runs `gestures` whole gestures with their frames; stops early when the stage is ending or
    // perFrame returns false (a held finger is released first). Returns the frames run.
    int run(HeadlessBackend& backend, int gestures, const std::function<bool()>& perFrame = {});
    // Releases a finger still down (and returns focus) so nothing is left hanging.
    void finish(HeadlessBackend& backend);

    bool inGesture() const { return phase_ != Phase::Idle; }
    int gesturesCompleted() const { return completed_; }
    // The latest events injected, in order: at most kKeptEvents, so that a run of millions
    // of events stays the same size.
    static constexpr size_t kKeptEvents = 8192;
    const std::deque<MonkeyEvent>& history() const { return history_; }
    // Every event injected since construction.
    uint64_t eventsInjected() const { return injected_; }

  private:
    enum class Phase { Idle, Holding, Unfocused, HoldingKey, Tilting };
    // The gestures without a finger: held keys, key presses, the stick, the wheel, unplugging.
    bool nextControl(HeadlessBackend& backend, double r, int& framesToWait);
    // A gesture of a keyboard-only or controller-only player.
    bool nextOneDevice(HeadlessBackend& backend, int& framesToWait);
    // Both axes of the stick to random tilts, held until the next call.
    bool tiltStick(HeadlessBackend& backend, int& framesToWait);

    double fraction();           // [0, 1)
    int between(int lo, int hi); // [lo, hi]
    Vec2 pickPoint();
    void emit(HeadlessBackend& backend, const MonkeyEvent& e);

    unsigned short state_[3];
    double bias_ = 0.7;
    MonkeyHands hands_ = MonkeyHands::All;
    Phase phase_ = Phase::Idle;
    Vec2 finger_;
    Vec2 dragTarget_;
    int stepsLeft_ = 0;
    KeyCode heldKey_ = KeyCode::Unknown;
    int completed_ = 0;
    std::deque<MonkeyEvent> history_;
    uint64_t injected_ = 0;
};

} // namespace vf
