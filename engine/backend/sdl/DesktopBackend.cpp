#include "engine/backend/sdl/DesktopBackend.h"

#include "engine/backend/sdl/DesktopSession.h"
#include "engine/backend/sdl/SdlStartupLoader.h"
#include "engine/core/Application.h"
#include "engine/services/Log.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace vf {

namespace {

bool hasEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

} // namespace

bool videoDriverShowsNothing(const char* driver) {
    const std::string name = driver ? driver : "";
    return name.empty() || name == "offscreen" || name == "dummy" || name == "evdev";
}

int runDesktop(Application& app, const DesktopOptions& options) {
    // An explicit video driver (e.g. "offscreen") needs no display server.
    if (!hasEnv("SDL_VIDEODRIVER") && !hasEnv("DISPLAY") && !hasEnv("WAYLAND_DISPLAY")) {
        logError("no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                 "run vantaflux --headless to play without a window");
        return 1;
    }
    startStartupLoading(app.startupPictures());
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A touch is delivered once, as a finger: no mouse copy of it, no touch copy of the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, "Vantaflux");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logError("no display (%s); run vantaflux --headless to play without a window",
                 SDL_GetError());
        finishStartupLoading();
        return 1;
    }
    // SDL falls back to drivers that draw into memory when the display cannot be reached: a
    // game nobody sees. Only one asked for by name is taken.
    if (const char* driver = SDL_GetCurrentVideoDriver();
        !hasEnv("SDL_VIDEODRIVER") && videoDriverShowsNothing(driver)) {
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        logError("cannot reach the display (DISPLAY=%s, WAYLAND_DISPLAY=%s); "
                 "run vantaflux --headless to play without a window",
                 display ? display : "", wayland ? wayland : "");
        finishStartupLoading();
        SDL_Quit();
        return 1;
    }
    int code = 1;
    {
        DesktopSession session(app, options);
        code = session.run();
    }
    finishStartupLoading();
    SDL_Quit();
    return code;
}

std::string desktopDataDirectory() {
    char* path = SDL_GetPrefPath("", "vantaflux");
    if (!path) return {};
    std::string result = path;
    SDL_free(path);
    return result;
}

} // namespace vf
