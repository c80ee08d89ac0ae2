/*
 * Times the drawing of one vf::DrawList in microseconds: by the engine's SdlRenderer and by plain
 * SDL loops over the same triangles, with a bare cleared frame as a third figure. All three share
 * one SDL_Renderer, which draws into a memory surface or a window, and the raw loops take their
 * textures from the engine object. If set-up fails, the constructor returns early and ready()
 * stays false; the draw calls do not check this, so a caller must ask first. Without VF_HAVE_SDL
 * the class is never ready and its times are 0.
 */
#include "bench/FrameRenderers.h"

#include <chrono>

#ifdef VF_HAVE_SDL
#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>
#endif

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

double microsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

} // namespace

#ifdef VF_HAVE_SDL

namespace {

constexpr vf::Size kDesign{768, 1136};

// The no-border rule for a window of this size: design coordinates to pixels, y down.
vf::Affine designToPixel(vf::Size window) {
    // The larger ratio makes the picture cover the window, and what sticks out is cut equally on
    // both sides. A 768x568 window has ratios 1 and 0.5, so s is 1 and oy is (1136 - 568) / 2 =
    // 284 design units.
    const float s = std::max(window.width / kDesign.width, window.height / kDesign.height);
    const float ox = (kDesign.width - window.width / s) / 2;
    const float oy = (kDesign.height - window.height / s) / 2;
    // The negative y factor turns y up into y down. In the 768x568 example ty is 568 + 284 = 852,
    // so design y 852 lands on pixel row 0 and y 284 on 568, the lower edge.
    return {s, 0, 0, -s, -ox * s, window.height + oy * s};
}

// The same quad of a list's six vertices (0, 1, 2, 2, 1, 3) as its four corners.
bool isQuad(const vf::Vertex* v) {
    // Exact comparison finds corners that were written twice with the same values; colours are not
    // compared. The caller must have six vertices left.
    const auto same = [](const vf::Vertex& a, const vf::Vertex& b) {
        return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v;
    };
    return same(v[2], v[3]) && same(v[1], v[4]);
}

bool opaqueTexture(SDL_Texture* texture) {
    // Goes by the pixel format, not the pixels: a texture with an alpha channel counts as not
    // opaque even if it is solid throughout.
    Uint32 format = 0;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    return !SDL_ISPIXELFORMAT_ALPHA(format);
}

} // namespace

// Holds the SDL objects as plain pointers, which ~FrameRenderers frees. The vertex and index lists
// live here so that their memory is reused from batch to batch.
struct FrameRenderers::Impl {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* canvas = nullptr; // the raw loops' design-scale target
    std::unique_ptr<vf::SdlRenderer> engine;
    vf::Size size;
    vf::Affine toPixel;
    bool present = false;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    float scale() const { return toPixel.a; }

    // One quad as a rotated, flipped, sized copy of its texture rectangle.
    void copyQuad(SDL_Texture* texture, float textureWidth, float textureHeight, const vf::Vertex* v,
                  const vf::Affine& map) {
        // Vertices 3 and 4 repeat 2 and 1, so the fourth corner is vertex 5.
        const vf::Vertex* corner[4] = {&v[0], &v[1], &v[2], &v[5]};
        vf::Vec2 p[4], t[4];
        for (int i = 0; i < 4; ++i) {
            p[i] = map.apply({corner[i]->x, corner[i]->y});
            t[i] = {corner[i]->u * textureWidth, corner[i]->v * textureHeight};
        }
        // Screen movement per texel along the texture's x (du) and y (dv).
        const vf::Vec2 e1{p[1].x - p[0].x, p[1].y - p[0].y}, e2{p[2].x - p[0].x, p[2].y - p[0].y};
        const vf::Vec2 t1{t[1].x - t[0].x, t[1].y - t[0].y}, t2{t[2].x - t[0].x, t[2].y - t[0].y};
        // du and dv solve the linear map from texels to pixels. An upright quad of 20 pixels over
        // 10 texels each way gives det 100 and du (2, 0), two pixels a texel. A det near 0 means a
        // texture area of nothing, which cannot be solved, so the quad is skipped.
        const float det = t1.x * t2.y - t2.x * t1.y;
        if (std::fabs(det) < 1e-6f) return;
        const vf::Vec2 du{(e1.x * t2.y - e2.x * t1.y) / det, (e1.y * t2.y - e2.y * t1.y) / det};
        const vf::Vec2 dv{(e2.x * t1.x - e1.x * t2.x) / det, (e2.y * t1.x - e1.y * t2.x) / det};
        // The smallest and largest coordinates are needed because a mirrored quad runs backwards
        // through its texture, while the source rectangle needs a positive size.
        float u0 = t[0].x, u1 = u0, v0 = t[0].y, v1 = v0;
        for (const vf::Vec2& q : t) {
            u0 = std::min(u0, q.x);
            u1 = std::max(u1, q.x);
            v0 = std::min(v0, q.y);
            v1 = std::max(v1, q.y);
        }
        // SDL_Rect holds whole texels, and max keeps a sliver from rounding to an empty rectangle.
        // The size on screen below uses the unrounded extent.
        const SDL_Rect source{int(std::lround(u0)), int(std::lround(v0)), std::max(1, int(std::lround(u1 - u0))),
                              std::max(1, int(std::lround(v1 - v0)))};
        const float width = std::hypot(du.x, du.y) * (u1 - u0);
        const float height = std::hypot(dv.x, dv.y) * (v1 - v0);
        const float cx = (p[0].x + p[3].x) / 2, cy = (p[0].y + p[3].y) / 2;
        double angle = std::atan2(du.y, du.x) * 180 / std::numbers::pi;
        // A negative cross product means a mirrored picture. The angle follows du, so the
        // mirroring becomes a vertical flip: du (1, 0) and dv (0, -1) give -1.
        int flip = du.x * dv.y - du.y * dv.x < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
        if (std::fabs(std::fabs(angle) - 180) < 1e-3) {
            angle = 0; // half a turn is both flips, which SDL copies without rotating
            // XOR lets a flip that is already set cancel out: du (-1, 0) with dv (0, 1) starts as
            // half a turn plus a vertical flip and ends as a horizontal flip alone.
            flip ^= SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
        } else if (std::fabs(angle) < 1e-3) {
            angle = 0;
        }
        // This is the box before rotation; given no centre, SDL turns it about its middle, which
        // is also the quad's.
        const SDL_FRect target{cx - width / 2, cy - height / 2, width, height};
        SDL_SetTextureColorMod(texture, v[0].color.r, v[0].color.g, v[0].color.b);
        SDL_SetTextureAlphaMod(texture, v[0].color.a);
        SDL_SetTextureBlendMode(texture, v[0].color.a == 255 && opaqueTexture(texture) ? SDL_BLENDMODE_NONE
                                                                                       : SDL_BLENDMODE_BLEND);
        SDL_RenderCopyExF(renderer, texture, &source, &target, angle, nullptr, SDL_RendererFlip(flip));
    }

    // One batch as indexed geometry: four vertices a quad, other triangles as they are.
    void drawIndexed(SDL_Texture* texture, const vf::Vertex* v, uint32_t count, const vf::Affine& map) {
        vertices.clear();
        indices.clear();
        // Stays true while the vertices have full alpha; with an opaque texture the batch can then
        // be drawn without blending.
        bool solid = true;
        const auto push = [&](const vf::Vertex& x) {
            const vf::Vec2 p = map.apply({x.x, x.y});
            vertices.push_back({{p.x, p.y}, {x.color.r, x.color.g, x.color.b, x.color.a}, {x.u, x.v}});
            solid = solid && x.color.a == 255;
            return int(vertices.size() - 1);
        };
        for (uint32_t i = 0; i + 3 <= count;) {
            // The count is tested first, since isQuad reads six vertices. A first quad becomes
            // four vertices with the indices 0, 1, 2, 2, 1, 3.
            if (i + 6 <= count && isQuad(v + i)) {
                const int a = push(v[i]), b = push(v[i + 1]), c = push(v[i + 2]), d = push(v[i + 5]);
                indices.insert(indices.end(), {a, b, c, c, b, d});
                i += 6;
            } else {
                for (int k = 0; k < 3; ++k)
                    indices.push_back(push(v[i + k]));
                i += 3;
            }
        }
        if (texture)
            SDL_SetTextureBlendMode(texture, solid && opaqueTexture(texture) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, texture, vertices.data(), int(vertices.size()), indices.data(),
                           int(indices.size()));
    }

    void drawList(const vf::DrawList& list, Raw method, const vf::Affine& map) {
        const std::vector<vf::Vertex>& all = list.vertices();
        // Both methods keep the order of the list, so overlapping shapes cover each other alike.
        for (const vf::DrawCommand& c : list.commands()) {
            if (c.kind != vf::DrawCommand::Kind::Triangles || c.count < 3) continue;
            SDL_Texture* texture = c.texture ? engine->textures().get(*c.texture) : nullptr;
            // A command whose texture the engine does not supply is skipped; one that names no
            // texture goes on as plain coloured geometry.
            if (c.texture && !texture) continue;
            const vf::Vertex* v = &all[c.first];
            if (method == Raw::Geometry || !texture) {
                drawIndexed(texture, v, c.count, map);
                continue;
            }
            int width = 0, height = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
            for (uint32_t i = 0; i + 3 <= c.count;) {
                if (i + 6 <= c.count && isQuad(v + i)) {
                    copyQuad(texture, float(width), float(height), v + i, map);
                    i += 6;
                } else {
                    drawIndexed(texture, v + i, 3, map);
                    i += 3;
                }
            }
        }
    }

    // Waits until the picture is really made: a window's renderer may only queue the work.
    void finish() {
        SDL_RenderFlush(renderer);
        if (!present) return;
        SDL_RenderPresent(renderer);
        Uint32 pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        // Reading a pixel back makes the driver complete the frame, where presenting alone could
        // return earlier. Drawing to the surface needs just the flush.
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    }
};

FrameRenderers::FrameRenderers(vf::Size window, Output output) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.size = window;
    m.toPixel = designToPixel(window);
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (output == Output::Accelerated) return;
        // The software renderer needs no video driver; SDL_Init is only for its pixel formats.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    }
    if (output == Output::Accelerated || output == Output::WindowSoftware) {
        const char* driver = SDL_GetCurrentVideoDriver();
        // These drivers put no window on a screen, so there is nothing real to time. This also
        // stops WindowSoftware after the fallback to dummy above.
        if (!driver || std::string(driver) == "dummy" || std::string(driver) == "offscreen") return;
        // Asked before any window's surface is made, as the game asks (RendererChoice).
        if (output == Output::WindowSoftware) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        m.window = SDL_CreateWindow("vantaflux_bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                    int(window.width), int(window.height), 0);
        if (!m.window) return;
        m.renderer = output == Output::WindowSoftware
                         ? SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE)
                         : SDL_CreateRenderer(m.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        m.present = true;
    } else {
        m.surface = SDL_CreateRGBSurfaceWithFormat(0, int(window.width), int(window.height), 32,
                                                   SDL_PIXELFORMAT_ARGB8888);
        if (!m.surface) return;
        m.renderer = SDL_CreateSoftwareRenderer(m.surface);
    }
    if (!m.renderer) return;
    SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
    // Made after the renderer is known to exist, which is what ready() stands for. The surface is
    // null for the window outputs.
    m.engine = std::make_unique<vf::SdlRenderer>(m.renderer, m.surface);
    if (scaled()) {
        const float s = m.scale();
        // Rounded up so that the canvas covers the window: at 1000x1136 s is 1.302 and the height
        // 1136 / s = 872.4 becomes 873. If no canvas can be made, drawRaw draws directly.
        m.canvas = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     int(std::ceil(window.width / s)), int(std::ceil(window.height / s)));
        if (m.canvas) {
            SDL_SetTextureBlendMode(m.canvas, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(m.canvas, SDL_ScaleModeNearest); // the engine's picture
        }
    }
}

FrameRenderers::~FrameRenderers() {
    // The order matters: the engine uses the renderer, the canvas belongs to it, and the renderer
    // draws into the surface or window, so users go before what they use.
    impl_->engine.reset();
    if (impl_->canvas) SDL_DestroyTexture(impl_->canvas);
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->surface) SDL_FreeSurface(impl_->surface);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
}

bool FrameRenderers::ready() const {
    return impl_->engine != nullptr;
}

std::string FrameRenderers::rendererName() const {
    SDL_RendererInfo info{};
    if (!impl_->renderer || SDL_GetRendererInfo(impl_->renderer, &info) != 0 || !info.name) return "";
    return info.name;
}

bool FrameRenderers::scaled() const {
    return std::fabs(impl_->scale() - 1) > 1e-3f;
}

vf::Size FrameRenderers::window() const {
    return impl_->size;
}

double FrameRenderers::drawEngine(const vf::DrawList& list) {
    const auto start = Clock::now();
    impl_->engine->draw(list, impl_->toPixel);
    impl_->finish();
    return microsSince(start);
}

double FrameRenderers::drawBare() {
    Impl& m = *impl_;
    const auto start = Clock::now();
    SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
    SDL_RenderClear(m.renderer);
    m.finish();
    return microsSince(start);
}

double FrameRenderers::drawRaw(const vf::DrawList& list, Raw method, bool viaDesignCanvas) {
    Impl& m = *impl_;
    const bool canvas = viaDesignCanvas && m.canvas;
    // The textures are the engine's SDL copies; making them is not part of either loop.
    const auto start = Clock::now();
    vf::Affine map = m.toPixel;
    if (canvas) {
        const float s = m.scale();
        // Divides the map by s so that one design unit is one canvas pixel: at 384x568 s is 0.5,
        // and ty 568 becomes 1136, the height of the canvas.
        map = {1, 0, 0, -1, map.tx / s, map.ty / s};
        SDL_SetRenderTarget(m.renderer, m.canvas);
    }
    SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
    SDL_RenderClear(m.renderer);
    m.drawList(list, method, map);
    if (canvas) {
        // The target goes back to the output before the copy, as a texture cannot be target and
        // source at once.
        SDL_SetRenderTarget(m.renderer, nullptr);
        int width = 0, height = 0;
        SDL_QueryTexture(m.canvas, nullptr, nullptr, &width, &height);
        // The rounded-up canvas may reach a little past the window and is clipped there: 873 rows
        // at 1.302 make 1136.7 for a window of 1136.
        const SDL_FRect whole{0, 0, float(width) * m.scale(), float(height) * m.scale()};
        SDL_RenderCopyF(m.renderer, m.canvas, nullptr, &whole);
    }
    m.finish();
    return microsSince(start);
}

#else

// Empty but defined, because unique_ptr needs the complete type to make and delete it.
struct FrameRenderers::Impl {};
FrameRenderers::FrameRenderers(vf::Size, Output) : impl_(std::make_unique<Impl>()) {}
FrameRenderers::~FrameRenderers() = default;
bool FrameRenderers::ready() const {
    return false;
}
std::string FrameRenderers::rendererName() const {
    return "";
}
bool FrameRenderers::scaled() const {
    return false;
}
vf::Size FrameRenderers::window() const {
    return {};
}
double FrameRenderers::drawEngine(const vf::DrawList&) {
    return 0;
}
double FrameRenderers::drawRaw(const vf::DrawList&, Raw, bool) {
    return 0;
}
double FrameRenderers::drawBare() {
    return 0;
}

#endif

} // namespace bench
