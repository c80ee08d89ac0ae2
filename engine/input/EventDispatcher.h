#pragma once
// Delivers touches and keys to listeners bound to nodes of the running scene. Listeners of a
// node that is off the stage or paused receive nothing.
#include "engine/input/Listeners.h"

#include <deque>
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
    // Copies of touch_ to walk while handlers change it, one per nesting level, kept between
    // calls so that a steady drag allocates nothing.
    std::deque<std::vector<Ref<TouchListener>>> touchSnapshots_;
    size_t touchDepth_ = 0;
    friend class TouchSnapshot;
};

} // namespace vf
