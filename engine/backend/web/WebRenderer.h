#pragma once
// Hands a frame's draw list to the page's WebGL renderer (WebLibrary.js) in one call: the
// vertices as they are, the commands as a flat list, and the design-to-clip-space transform.
// Textures are uploaded on first use and released with the engine's texture.
#include "engine/core/DrawList.h"

#include <cstdint>
#include <vector>

namespace vf {

class Stage;

class WebRenderer {
  public:
    WebRenderer();
    ~WebRenderer();
    WebRenderer(const WebRenderer&) = delete;
    WebRenderer& operator=(const WebRenderer&) = delete;

    void draw(const DrawList& list, const Stage& stage, int canvasWidth, int canvasHeight);

  private:
    int textureId(const class Texture* texture);

    std::vector<int32_t> commands_;
    int nextTexture_ = 1;
};

} // namespace vf
