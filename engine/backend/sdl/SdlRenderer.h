#pragma once
// Draws a frame's DrawList with an SDL_Renderer: one SDL_RenderGeometry call per batch, one SDL
// texture per engine texture, colour and alpha from the vertices.
//
// Clipping works with the standard blend modes only, so it is exact on every renderer,
// the software one included:
// - a clip whose stencil is one axis-aligned rectangle is a scissor rectangle, or for an
//   inverted one the four bands around it;
// - any other plain clip draws a copy of the canvas plus the content into a scratch texture,
//   then copies that scratch texture back through the stencil's triangles (no blending);
// - an inverted clip keeps a copy of the canvas before the content, draws the content, then
//   copies the old canvas back through the stencil's triangles, which punches the hole;
// - either copies only the box that holds the stencil; an inverted clip draws its content in
//   the bands around that box directly.
// A stencil cuts along its triangles (a textured stencil's transparent texels still count).
// Frames with such clips are drawn into an offscreen canvas first, since the window itself
// cannot be read as a texture.
//
// A software renderer stretches every scaled sprite pixel by pixel, which costs more than the
// drawing itself. So it draws upright quads of one colour as copies between whole-pixel
// rectangles, which keeps SDL on its fast unscaled blitters, and sprites drawn scaled or flipped
// frame after frame from pictures made once at that size (PreparedSprites): a window smaller than
// the design size is drawn straight at its own scale, fewer pixels than at the design size. A
// larger one is drawn on a design-scale SoftwareCanvas stretched into it once (nearest pixel), so
// that it costs about what the design size costs. Accelerated renderers scale for free and draw
// straight to the output.
#include "engine/backend/sdl/SdlTextureCache.h"
#include "engine/core/DrawList.h"

#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

namespace vf {

class PreparedSprites;
class SoftwareCanvas;

class SdlRenderer {
  public:
    // The renderer is borrowed and must outlive this object. A software renderer made on a
    // surface (SDL_CreateSoftwareRenderer) names that surface as `softwareOutput`; one in a
    // window draws into the window's surface.
    explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* softwareOutput = nullptr);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the output to black and draws the list into the stage's game area, mapping design
    // coordinates to the output's pixels as the stage does (Stage::designToPixel); the bars
    // stay black.
    void draw(const DrawList& list);
    // The same with an explicit design-to-pixel mapping (pixels: y down, origin top-left),
    // drawing only inside `area` when one is given.
    void draw(const DrawList& list, const Affine& designToPixel,
              std::optional<SDL_Rect> area = std::nullopt);
    // The stage's game area in whole output pixels.
    static SDL_Rect gameAreaPixels();

    SDL_Renderer* sdl() const { return renderer_; }
    // The SDL copies of the textures for the output renderer itself.
    SdlTextureCache& textures() { return textures_; }
    // Makes the copy of the texture that the next frame would make on first drawing it, in the
    // textures of the renderer the last frame drew with (the output's or the canvas's).
    void prepare(const Texture& texture);

    // What the last draw() did, for benchmarks and tests.
    struct Stats {
        int geometryCalls = 0;
        int scissorClips = 0;
        int copyClips = 0; // clips drawn through scratch textures
        long copiedPixels = 0; // of the canvas copied for them
        int rectCopies = 0; // quads drawn as rectangle copies
        int preparedCopies = 0; // of which from a picture made at their size and flip
        bool designCanvas = false; // drawn at design scale, then enlarged once
        int partCopies = 0; // copies of the parts of mostly clear pictures that hold pixels
        bool clearSkipped = false; // an opaque backdrop covered the game area
    };
    // Whether enlarged frames go through the design-scale canvas (on by default for software
    // renderers; tests turn it off to compare).
    void setDesignCanvas(bool on) { designCanvasAllowed_ = on; }
    // Whether a software renderer skips what cannot show: the clear under an opaque backdrop
    // that covers the game area, the clear air of a large picture (on by default; tests turn it
    // off to compare).
    void setSkipsHiddenWork(bool on) { skipsHiddenWork_ = on; }
    const Stats& stats() const { return stats_; }

  private:
    struct ClipSpan {
        size_t content = 0; // index of ClipContent
        size_t end = 0;     // index of ClipEnd (or the list's end when missing)
        bool emptyStencil = true;
        std::optional<SDL_Rect> rectangle; // a plain clip done with a scissor rectangle
    };
    bool drawViaCanvas(const Affine& designToPixel, const SDL_Rect& region);
    SDL_Surface* outputSurface() const;
    void clearOutsideOf(const SDL_Rect& region);
    static void clearOutsideOf(SDL_Renderer* renderer, const SDL_Rect& region);
    // Whether the list's first batch is an opaque picture whose quads cover `region` of the target.
    bool coversOpaquely(const SDL_Rect& region);
    // Clears the active target and draws the list on it; clips are cut to `area` when given.
    void drawFrame(std::optional<SDL_Rect> area);
    void findClipSpans();
    void drawRange(size_t begin, size_t end);
    void drawTriangles(const DrawCommand& c);
    void drawGeometry(SDL_Texture* texture, const Vertex* v, uint32_t count);
    struct RectCopy {
        SDL_Rect source, target;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        Color4 color;
    };
    std::optional<RectCopy> asRectCopy(const Vertex* quad, int textureWidth, int textureHeight) const;
    void drawAsCopies(SDL_Texture* texture, const std::vector<SDL_Rect>& parts, const Vertex* v, uint32_t count);
    static bool hasAlpha(SDL_Texture* texture);
    void drawClip(size_t begin);
    // The content drawn in the four bands of the current area around `hole`.
    void drawAround(const SDL_Rect& hole, size_t contentBegin, size_t end);
    // A clip of any shape by copies of `box`, the part of the canvas it may touch.
    void copyClip(size_t begin, size_t contentBegin, bool inverted, const SDL_Rect& box);
    std::optional<SDL_Rect> stencilRectangle(size_t begin, size_t end) const;
    // The pixels that hold any part of the stencil, with a pixel to spare on each side.
    SDL_Rect stencilBounds(size_t begin, size_t end) const;
    void drawStencilCopy(size_t begin, size_t end, SDL_Texture* source);
    SDL_Texture* scratch(size_t depth);
    void releaseScratch();
    void setTarget(SDL_Texture* target);
    void applyScissor();

    SDL_Renderer* renderer_;
    SdlTextureCache textures_;
    SDL_Surface* softwareOutput_;
    std::unique_ptr<SoftwareCanvas> canvas_;
    std::unique_ptr<PreparedSprites> prepared_; // for the active renderer; goes before the canvas
    // What this frame draws on: the output renderer or the canvas's.
    SDL_Renderer* active_ = nullptr;
    SdlTextureCache* activeTextures_ = nullptr;
    const DrawList* list_ = nullptr;
    Affine toPixel_;
    int width_ = 0, height_ = 0; // the active target's pixels
    std::vector<ClipSpan> spans_; // by command index of each ClipBegin
    std::vector<SDL_Vertex> vertices_;
    std::vector<SDL_Texture*> scratch_; // [0] the frame when clips copy, [1 + depth] the clip levels
    SDL_Renderer* scratchRenderer_ = nullptr;
    int scratchWidth_ = 0, scratchHeight_ = 0;
    SDL_Texture* target_ = nullptr;
    size_t depth_ = 0;
    std::optional<SDL_Rect> scissor_;
    bool frameTexture_ = false; // drawing on scratch_[0]
    bool copiesRectangles_ = false;
    bool software_ = false;
    bool targetsMissingReported_ = false;
    bool canvasMissingReported_ = false;
    bool designCanvasAllowed_ = false;
    bool skipsHiddenWork_ = true;
    Stats stats_;
};

} // namespace vf
