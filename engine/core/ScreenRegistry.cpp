/*
 * Keeps an ordered list of raw node pointers with the class name each had on entering. It holds no
 * reference, so a node must leave before it is destroyed. The revision moves only when the list
 * really changes: a repeated enter, an unknown leave or clearing an empty list does not touch it.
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
    if (!screen || contains(screen)) return;
    entries_.push_back({screen, screen->className()});
    ++revision_;
}

void ScreenRegistry::leave(Node* screen) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.screen == screen; });
    if (it == entries_.end()) return;
    entries_.erase(it);
    ++revision_;
}

void ScreenRegistry::clear() {
    if (entries_.empty()) return;
    entries_.clear();
    ++revision_;
}

// A node's own flag is not enough, since a hidden ancestor hides it too; null counts as not shown.
bool ScreenRegistry::isShown(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return node != nullptr;
}

} // namespace vf
