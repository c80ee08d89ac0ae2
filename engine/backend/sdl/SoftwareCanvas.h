#pragma once
// A software renderer's frame at design scale: a surface of its own with a software SDL renderer
// on it, enlarged once into a window larger than the design size (PixelStretcher) instead of
// every sprite being enlarged on its own, so that it costs about what the design size costs.
#include "engine/backend/sdl/PixelStretch.h"
#include "engine/backend/sdl/SdlTextureCache.h"

#include <SDL.h>

#include <memory>

namespace vf {

class SoftwareCanvas {
  public:
    SoftwareCanvas() = default;
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    // Whether a frame of this size for an output in this pixel format fits what is there: if not,
    // prepare() makes a new renderer, and every texture of the old one goes with it.
    bool fits(int width, int height, Uint32 outputFormat) const;
    // Ready for a frame of width x height pixels; false when SDL cannot make the surface or the
    // renderer (SDL_GetError says why).
    bool prepare(int width, int height, Uint32 outputFormat);

    SDL_Renderer* renderer() const { return renderer_; }
    SdlTextureCache& textures() { return *textures_; }

    // The frame's pixels, `scale` output pixels each, into `region` of `output` from its top-left
    // corner (the frame may overhang the region by part of a pixel).
    void stretchInto(SDL_Surface* output, const SDL_Rect& region, float scale);

  private:
    // The canvas takes a 32-bit output's own format, so the stretch only moves words.
    static Uint32 formatFor(Uint32 outputFormat);
    void release();

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlTextureCache> textures_;
    int width_ = 0, height_ = 0; // the frame: the surface's top-left part
    PixelStretcher stretcher_;
};

} // namespace vf
