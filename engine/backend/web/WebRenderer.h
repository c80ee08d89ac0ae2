#pragma once
// Hands a frame's draw list to the page's WebGL renderer (WebLibrary.js) in one call: the
// vertices as they are, the commands as a flat list, and the design-to-clip-space transform.
// Textures are uploaded on first use and released with the engine's texture; after a lost
// WebGL context (a new generation) each is uploaded again at its next use.
#include "engine/core/DrawList.h"

#include <cstdint>
#include <unordered_set>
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
    // A texture released by the engine.
    void forget(int id);

  private:
    int textureId(const class Texture* texture);

    std::vector<int32_t> commands_;
    int nextTexture_ = 1;
    int glGeneration_ = 0;
    std::unordered_set<int> uploaded_; // ids the current context holds
};

} // namespace vf
