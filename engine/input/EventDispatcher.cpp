/*
 * Turns touches, keys, stick, wheel and pointer movement into calls on the listeners that nodes
 * register. A new touch is offered from front to back; listeners that accept it claim its id, and
 * its moves and end go to the claimants. A key press passes the front screen's handler, then the
 * keyboard focus, then the key listeners, and a press taken by one of the first two also uses up
 * its release. Handlers may remove listeners or nodes in the middle of a dispatch, so the loops
 * walk copies, check registration again and hold a reference to the node being called.
 */
#include "engine/input/EventDispatcher.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace vf {

namespace {

// Draw order of nodes carrying listeners: children below zero, the node, the rest.
void collectInDrawOrder(Node* node, std::vector<Node*>& out) {
    const auto& kids = node->getChildren();
    size_t i = 0;
    // Works only while the children are sorted by z order. With children at -1, 0 and 2, the first
    // loop takes -1, then the node itself is added, then 0 and 2 follow.
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) collectInDrawOrder(kids[i].get(), out);
    if (node->listenerCount() > 0) out.push_back(node);
    for (; i < kids.size(); ++i) collectInDrawOrder(kids[i].get(), out);
}

// Input reaches only the front screen (ScreenRegistry.h), or a watch's controls.
bool within(const Node* node) {
    return Stage::instance().screens().reaches(node);
}

// During a watch the player's keys are the controls' own keys, and nothing else hears them:
// no held key, no focus, no listener of the replayed game.
bool toWatchControls(KeyCode key, bool pressed) {
    const ScreenRegistry& screens = Stage::instance().screens();
    if (!screens.deliveringPlayerInput()) return false;
    // The stage raises the flag after it has found watch controls, which is why the pointer is
    // used unchecked.
    Node* controls = screens.watchControls();
    const ScreenRules* rules = controls->screenRules();
    // A handler may take the controls off the stage; the reference keeps the node, and the rules
    // read from it, until both calls are done.
    Ref<Node> keep = share(controls);
    if (rules && pressed && rules->onKeyPressed) rules->onKeyPressed(key);
    if (rules && !pressed && isBackKey(key) && rules->onBack) rules->onBack(key);
    // True even when the controls have no handler for the key, so it still goes no further.
    return true;
}

} // namespace

void EventDispatcher::addTouchListener(const Ref<TouchListener>& l, Node* node) {
    // A listener serves one node at a time: adding it again changes nothing until it has been
    // removed.
    if (!l || !node || l->registered_) return;
    l->node_ = node;
    l->registered_ = true;
    // Touch dispatch finds nodes by this count, so it must move with every add and remove; at zero
    // the node is passed over.
    node->listenerCount_++;
    touch_.push_back(l);
}

void EventDispatcher::addKeyListener(const Ref<KeyListener>& l, Node* node) {
    if (!l || !node || l->registered_) return;
    l->node_ = node;
    l->registered_ = true;
    node->listenerCount_++;
    keys_.push_back(l);
}

void EventDispatcher::removeTouchListener(TouchListener* l) {
    auto it = std::find_if(touch_.begin(), touch_.end(), [&](const Ref<TouchListener>& x) { return x.get() == l; });
    if (it == touch_.end()) return;
    // The list may hold the last reference, and the fields below are still written after the
    // erase.
    Ref<TouchListener> keep = *it;
    touch_.erase(it);
    if (keep->node_) keep->node_->listenerCount_--;
    // A dispatch in progress may still have this listener in its copy; the cleared flag makes it
    // skip the entry.
    keep->registered_ = false;
    keep->node_ = nullptr;
    // Without this, a listener added again later would receive the end of a touch it claimed in
    // its earlier registration.
    keep->claimed_.clear();
}

void EventDispatcher::removeKeyListener(KeyListener* l) {
    auto it = std::find_if(keys_.begin(), keys_.end(), [&](const Ref<KeyListener>& x) { return x.get() == l; });
    if (it == keys_.end()) return;
    Ref<KeyListener> keep = *it;
    keys_.erase(it);
    if (keep->node_) keep->node_->listenerCount_--;
    keep->registered_ = false;
    keep->node_ = nullptr;
}

void EventDispatcher::removeListenersFor(Node* node) {
    // Gathered first, because each removal erases from the list being walked.
    std::vector<TouchListener*> t;
    for (auto& l : touch_)
        if (l->node_ == node) t.push_back(l.get());
    for (auto* l : t) removeTouchListener(l);
    std::vector<KeyListener*> k;
    for (auto& l : keys_)
        if (l->node_ == node) k.push_back(l.get());
    for (auto* l : k) removeKeyListener(l);
}

std::vector<Ref<TouchListener>> EventDispatcher::orderedTouchListeners(Node* root) const {
    std::vector<Ref<TouchListener>> result;
    if (!root || touch_.empty()) return result;
    std::vector<Node*> nodes;
    collectInDrawOrder(root, nodes);
    // A higher rank is nearer the front. Listeners whose node is not under root get no rank and
    // are left out, so the lookups in the sort always find an entry.
    std::unordered_map<Node*, size_t> rank;
    for (size_t i = 0; i < nodes.size(); ++i) rank[nodes[i]] = i;
    for (auto& l : touch_)
        if (rank.count(l->node_)) result.push_back(l);
    // Front-most first; listeners of one node in the order they were added.
    std::stable_sort(result.begin(), result.end(), [&](const Ref<TouchListener>& a, const Ref<TouchListener>& b) {
        return rank[a->node_] > rank[b->node_];
    });
    return result;
}

Touch* EventDispatcher::findTouch(int id) {
    const auto found = down_.find(id);
    return found == down_.end() ? nullptr : &found->second;
}

bool EventDispatcher::isTouchDown(int id) const {
    return down_.count(id) != 0;
}

void EventDispatcher::touchBegan(int id, Vec2 location) {
    if (!Stage::instance().screens().deliveringPlayerInput()) {
        lastDevice_ = InputDevice::Pointer;
        if (focus_) focus_->pointerUsed();
    }
    if (findTouch(id)) finishTouch(id, location, true); // a lost release: cancel the old one
    Touch t;
    t.id = id;
    t.location = t.previousLocation = t.startLocation = location;
    // Recorded before the listeners run, so isTouchDown() is already true inside their handlers.
    down_.emplace(id, t);
    Node* scene = Stage::instance().getRunningScene();
    for (auto& l : orderedTouchListeners(scene)) {
        if (!l->registered_ || !l->enabled_ || !l->node_ || !l->node_->isActive()) continue;
        if (!l->onTouchBegan || !within(l->node_)) continue;
        Ref<Node> keep = share(l->node_);
        if (l->onTouchBegan(t)) {
            // The listener removed itself while accepting. Claiming now would leave a stale id
            // behind, so it neither claims nor swallows, and the touch goes on to those behind.
            if (!l->registered_) continue;
            l->claimed_.insert(id);
            // A listener that does not swallow keeps its claim but lets the search go on, so
            // several can follow one finger.
            if (l->swallow_) break;
        }
    }
}

// The touch listeners as they were when the dispatch began, in a buffer of the dispatcher's.
class TouchSnapshot {
  public:
    // One buffer for each depth of nesting: a touch sent from inside a handler takes the next
    // buffer and leaves the outer walk's list alone. list_ points into touchSnapshots_, so adding
    // a buffer must not move the earlier ones.
    explicit TouchSnapshot(EventDispatcher& d) : d_(d) {
        if (d_.touchSnapshots_.size() <= d_.touchDepth_) d_.touchSnapshots_.emplace_back();
        list_ = &d_.touchSnapshots_[d_.touchDepth_++];
        list_->assign(d_.touch_.begin(), d_.touch_.end());
    }
    ~TouchSnapshot() {
        // Lets go of the listeners but keeps the buffer for reuse. Snapshots must end in the
        // reverse order of their creation, which their use as local variables ensures.
        list_->clear();
        --d_.touchDepth_;
    }
    TouchSnapshot(const TouchSnapshot&) = delete;
    TouchSnapshot& operator=(const TouchSnapshot&) = delete;
    std::vector<Ref<TouchListener>>& listeners() { return *list_; }

  private:
    EventDispatcher& d_;
    std::vector<Ref<TouchListener>>* list_;
};

void EventDispatcher::touchMoved(int id, Vec2 location) {
    Touch* t = findTouch(id);
    if (!t) return;
    t->previousLocation = t->location;
    t->location = location;
    // t points into down_, and a handler may end this very touch; the copy stays valid for the
    // remaining listeners.
    Touch copy = *t;
    TouchSnapshot snapshot(*this);
    for (auto& l : snapshot.listeners()) {
        // The claim is checked at each step because an earlier handler may have finished the
        // touch. A registered listener has a node, so node_ needs no null check here.
        if (!l->registered_ || !l->claimed_.count(id) || !l->enabled_ || !l->node_->isActive()) continue;
        Ref<Node> keep = share(l->node_);
        if (l->onTouchMoved) l->onTouchMoved(copy);
    }
}

void EventDispatcher::finishTouch(int id, Vec2 location, bool cancelled) {
    Touch* t = findTouch(id);
    if (!t) return;
    t->previousLocation = t->location;
    t->location = location;
    Touch copy = *t;
    // Erased before the handlers run: the finger already counts as up for them, and finishing it
    // again from inside one does nothing.
    down_.erase(id);
    TouchSnapshot snapshot(*this);
    for (auto& l : snapshot.listeners()) {
        if (!l->registered_ || !l->claimed_.count(id)) continue;
        // Dropped even when the listener is disabled or its node inactive and so hears no ending;
        // otherwise the next touch with the same id would appear claimed.
        l->claimed_.erase(id);
        if (!l->enabled_ || !l->node_->isActive()) continue;
        Ref<Node> keep = share(l->node_);
        // A touch that began before another screen came to the front presses nothing there.
        auto& fn = cancelled || !within(l->node_) ? l->onTouchCancelled : l->onTouchEnded;
        if (fn) fn(copy);
    }
}

void EventDispatcher::touchEnded(int id, Vec2 location) { finishTouch(id, location, false); }
void EventDispatcher::touchCancelled(int id, Vec2 location) { finishTouch(id, location, true); }

void EventDispatcher::keyPressed(KeyCode key) {
    // Comes before held_ is touched, so a key the player holds during a watch cannot block the
    // same key in the replay.
    if (toWatchControls(key, true)) return;
    // A second press without a release (lost on the way) is not news.
    if (!held_.insert(key).second) return;
    lastDevice_ = isGamepadKey(key) ? InputDevice::Controller : InputDevice::Keyboard;
    // The front screen's own keys first, then the focus walking its buttons, then its listeners.
    ScreenRegistry& screens = Stage::instance().screens();
    if (Node* front = screens.front()) {
        const ScreenRules* rules = front->screenRules();
        Ref<Node> keep = share(front);
        if (rules->onKeyPressed && rules->onKeyPressed(key)) {
            // Remembered so that keyReleased() drops the matching release; otherwise a Back key
            // that pressed something here would also step back when let go.
            takenOnPress_.insert(key);
            return;
        }
    }
    if (focus_ && focus_->keyPressed(key)) {
        takenOnPress_.insert(key);
        return;
    }
    deliverKey(key, true);
}

void EventDispatcher::keyReleased(KeyCode key) {
    if (toWatchControls(key, false)) return;
    held_.erase(key);
    // Back acts on release, and only if the press was not taken. A Back that no screen accepts
    // falls through to the listeners as an ordinary release.
    if (takenOnPress_.erase(key)) return;
    if (isBackKey(key) && Stage::instance().screens().offerBack(key)) return;
    deliverKey(key, false);
}

void EventDispatcher::deliverKey(KeyCode key, bool pressed) {
    // Key listeners are called in the order they were added, not by drawing order, and none can
    // stop the key from reaching the next.
    auto snapshot = keys_;
    for (auto& l : snapshot) {
        if (!l->registered_ || !l->enabled_ || !l->node_ || !l->node_->isActive()) continue;
        if (!within(l->node_)) continue;
        Ref<Node> keep = share(l->node_);
        auto& fn = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (fn) fn(key);
    }
}

void EventDispatcher::axisMoved(GamepadAxis a, float value) {
    if (Stage::instance().screens().deliveringPlayerInput()) return; // the stick steers no replay
    const size_t i = size_t(a);
    if (i >= axes_.size()) return;
    // A reading of 1.7 is stored as 1 and NaN as 0, so readers of the axes get a value from -1 to
    // 1.
    axes_[i] = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    // A stick resting slightly off centre is stored too, but does not make the controller the last
    // device used.
    if (std::fabs(axes_[i]) > kStickInUse) lastDevice_ = InputDevice::Controller;
}

void EventDispatcher::wheel(Vec2 location, float dy) {
    if (!std::isfinite(dy) || dy == 0) return;
    Node* scene = Stage::instance().getRunningScene();
    for (auto& l : orderedTouchListeners(scene)) {
        if (!l->registered_ || !l->enabled_ || !l->node_ || !l->node_->isActive()) continue;
        if (!l->onWheel || !within(l->node_)) continue;
        Ref<Node> keep = share(l->node_);
        // The first listener to return true ends the search. The location is not tested here, so a
        // listener must check for itself whether the pointer is over it.
        if (l->onWheel(location, dy)) return;
    }
}

void EventDispatcher::pointerMoved(Vec2) {
    if (Stage::instance().screens().deliveringPlayerInput()) return;
    lastDevice_ = InputDevice::Pointer;
    if (focus_) focus_->pointerUsed();
}

void EventDispatcher::releaseHeldInput(bool gamepadOnly) {
    // Copied out because held_ shrinks in the loop below and handlers may change it as well.
    std::vector<KeyCode> keys;
    for (KeyCode k : held_)
        if (!gamepadOnly || isGamepadKey(k)) keys.push_back(k);
    // Let go, not pressed: the listeners hear the releases, but no Back or button acts on them.
    for (KeyCode k : keys) {
        held_.erase(k);
        // A key taken on press is forgotten silently, just as its ordinary release would be.
        if (!takenOnPress_.erase(k)) deliverKey(k, false);
    }
    // Done for both kinds of release, so a stick held over when input is lost does not go on
    // steering.
    axes_.fill(0);
}

void EventDispatcher::clear() {
    for (auto& l : touch_) {
        // The nodes may outlive this call, so their counts are given back. Touches still down are
        // forgotten without a cancel call.
        if (l->node_) l->node_->listenerCount_--;
        l->registered_ = false;
        l->node_ = nullptr;
        l->claimed_.clear();
    }
    for (auto& l : keys_) {
        if (l->node_) l->node_->listenerCount_--;
        l->registered_ = false;
        l->node_ = nullptr;
    }
    touch_.clear();
    keys_.clear();
    down_.clear();
    held_.clear();
    takenOnPress_.clear();
    lastDevice_ = InputDevice::Pointer;
    axes_.fill(0);
    if (focus_) focus_->clear();
}

} // namespace vf
