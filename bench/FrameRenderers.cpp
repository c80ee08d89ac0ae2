#include "bench/FrameRenderers.h"

#include <chrono>

#ifdef VF_HAVE_SDL
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/Stage.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#endif

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

double microsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

} // namespace

#ifdef VF_HAVE_SDL

struct FrameRenderers::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<vf::SdlRenderer> engine;

    // One quad of the list as SDL draws a textured rectangle.
    void copyQuad(SDL_Texture* texture, int textureWidth, int textureHeight, const vf::Vertex* v) {
        const vf::Stage& stage = vf::Stage::instance();
        // Corners in the list's order: bottom-left, bottom-right, top-left, (repeats), top-right.
        const vf::Vertex* corners[4] = {&v[0], &v[1], &v[2], &v[5]};
        float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
        for (const vf::Vertex* c : corners) {
            const vf::Vec2 p = stage.designToPixel({c->x, c->y});
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        const float u0 = std::min(v[0].u, v[5].u), u1 = std::max(v[0].u, v[5].u);
        const float v0 = std::min(v[0].v, v[5].v), v1 = std::max(v[0].v, v[5].v);
        const SDL_Rect source{int(u0 * float(textureWidth)), int(v0 * float(textureHeight)),
                              std::max(1, int(std::lround((u1 - u0) * float(textureWidth)))),
                              std::max(1, int(std::lround((v1 - v0) * float(textureHeight))))};
        const SDL_FRect target{left, top, right - left, bottom - top};
        int flip = SDL_FLIP_NONE;
        if (v[0].u > v[5].u) flip |= SDL_FLIP_HORIZONTAL;
        if (v[0].v < v[5].v) flip |= SDL_FLIP_VERTICAL; // v grows downwards, y upwards
        SDL_SetTextureColorMod(texture, v[0].color.r, v[0].color.g, v[0].color.b);
        SDL_SetTextureAlphaMod(texture, v[0].color.a);
        SDL_RenderCopyExF(renderer, texture, &source, &target, 0, nullptr, SDL_RendererFlip(flip));
    }
};

FrameRenderers::FrameRenderers(vf::Size pixels) : impl_(std::make_unique<Impl>()) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // The software renderer needs no video driver; SDL_Init is only for its pixel formats.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    }
    impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, int(pixels.width), int(pixels.height), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (!impl_->surface) return;
    impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
    if (!impl_->renderer) return;
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
    impl_->engine = std::make_unique<vf::SdlRenderer>(impl_->renderer);
}

FrameRenderers::~FrameRenderers() {
    impl_->engine.reset();
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->surface) SDL_FreeSurface(impl_->surface);
}

bool FrameRenderers::ready() const {
    return impl_->engine != nullptr;
}

double FrameRenderers::drawEngine(const vf::DrawList& list) {
    const auto start = Clock::now();
    impl_->engine->draw(list);
    SDL_RenderFlush(impl_->renderer);
    return microsSince(start);
}

double FrameRenderers::drawRaw(const vf::DrawList& list) {
    // The textures are the engine's SDL copies; making them is not part of either loop.
    const auto start = Clock::now();
    SDL_SetRenderDrawColor(impl_->renderer, 0, 0, 0, 255);
    SDL_RenderClear(impl_->renderer);
    const std::vector<vf::Vertex>& vertices = list.vertices();
    for (const vf::DrawCommand& c : list.commands()) {
        if (c.kind != vf::DrawCommand::Kind::Triangles || !c.texture) continue;
        SDL_Texture* texture = impl_->engine->textures().get(*c.texture);
        if (!texture) continue;
        int width = 0, height = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
        for (uint32_t i = 0; i + 6 <= c.count; i += 6)
            impl_->copyQuad(texture, width, height, &vertices[c.first + i]);
    }
    SDL_RenderFlush(impl_->renderer);
    return microsSince(start);
}

#else

struct FrameRenderers::Impl {};
FrameRenderers::FrameRenderers(vf::Size) : impl_(std::make_unique<Impl>()) {}
FrameRenderers::~FrameRenderers() = default;
bool FrameRenderers::ready() const {
    return false;
}
double FrameRenderers::drawEngine(const vf::DrawList&) {
    return 0;
}
double FrameRenderers::drawRaw(const vf::DrawList&) {
    return 0;
}

#endif

} // namespace bench
