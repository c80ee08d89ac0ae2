#pragma once
// Rasterises a draw list into an Image of the window's pixel size, for screenshots and tests.
// Design coordinates map to pixels the way the stage does it (no border: the visible rectangle
// fills the game area; the bars are the clear colour). Triangles are filled by a bounding-box, edge-function rasteriser on a
// sub-pixel integer grid with a top-left rule, so neighbouring triangles (the two halves of a
// quad) never blend a pixel twice. Clipping uses one coverage mask per nesting level.
#include "engine/backend/headless/Image.h"
#include "engine/core/DrawList.h"

#include <unordered_map>
#include <vector>

namespace vf {

class Stage;
class Texture;

class SoftwareRenderer {
  public:
    enum class Sampling { Nearest, Bilinear };
    // Deeper clips than this draw their content with the enclosing clip only.
    static constexpr int kMaxClipDepth = 8;

    SoftwareRenderer() = default;

    void setSampling(Sampling s) { sampling_ = s; }

    // Draws `list` at the stage's frame size and mapping, inside the game area only.
    Image render(const DrawList& list, const Stage& stage);
    // Draws `list` into a picture of `width` x `height` pixels; `designToPixel` maps design
    // coordinates (y up) to pixel coordinates (y down, (0, 0) at the top-left corner).
    Image render(const DrawList& list, int width, int height, const Affine& designToPixel);

  private:
    struct PixelVertex {
        float x, y, u, v;
        Color4 color;
    };
    enum class Fill { Stencil, Color, TexNearest, TexBilinear };

    void drawTriangles(const DrawCommand& cmd, const std::vector<Vertex>& vertices, bool stencil);
    void rasterise(const PixelVertex& a, const PixelVertex& b, const PixelVertex& c, Fill fill,
                   const Texture* tex);
    template <Fill F>
    void rasteriseAs(const PixelVertex& a, const PixelVertex& b, const PixelVertex& c,
                     const uint8_t* texels, int tw, int th);
    void beginClip(bool inverted);
    void clipContent();
    void endClip();
    // The mask content is drawn through now (null: everywhere).
    const uint8_t* activeMask() const;
    // The texture's pixels with premultiplied alpha, made once per render.
    const uint8_t* premultiplied(const Texture* tex);

    struct ClipLevel {
        bool inverted = false;
        bool ignored = false;          // beyond kMaxClipDepth
        std::vector<uint8_t> stencil;  // 1 where the stencil shape covers
        std::vector<uint8_t> combined; // 1 where content may draw (with the enclosing levels)
        bool contentPhase = false;
    };

    Sampling sampling_ = Sampling::Bilinear;
    Color4 clear_{0, 0, 0, 255};
    Affine toPixel_;
    Image* target_ = nullptr;
    std::vector<ClipLevel> clips_;
    std::unordered_map<const Texture*, std::vector<uint8_t>> premultiplied_;
};

} // namespace vf
