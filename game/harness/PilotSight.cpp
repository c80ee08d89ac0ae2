/*
 * Answers visibility and pressability questions by walking up the parents and asking the button
 * itself about its centre.
 */
#include "game/harness/PilotSight.h"

#include "engine/ui/Button.h"

namespace pilot {

bool isShown(const vf::Node* node) {
    for (const vf::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    // A null node skips the loop and must not count as shown.
    return node != nullptr;
}

vf::Vec2 centreOf(const vf::Node* node) {
    const vf::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

bool canPress(const vf::Button* button) {
    return button && button->acceptsTouchAt(centreOf(button));
}

} // namespace pilot
