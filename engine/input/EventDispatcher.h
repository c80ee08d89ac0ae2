#pragma once
// Delivers touches and keys to listeners bound to nodes of the running scene. Listeners of a
// node that is off the stage or paused receive nothing.
#include "engine/input/KeyFocus.h"
#include "engine/input/Listeners.h"

#include <array>
#include <deque>
#include <set>
#include <vector>

namespace vf {

class Node;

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
    // The front-most node whose enabled, active listener is modal, or null.
    Node* frontModalNode(Node* root) const;

    bool isTouchDown(int id) const;
    size_t touchListenerCount() const { return touch_.size(); }
    size_t keyListenerCount() const { return keys_.size(); }
    void clear();

private:
    struct Active {
        Touch touch;
    };
    std::vector<Ref<TouchListener>> orderedTouchListeners(Node* root) const;
    void finishTouch(int id, Vec2 location, bool cancelled);
    Touch* findTouch(int id);

    std::vector<Ref<TouchListener>> touch_;
    std::vector<Ref<KeyListener>> keys_;
    std::vector<Touch> down_;
    std::set<KeyCode> held_;
    // Presses the focus used: their releases are not delivered either.
    std::set<KeyCode> usedByFocus_;
    std::array<float, kGamepadAxisCount> axes_{};
    KeyFocus* focus_ = nullptr;
    // Copies of touch_ to walk while handlers change it, one per nesting level, kept between
    // calls so that a steady drag allocates nothing.
    std::deque<std::vector<Ref<TouchListener>>> touchSnapshots_;
    size_t touchDepth_ = 0;
    friend class TouchSnapshot;
};

} // namespace vf
