#pragma once
// Turns SDL mouse, touch and key events into the stage's input. The left mouse button is
// finger 0; real fingers get the ids 1, 2, ... while they are down. Touch-to-mouse emulation is
// filtered out so a touch arrives once. Escape and the Android back key are Back. A press on
// a bar beside the game area is ignored; a drag that began in the game area keeps reporting
// where it is, on a bar too. Game controllers' buttons arrive as keys of their own and the
// left stick as two axes; the mouse wheel and touchpad scrolling as wheel events.
#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/core/Stage.h"

#include <SDL.h>

#include <functional>
#include <map>
#include <utility>

namespace vf {

class SdlInput {
  public:
    // What the window itself does with a key.
    enum class Command { None, ToggleFullscreen, Screenshot, AskToLeave };
    using Sink = std::function<void(const InputEvent&)>;

    // Events go to the sink; by default into Stage::instance()'s queue.
    explicit SdlInput(Sink sink = {});

    // The window's size in points and its drawable size in pixels: mouse positions are in
    // points, the stage maps pixels.
    void setWindowGeometry(DesktopSize points, DesktopSize pixels);

    Command handle(const SDL_Event& event);
    // Every finger and the mouse button let go as cancelled (the window lost focus).
    void cancelAll();
    size_t activeTouches() const { return fingers_.size() + (mouseDown_ ? 1 : 0); }

    // Asked on every mouse move with no button down: whether the stage wants to hear of it.
    void setPointerNews(std::function<bool()> wanted) { pointerNews_ = std::move(wanted); }

    static KeyCode keyCode(SDL_Keycode key);
    static KeyCode buttonCode(Uint8 button);

  private:
    // Window pixels of a mouse position (points) and of a finger (0..1 of the window).
    Vec2 pixelOfPoint(float x, float y) const;
    Vec2 pixelOfNormalized(float x, float y) const;
    void touch(InputEvent::Kind kind, int id, Vec2 design);
    void key(InputEvent::Kind kind, KeyCode code);
    int fingerId(SDL_TouchID device, SDL_FingerID finger, bool create);

    Sink sink_;
    std::function<bool()> pointerNews_;
    DesktopSize points_{768, 1136}, pixels_{768, 1136};
    bool mouseDown_ = false;
    Vec2 mouseLast_;
    struct Finger {
        int id;
        Vec2 last;
    };
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, Finger> fingers_;
};

} // namespace vf
