/*
 * Picks the renderer for a window and records the reason for the choice. An accelerated renderer
 * is tried first unless software was asked for; its GL name is then read, and under Auto a
 * software rasteriser is given up again. Every path that does not keep the accelerated renderer
 * ends at the software one, so a request for OpenGL can also end there.
 */
#include "engine/backend/sdl/RendererChoice.h"

#include <algorithm>
#include <cctype>

namespace vf {

namespace {

// GL_RENDERER of the context an OpenGL renderer just made current; empty for other renderers.
std::string glRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // A prefix test, so both "opengl" and "opengles2" pass; the GL call below needs the current
    // context that such a renderer has.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).rfind("opengl", 0) != 0)
        return {};
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    // Looked up through SDL at run time, so the program need not link against a GL library.
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

} // namespace

// Compares in lower case and anywhere in the string. An empty name matches nothing, so under Auto
// an accelerated renderer without a GL name is kept.
bool isSoftwareRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

ChosenRenderer createRenderer(SDL_Window* window, RendererPreference preference) {
    ChosenRenderer chosen;
    // Only the value "software" is handled here; another driver named in the hint is left to
    // SDL_CreateRenderer.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (preference == RendererPreference::Software) {
        chosen.reason = "asked for with --renderer software";
    } else if (driver && SDL_strcasecmp(driver, "software") == 0) {
        chosen.reason = "asked for with SDL_RENDER_DRIVER";
    } else if (SDL_Renderer* gl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) {
        const std::string name = glRendererName(gl);
        if (preference == RendererPreference::Auto && isSoftwareRasteriser(name)) {
            // This has to go before the software renderer is made, since SDL allows a window one
            // renderer at a time.
            SDL_DestroyRenderer(gl);
            chosen.reason = "OpenGL is " + name + ", a software rasteriser; --renderer opengl uses it anyway";
        } else {
            chosen.renderer = gl;
            chosen.reason = preference == RendererPreference::OpenGl ? "asked for with --renderer opengl"
                            : name.empty()                           ? "accelerated"
                                                                     : "accelerated: " + name;
            return chosen;
        }
    } else {
        // The error text is copied now, before later SDL calls can replace it.
        chosen.reason = std::string("no accelerated renderer: ") + SDL_GetError();
    }
    // Presenting through a GL texture would bring back the GL rasteriser's cost: the window's own
    // surface it is (asked before the window's surface is first made).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // May be null; the reason then still tells why no accelerated renderer was used.
    chosen.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return chosen;
}

} // namespace vf
