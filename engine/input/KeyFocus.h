#pragma once
// The keyboard focus over the buttons of the screen, as the dispatcher sees it: it is offered
// every key press first, learns of pointer use, and draws its highlight over the frame. The
// engine's ui provides the one implementation (FocusNavigator).
#include "engine/input/Touch.h"

namespace vf {

class DrawList;

class KeyFocus {
  public:
    virtual ~KeyFocus() = default;
    // True when the focus used the key; the key then reaches no listener (nor its release).
    virtual bool keyPressed(KeyCode key) = 0;
    // The mouse moved or a finger went down: the highlight goes until the next key.
    virtual void pointerUsed() = 0;
    // The highlight is on screen now.
    virtual bool isShowing() const = 0;
    // Forget the focused button (the stage is being reset).
    virtual void clear() = 0;
    virtual void draw(DrawList& out) const = 0;
};

} // namespace vf
