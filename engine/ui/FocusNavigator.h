#pragma once
// Keyboard and controller use of the buttons on screen. The focus walks the enabled, reachable
// buttons the front screen lets it (ScreenRules::focusScope: by default all of its buttons; with
// no front screen, the whole scene's). An arrow moves to the nearest button that way (one
// straight ahead before a nearer one off to the side); Tab walks screen order: top to bottom,
// and left to right within a row; an arrow with nothing that way goes on in screen order too. Whenever another screen comes to the front the focus starts over on that screen's
// start button (ScreenRules::focusStart), and a press goes through the screen's own
// ScreenRules::onFocusPress when it has one (a guide finishes as a tap in its hole would).
//
//   arrows, d-pad                         move the focus that way; the first press only shows it
//   Tab (Shift+Tab back)                  move it in screen order
//   Enter, controller A                   press the focused button (the first press shows it)
//   Space                                 presses it while the highlight shows
//
// A button inside a scroll view is scrolled into view when it takes the focus, and moving on
// from the last row in view scrolls the list on before leaving it. The highlight (a ring drawn
// over the frame) shows only after a key is used and goes at the next pointer move or touch.
// Where no button can take the focus (a round in play) every key goes on to the listeners.
#include "engine/core/Geometry.h"
#include "engine/input/KeyFocus.h"

#include <cstdint>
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
    // The node whose buttons the focus walks now: the front screen, or the running scene.
    Node* scope() const;
    // Where the focus starts on the front screen: its start button, else the first candidate.
    Button* startButton() const;
    // Where the focus goes when the front screen has just come to the front: the button it had
    // when a screen opened over it, else its start button.
    Button* arrivalButton() const;

  private:
    // One step on: `direction` is an arrow's ((0, 0) for Tab), `step` +1 or -1 in screen order.
    void move(int step, Vec2 direction);
    void focus(Button* b);
    void press(Button* b);
    // The front screen changed: remember the button of a screen that went behind and is still
    // shown, and forget the screens that are no longer shown.
    void frontChanged();
    // The front screen is new and wants its first key to show the focus only.
    bool hiddenUntilNextKey() const;

    Button* focused_ = nullptr; // checked against candidates() before every use
    bool showing_ = false;
    // The screen registry's front changes when focused_ was last set for the front screen.
    uint64_t frontChanges_ = 0;
    // The serial of the scope focused_ was set in (a screen or the scene).
    uint64_t focusScope_ = 0;
    // Screens beneath the front, by serial, with the button (and its serial) they had.
    struct Kept {
        uint64_t screen, buttonSerial;
        Button* button; // compared, never followed, until found among the candidates
    };
    std::vector<Kept> kept_;
};

} // namespace vf
