#pragma once
// Keyboard and controller use of the buttons on screen. The focus walks the enabled, reachable
// buttons of the front-most screen or overlay (the front-most node with a modal touch listener,
// else the whole scene) in screen order: top to bottom, and left to right within a row.
//
//   arrows, d-pad, Tab (Shift+Tab back)   move the focus; the first press only shows it
//   Enter, controller A                   press the focused button (the first press shows it)
//   Space                                 presses it while the highlight shows
//
// A button inside a scroll view is scrolled into view when it takes the focus, and moving on
// from the last row in view scrolls the list on before leaving it. The highlight (a ring drawn
// over the frame) shows only after a key is used and goes at the next pointer move or touch.
// Where no button can take the focus (a round in play) every key goes on to the listeners.
#include "engine/input/KeyFocus.h"

#include <vector>

namespace vf {

class Button;
class Node;

class FocusNavigator : public KeyFocus {
  public:
    static FocusNavigator& instance();
    // Makes it the stage's key focus; buttons call this as they enter the stage.
    static void install();

    bool keyPressed(KeyCode key) override;
    void pointerUsed() override;
    bool isShowing() const override;
    void clear() override;
    void draw(DrawList& out) const override;

    // The focused button when it can still take the focus, else null.
    Button* focused() const;
    // The buttons the focus can visit now, in screen order.
    std::vector<Button*> candidates() const;
    // The node whose buttons the focus walks now: an overlay, or the running scene.
    Node* scope() const;

  private:
    void move(int step);
    void focus(Button* b);

    Button* focused_ = nullptr; // checked against candidates() before every use
    bool showing_ = false;
};

} // namespace vf
