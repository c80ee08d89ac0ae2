/*
 * Tracks the nodes on the stage in two lists of plain pointers: named screens, and nodes holding
 * input rules. enter() and leave() keep both up to date, and every input question is worked out
 * afresh from the second list and the tree. front() picks the node that owns the input, reaches()
 * and isInFront() test a node against it, and offerBack() walks stack() down from it. Nothing here
 * retains a node, so leave() must run before a listed node is destroyed.
 */
#include "engine/core/ScreenRegistry.h"

#include "engine/core/Node.h"

#include <algorithm>

namespace vf {

Node* ScreenRegistry::findByName(const std::string& name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return e.screen;
    return nullptr;
}

bool ScreenRegistry::contains(const Node* screen) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.screen == screen; });
}

void ScreenRegistry::enter(Node* screen) {
    if (!screen) return;
    if (screen->isScreen() && !contains(screen)) {
        entries_.push_back({screen, screen->screenId()});
        ++revision_;
    }
    // Rules alone put a node here, without an entry or a new revision; the search keeps a repeated
    // call from listing it twice.
    if (screen->screenRules() && std::find(ruled_.begin(), ruled_.end(), screen) == ruled_.end())
        ruled_.push_back(screen);
}

void ScreenRegistry::leave(Node* screen) {
    // Done before the early return below, since a node with rules need not have an entry.
    ruled_.erase(std::remove(ruled_.begin(), ruled_.end(), screen), ruled_.end());
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.screen == screen; });
    if (it == entries_.end()) return;
    entries_.erase(it);
    ++revision_;
}

void ScreenRegistry::clear() {
    ruled_.clear();
    watch_ = nullptr;
    playerInput_ = false;
    // 0 stands for no front screen, so a noteFront() that then finds none counts no change.
    frontSerial_ = 0;
    if (entries_.empty()) return;
    entries_.clear();
    ++revision_;
}

bool ScreenRegistry::isShown(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return node != nullptr;
}

bool ScreenRegistry::isWithin(const Node* node, const Node* ancestor) {
    for (const Node* n = node; n; n = n->getParent())
        if (n == ancestor) return true;
    return false;
}

bool ScreenRegistry::drawnAfter(const Node* a, const Node* b) {
    if (!a || !b || a == b) return false;
    auto depth = [](const Node* n) {
        int d = 0;
        for (; n->getParent(); n = n->getParent())
            ++d;
        return d;
    };
    // Climb to one depth, keeping the child each came up from.
    const Node *x = a, *y = b, *fromX = nullptr, *fromY = nullptr;
    int dx = depth(a), dy = depth(b);
    // With a at depth 4 and b at depth 2, x climbs twice and fromX ends at depth 3: b's own child
    // if b holds a, whose z-order decides.
    for (; dx > dy; --dx) fromX = x, x = x->getParent();
    for (; dy > dx; --dy) fromY = y, y = y->getParent();
    // One holds the other: a child below z-order 0 is drawn before its parent, the rest after.
    if (x == y) return fromX ? fromX->getLocalZOrder() >= 0 : fromY->getLocalZOrder() < 0;
    // At equal depth both climbs run out together, so separate trees end with two null parents.
    while (x->getParent() != y->getParent()) {
        x = x->getParent();
        y = y->getParent();
    }
    if (!x->getParent()) return false; // different trees
    for (const auto& child : x->getParent()->getChildren()) {
        if (child.get() == x) return false;
        if (child.get() == y) return true;
    }
    return false;
}

std::vector<Node*> ScreenRegistry::stack() const {
    std::vector<Node*> out;
    for (Node* n : ruled_)
        if (!watch_ || !isWithin(n, watch_)) out.push_back(n);
    // Stable, so nodes that drawnAfter() cannot order keep their entering order.
    std::stable_sort(out.begin(), out.end(),
                     [](const Node* a, const Node* b) { return drawnAfter(b, a); });
    return out;
}

Node* ScreenRegistry::front() const {
    Node* best = nullptr;
    for (Node* n : ruled_) {
        if (watch_ && isWithin(n, watch_)) continue;
        if (n->screenRules()->modal && isShown(n) && (!best || drawnAfter(n, best))) best = n;
    }
    return best;
}

bool ScreenRegistry::reaches(const Node* node) const {
    if (watch_) {
        const bool inControls = isWithin(node, watch_);
        if (playerInput_) return inControls;
        if (inControls) return false;
    }
    const Node* f = front();
    return !f || isWithin(node, f);
}

bool ScreenRegistry::isInFront(const Node* node) const {
    const Node* f = front();
    return !f || isWithin(node, f);
}

bool ScreenRegistry::offerBack(KeyCode key) {
    const std::vector<Node*> all = stack();
    const Node* f = front();
    // From the front screen down (with none, from the front-most of the stack).
    size_t top = all.size();
    // With stack A, B, C and front B, top is 2: B is asked, then A, never C.
    if (f) top = size_t(std::find(all.begin(), all.end(), f) - all.begin()) + 1;
    for (size_t i = top; i-- > 0;) {
        // A handler may close screens of the stack: only those still on it are asked.
        if (std::find(ruled_.begin(), ruled_.end(), all[i]) == ruled_.end()) continue;
        if (!isShown(all[i])) continue;
        const ScreenRules* rules = all[i]->screenRules();
        // A handler that returns false passes the key further down.
        if (rules->onBack && rules->onBack(key)) return true;
    }
    return false;
}

void ScreenRegistry::noteFront() {
    const Node* f = front();
    const uint64_t serial = f ? f->serial() : 0;
    if (serial == frontSerial_) return;
    // Stored before the watcher runs, so a nested call with the same front returns early.
    frontSerial_ = serial;
    ++frontChanges_;
    if (frontWatcher_) frontWatcher_();
}

} // namespace vf
