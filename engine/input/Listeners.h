#pragma once
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"

#include <functional>
#include <set>

namespace vf {

class Node;

// Offered each new touch (front-most node first); began returns whether it claims the touch.
// Moved, ended and cancelled go to claimers only. A swallowing claimer hides the touch from
// every listener behind it.
class TouchListener : public RefCounted {
public:
    static Ref<TouchListener> create() { return make<TouchListener>(); }
    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;
    // The mouse wheel or a touchpad scrolled by `dy` lines (positive: content moves up) with the
    // pointer at `location`; offered front-most first until one returns true.
    std::function<bool(Vec2 location, float dy)> onWheel;
    void setSwallowTouches(bool s) { swallow_ = s; }
    // Disabled listeners are skipped but stay registered.
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }
    bool hasClaimed(int touchId) const { return claimed_.count(touchId) != 0; }
    size_t claimedCount() const { return claimed_.size(); }

private:
    friend class EventDispatcher;
    Node* node_ = nullptr;
    bool swallow_ = false;
    bool enabled_ = true;
    bool registered_ = false;
    std::set<int> claimed_;
};

class KeyListener : public RefCounted {
public:
    static Ref<KeyListener> create() { return make<KeyListener>(); }
    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }

private:
    friend class EventDispatcher;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool registered_ = false;
};

} // namespace vf
