/*
 * Keeps an off-screen surface with a software renderer and a texture cache made for it, and copies
 * the drawn frame, enlarged, into an output surface. prepare() has to succeed before textures() is
 * used; stretchInto() then reads the surface's pixels directly. A rebuild replaces all three
 * together, so pointers taken earlier do not outlast it.
 */
#include "engine/backend/sdl/SoftwareCanvas.h"

#include <algorithm>
#include <cmath>

namespace vf {

SoftwareCanvas::~SoftwareCanvas() {
    release();
}

Uint32 SoftwareCanvas::formatFor(Uint32 outputFormat) {
    return outputFormat == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
}

bool SoftwareCanvas::fits(int width, int height, Uint32 outputFormat) const {
    return surface_ && renderer_ && width <= surface_->w && height <= surface_->h &&
           surface_->format->format == formatFor(outputFormat);
}

bool SoftwareCanvas::prepare(int width, int height, Uint32 outputFormat) {
    if (width <= 0 || height <= 0) return false;
    // A rebuild never shrinks a side: a first 768 x 1136 frame gets a 770 x 1138 surface, and a
    // later 800 x 1000 frame gets 800 x 1138.
    if (!fits(width, height, outputFormat)) {
        // Room for a little more than asked, so that the next window size most likely fits too.
        const int w = surface_ ? std::max(width, surface_->w) : width + 2;
        const int h = surface_ ? std::max(height, surface_->h) : height + 2;
        release();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, formatFor(outputFormat));
        if (!surface_) return false;
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            release();
            return false;
        }
        textures_ = std::make_unique<SdlTextureCache>(renderer_);
    }
    width_ = width;
    height_ = height;
    return true;
}

void SoftwareCanvas::stretchInto(SDL_Surface* output, const SDL_Rect& region, float scale) {
    if (!surface_ || !output || region.w <= 0 || region.h <= 0) return;
    // SDL may still hold batched draw commands; they must reach the surface before its pixels are
    // read below.
    SDL_RenderFlush(renderer_);
    const SDL_Rect frame{0, 0, width_, height_};
    const bool inside = region.x >= 0 && region.y >= 0 && region.x + region.w <= output->w &&
                        region.y + region.h <= output->h;
    if (output->format->format != surface_->format->format || !inside) {
        // Another kind of output, or a region cut by its edges: SDL converts and clips.
        SDL_Rect target{region.x, region.y, int(std::ceil(float(width_) * scale)), int(std::ceil(float(height_) * scale))};
        // Rounding up can push the target past the region, as 3 pixels at 1.5 become 5; the clip
        // cuts the overhang.
        SDL_SetClipRect(output, &region);
        SDL_BlitScaled(surface_, &frame, output, &target);
        SDL_SetClipRect(output, nullptr);
        return;
    }
    if (SDL_MUSTLOCK(output) && SDL_LockSurface(output) != 0) return;
    const Pixels32 from{static_cast<uint32_t*>(surface_->pixels), width_, height_, size_t(surface_->pitch)};
    const Pixels32 whole{static_cast<uint32_t*>(output->pixels), output->w, output->h, size_t(output->pitch)};
    // Starts at the region's corner but keeps the whole output's pitch, so a row step still moves
    // one full output row.
    const Pixels32 to{whole.row(region.y) + region.x, region.w, region.h, whole.pitch};
    stretcher_.stretch(from, to, scale);
    if (SDL_MUSTLOCK(output)) SDL_UnlockSurface(output);
}

// The renderer draws into the surface, so it is destroyed first; the nulls make a repeated call
// harmless.
void SoftwareCanvas::release() {
    textures_.reset(); // its textures go before their renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

} // namespace vf
