#pragma once
// A short scripted session for checking a real window without a person (VANTAFLUX_SELFTEST=1):
//   1.0 s  a left click at the window's centre, then the Escape key and F12 (a screenshot);
//   1.2 s  F11 (fullscreen);
//   1.35 s one log line, "selftest: fullscreen WxH" (or "windowed"; the size the X server
//          gives the window, where there is one), then F11 again;
//   1.5 s  the window becomes wide (720x400 points);
//   2.0 s  a left click on the left bar (1/32 of the width, half the height), then one at
//          (width / 2 - height / 8, height / 4), in the game area;
//   2.5 s  "selftest.png" of the window in the data folder;
//   2.6 s  F11, once the picture is taken: the window closes in fullscreen;
//   3.0 s  the window is closed.
// The times are the earliest: one step is taken a frame, and a step after an F11 waits (a
// while) for it to take effect. Everything goes through SDL's event queue, as a person's input
// would.
#include "engine/backend/sdl/DesktopBackend.h"

#include <SDL.h>

#include <string>

namespace vf {

class SdlWindow;

class DesktopSelfTest {
  public:
    static constexpr const char* kPictureName = "selftest.png";
    static bool enabledByEnvironment();

    explicit DesktopSelfTest(double startSeconds) : start_(startSeconds) {}

    // Pushes whatever is due by `now` (seconds on the engine clock).
    void tick(double now, SdlWindow& window);
    // True once, on the first drawn frame after the picture is due.
    bool takeCaptureDue();

  private:
    void click(const SdlWindow& window, int x, int y);
    void key(const SdlWindow& window, SDL_Keycode key, SDL_Scancode scancode);

    double start_;
    int done_ = 0; // steps already taken
    bool captureDue_ = false;
};

} // namespace vf
