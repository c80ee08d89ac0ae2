#include "engine/backend/sdl/DesktopSelfTest.h"

#include "engine/backend/sdl/SdlWindow.h"
#include "engine/backend/sdl/X11WindowManager.h"
#include "engine/services/Log.h"

#include <cstdlib>
#include <cstring>

namespace vf {

bool DesktopSelfTest::enabledByEnvironment() {
    const char* v = std::getenv("VANTAFLUX_SELFTEST");
    return v && *v && std::strcmp(v, "0") != 0;
}

void DesktopSelfTest::click(const SdlWindow& window, int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = window.id();
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    const DesktopSize s = window.pointSize();
    logInfo("selftest: click at %d,%d of a %dx%d window", x, y, s.width, s.height);
}

void DesktopSelfTest::key(const SdlWindow& window, SDL_Keycode sym, SDL_Scancode scancode) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = window.id();
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = scancode;
        SDL_PushEvent(&e);
    }
    logInfo("selftest: key %s", SDL_GetKeyName(sym));
}

void DesktopSelfTest::tick(double now, SdlWindow& window) {
    const double t = now - start_;
    // One step a frame, so that what a step pushed is handled before the next step looks.
    if (done_ == 0 && t >= 1.0) {
        const DesktopSize s = window.pointSize();
        click(window, s.width / 2, s.height / 2);
        key(window, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
        key(window, SDLK_F12, SDL_SCANCODE_F12);
        ++done_;
        return;
    }
    if (done_ == 1 && t >= 1.2) {
        key(window, SDLK_F11, SDL_SCANCODE_F11);
        ++done_;
        return;
    }
    // Each F11 takes effect when its key event is handled, a frame later or more.
    if (done_ == 2 && t >= 1.35 && (window.isFullscreen() || t >= 3.0)) {
        // What the X server says, where it can: SDL may believe in a size the window lacks.
        const DesktopSize s = serverWindowSize(window.window()).value_or(window.pointSize());
        logInfo("selftest: %s %dx%d", window.isFullscreen() ? "fullscreen" : "windowed", s.width,
                s.height);
        key(window, SDLK_F11, SDL_SCANCODE_F11);
        ++done_;
        return;
    }
    if (done_ == 3 && t >= 1.5 && (!window.isFullscreen() || t >= 3.5)) {
        if (window.isFullscreen()) window.toggleFullscreen();
        SDL_SetWindowSize(window.window(), 720, 400);
        logInfo("selftest: window resized to 720x400");
        ++done_;
        return;
    }
    if (done_ == 4 && t >= 2.0) {
        // The wide window has bars at the sides: one click on the left bar, one in the game.
        const DesktopSize s = window.pointSize();
        click(window, s.width / 32, s.height / 2);
        click(window, s.width / 2 - s.height / 8, s.height / 4);
        ++done_;
        return;
    }
    if (done_ == 5 && t >= 2.5) {
        captureDue_ = true;
        ++done_;
        return;
    }
    if (done_ == 6 && t >= 2.6 && !captureDue_) {
        key(window, SDLK_F11, SDL_SCANCODE_F11);
        ++done_;
        return;
    }
    if (done_ == 7 && t >= 3.0) {
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
        logInfo("selftest: closing the window");
        ++done_;
        return;
    }
}

bool DesktopSelfTest::takeCaptureDue() {
    const bool due = captureDue_;
    captureDue_ = false;
    return due;
}

} // namespace vf
