#pragma once
// How a screen or overlay holds the input while it is the front screen. A node given rules joins
// the stage's screen stack (ScreenRegistry) while it is on the stage; the front screen is the
// front-most shown modal one, and touches, keys, the wheel, the keyboard focus and Back reach
// only it (see EventDispatcher and FocusNavigator).
#include "engine/input/Touch.h"

#include <functional>
#include <vector>

namespace vf {

class Node;

struct ScreenRules {
    // Covers everything drawn beneath it: while it is shown, nothing beneath gets any input.
    bool modal = true;
    // Back, Escape, Backspace, the controller's B or Back, released while this screen is the
    // front one or the back step passes down to it. True takes the key; false (or no handler)
    // hands it to the screen beneath in the stack.
    std::function<bool(KeyCode)> onBack;
    // The screen's own keys, offered each press before the keyboard focus. True takes the key
    // (and its release).
    std::function<bool(KeyCode)> onKeyPressed;
    // The nodes whose buttons the keyboard focus may walk (a node that is a button counts
    // itself). No handler: every button of the screen. An empty list: none at all.
    std::function<std::vector<Node*>()> focusScope;
    // The button the focus starts on whenever the screen comes to the front; no handler, or
    // null, the first in screen order.
    std::function<Node*()> focusStart;
    // The first key after the screen comes to the front only shows the focus, even when it was
    // showing on the screen before: nothing pressed for that one (a prop key, a pause key)
    // presses a button here by accident (an offer that spends).
    bool showFocusFirst = false;
    // The focus pressed one of the screen's buttons: true when the screen pressed it its own way
    // (a guide, as a tap in its hole), false to press it as a tap on it would.
    std::function<bool(Node* button)> onFocusPress;
};

} // namespace vf
