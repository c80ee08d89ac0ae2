#pragma once
// Which renderer a window draws with. OpenGL that is itself a software rasteriser (Mesa's
// llvmpipe, softpipe, swrast) costs several times what the game's own software renderer costs,
// so on such a machine the window draws in software and presents through its own surface
// (shared memory on X11), with no GL context at all.
#include "engine/backend/sdl/DesktopBackend.h"

#include <SDL.h>

#include <string>
#include <string_view>

namespace vf {

// Whether an OpenGL renderer string (GL_RENDERER) names a software rasteriser.
bool isSoftwareRasteriser(std::string_view glRenderer);

struct ChosenRenderer {
    SDL_Renderer* renderer = nullptr; // null: none could be made (SDL_GetError says why)
    std::string reason;               // for the start-up line, e.g. "OpenGL is llvmpipe, a software rasteriser"
};

// Makes the window's renderer as `preference` asks: OpenGL (accelerated, with vsync) unless it
// is refused, missing, or, for Auto, a software rasteriser; else the software renderer.
ChosenRenderer createRenderer(SDL_Window* window, RendererPreference preference);

} // namespace vf
