#pragma once
// Draws a captured frame two ways into one offscreen SDL software renderer: with the engine's
// renderer (SdlRenderer), and as a raw SDL loop that copies the same textured rectangles from
// the same SDL textures (one SDL_RenderCopyExF per quad, colour and alpha set per quad). Both
// finish with SDL_RenderFlush, so the time measured includes the software rasterising.
#include "engine/core/DrawList.h"
#include "engine/core/Geometry.h"

#include <memory>

namespace bench {

class FrameRenderers {
  public:
    // The output is `pixels` in size; design coordinates map through the stage's rectangle.
    explicit FrameRenderers(vf::Size pixels);
    ~FrameRenderers();
    FrameRenderers(const FrameRenderers&) = delete;
    FrameRenderers& operator=(const FrameRenderers&) = delete;

    // False when SDL or its software renderer is not available.
    bool ready() const;
    // Microseconds for one drawing of the list.
    double drawEngine(const vf::DrawList& list);
    double drawRaw(const vf::DrawList& list);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace bench
