#pragma once
// What the autopilot (and the report) can see of the running scene: the shown nodes of a kind,
// where a button sits on screen and whether a tap there would reach it. Reading only.
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

namespace vf {
class Button;
}

namespace pilot {

// True when the node and every ancestor are visible.
bool isShown(const vf::Node* node);

// The first node of type T in the tree under `root` (root included, depth first, draw order),
// looking no deeper than `maxDepth` levels and skipping hidden subtrees; null when none.
template <class T> T* findShown(const vf::Node* root, int maxDepth = 6) {
    if (!root || !root->isVisible()) return nullptr;
    if (auto* found = dynamic_cast<T*>(const_cast<vf::Node*>(root))) return found;
    if (maxDepth <= 0) return nullptr;
    for (const auto& child : root->getChildren())
        if (T* found = findShown<T>(child.get(), maxDepth - 1)) return found;
    return nullptr;
}

// The centre of a node's content in world (design) coordinates.
vf::Vec2 centreOf(const vf::Node* node);

// A button a finger can press now at its centre: on the stage, shown, not paused, enabled, and
// not scrolled out of the view of a list around it.
bool canPress(const vf::Button* button);

} // namespace pilot
