#pragma once
// Whether a window's desktop has a window manager that can make it fullscreen. On X11 the
// fullscreen state is a request to the window manager: with none running, SDL believes the
// window covers the screen while it keeps its size.
#include "engine/backend/sdl/DesktopBackend.h"

#include <SDL.h>

#include <optional>

namespace vf {

// False only for an X11 window on a display where no window manager announces itself.
bool hasFullscreenWindowManager(SDL_Window* window);
// The size the X server gives the window (which SDL's may not be); nullopt off X11.
std::optional<DesktopSize> serverWindowSize(SDL_Window* window);

} // namespace vf
