#pragma once
// Draws a captured frame into an SDL renderer of a given size: with the engine's renderer
// (SdlRenderer), and as raw SDL loops that draw the same picture from the same SDL textures the
// way a careful SDL programmer would. Every drawing ends with SDL_RenderFlush (and, in a window,
// SDL_RenderPresent), so the time measured includes the rasterising.
//
// The raw loops, each straight at the output's size and (when that is not the design scale)
// into a design-scale target stretched once, as the engine does:
// - Copies: one SDL_RenderCopyExF per quad at its true angle, flip and size;
// - Geometry: one indexed SDL_RenderGeometry per texture batch, four vertices a quad.
// Both give opaque pictures at full opacity the copying blend mode, as the engine does.
#include "engine/core/DrawList.h"
#include "engine/core/Geometry.h"

#include <memory>
#include <string>

namespace bench {

class FrameRenderers {
  public:
    enum class Output {
        Software,    // an offscreen surface with SDL's software renderer
        Accelerated, // a window with the renderer SDL picks first (a display is needed)
        WindowSoftware, // a window with SDL's software renderer presenting through the window's
                        // own surface, no GL, as the game draws where OpenGL is a software rasteriser
    };
    enum class Raw { Copies, Geometry };

    // `window` pixels in size; design coordinates map through the no-border rule for that size.
    FrameRenderers(vf::Size window, Output output);
    ~FrameRenderers();
    FrameRenderers(const FrameRenderers&) = delete;
    FrameRenderers& operator=(const FrameRenderers&) = delete;

    // False when SDL or the asked-for renderer is not available.
    bool ready() const;
    // The SDL renderer's name ("software", "opengl", ...).
    std::string rendererName() const;
    // Microseconds for one drawing of the list.
    double drawEngine(const vf::DrawList& list);
    double drawRaw(const vf::DrawList& list, Raw method, bool viaDesignCanvas);
    // Microseconds for a frame that only clears and presents: the floor of any frame on this path.
    double drawBare();
    // Whether the output's scale differs from the design scale (the canvas loops mean something).
    bool scaled() const;
    vf::Size window() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace bench
