#pragma once
// Delivers touches and keys to listeners bound to nodes of the running scene. Listeners of a
// node that is off the stage or paused receive nothing, and neither do those outside the front
// screen (ScreenRegistry.h): a new touch, a key, the wheel go only to the front screen's
// listeners, a touch claimed before another screen came to the front ends as cancelled, and a
// back key released goes down the screen stack before any listener hears it.
//
// A key press goes first to the front screen's own keys, then to the keyboard focus, then to
// the listeners; a press taken by the screen or the focus keeps its release from the rest.
#include "engine/input/KeyFocus.h"
#include "engine/input/Listeners.h"

#include <array>
#include <deque>
#include <set>
#include <unordered_map>
#include <vector>

namespace vf {

class Node;

// What the player used last: a finger or the mouse, the keyboard, or a game controller.
enum class InputDevice { Pointer, Keyboard, Controller };

class EventDispatcher {
public:
    void addTouchListener(const Ref<TouchListener>& l, Node* node);
    void addKeyListener(const Ref<KeyListener>& l, Node* node);
    void removeTouchListener(TouchListener* l);
    void removeKeyListener(KeyListener* l);
    void removeListenersFor(Node* node);

    // Front-most first. Locations in design coordinates.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);
    // A stick moved; values outside -1..1 are clamped, anything not a number is 0.
    void axisMoved(GamepadAxis axis, float value);
    // The wheel or touchpad scrolled with the pointer at `location`.
    void wheel(Vec2 location, float dy);
    // The mouse moved without a button down.
    void pointerMoved(Vec2 location);
    // The window lost focus or a controller went away: every held key (or only the
    // controller's) is released to the listeners, and the stick goes back to rest.
    void releaseHeldInput(bool gamepadOnly = false);

    // ---- what is held now ----
    bool isKeyDown(KeyCode key) const { return held_.count(key) != 0; }
    bool anyKeyDown() const { return !held_.empty(); }
    float axis(GamepadAxis a) const { return axes_[size_t(a)]; }

    // The keyboard focus, offered key presses before the listeners; not owned.
    void setKeyFocus(KeyFocus* focus) { focus_ = focus; }
    KeyFocus* keyFocus() const { return focus_; }
    // The device of the latest press, touch, pointer move or tilted stick (Pointer at first).
    InputDevice lastDevice() const { return lastDevice_; }
    // A stick tilted further than this counts as the controller in use.
    static constexpr float kStickInUse = 0.5f;

    bool isTouchDown(int id) const;
    size_t touchListenerCount() const { return touch_.size(); }
    void clear();

private:
    struct Active {
        Touch touch;
    };
    std::vector<Ref<TouchListener>> orderedTouchListeners(Node* root) const;
    void finishTouch(int id, Vec2 location, bool cancelled);
    // To the enabled, active key listeners of the front screen.
    void deliverKey(KeyCode key, bool pressed);
    Touch* findTouch(int id);

    std::vector<Ref<TouchListener>> touch_;
    std::vector<Ref<KeyListener>> keys_;
    // By finger: many fingers at once cost each event the same.
    std::unordered_map<int, Touch> down_;
    std::set<KeyCode> held_;
    // Presses the front screen or the focus took: their releases are not delivered either.
    std::set<KeyCode> takenOnPress_;
    InputDevice lastDevice_ = InputDevice::Pointer;
    std::array<float, kGamepadAxisCount> axes_{};
    KeyFocus* focus_ = nullptr;
    // Copies of touch_ to walk while handlers change it, one per nesting level, kept between
    // calls so that a steady drag allocates nothing.
    std::deque<std::vector<Ref<TouchListener>>> touchSnapshots_;
    size_t touchDepth_ = 0;
    friend class TouchSnapshot;
};

} // namespace vf
