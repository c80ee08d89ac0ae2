#include "engine/backend/sdl/SdlRenderer.h"

#include "engine/core/Stage.h"
#include "engine/services/Log.h"

#include <algorithm>
#include <cmath>

namespace vf {

namespace {

SDL_Vertex toSdl(const Vertex& v, const Affine& toPixel) {
    const Vec2 p = toPixel.apply({v.x, v.y});
    return {{p.x, p.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.u, v.v}};
}

// Pixel centres inside [a, b) are the ones a triangle edge at a and b would cover.
int pixelEdge(float a) {
    return int(std::floor(a + 0.5f));
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        designCanvasAllowed_ = (info.flags & SDL_RENDERER_SOFTWARE) && (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

SdlRenderer::~SdlRenderer() {
    for (SDL_Texture* t : scratch_)
        if (t) SDL_DestroyTexture(t);
}

SDL_Rect SdlRenderer::gameAreaPixels() {
    const Rect a = Stage::instance().getGameArea();
    const int left = pixelEdge(a.getMinX()), right = pixelEdge(a.getMaxX());
    const int top = pixelEdge(a.getMinY()), bottom = pixelEdge(a.getMaxY());
    return {left, top, right - left, bottom - top};
}

void SdlRenderer::draw(const DrawList& list) {
    draw(list, Stage::instance().designToPixelTransform(), gameAreaPixels());
}

void SdlRenderer::draw(const DrawList& list, const Affine& designToPixel,
                       std::optional<SDL_Rect> area) {
    list_ = &list;
    toPixel_ = designToPixel;
    stats_ = {};
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    width_ = outputWidth;
    height_ = outputHeight;
    // The design-scale canvas covers the game area: one canvas pixel per design unit.
    const float s = designToPixel.a;
    const SDL_Rect region = area.value_or(SDL_Rect{0, 0, outputWidth, outputHeight});
    canvasScale_ = 1;
    if (designCanvasAllowed_ && designToPixel.b == 0 && designToPixel.c == 0 && designToPixel.d == -s &&
        s > 0 && std::fabs(s - 1) > 1e-3f && region.w > 0 && region.h > 0) {
        canvasScale_ = s;
        width_ = std::max(1, int(std::ceil(float(region.w) / s)));
        height_ = std::max(1, int(std::ceil(float(region.h) / s)));
        toPixel_ = Affine{1, 0, 0, -1, (designToPixel.tx - float(region.x)) / s, (designToPixel.ty - float(region.y)) / s};
    }
    findClipSpans();

    bool needsCanvas = canvasScale_ != 1;
    const auto& commands = list.commands();
    for (size_t i = 0; i < commands.size(); ++i) {
        if (commands[i].kind != DrawCommand::Kind::ClipBegin || spans_[i].emptyStencil) continue;
        if (commands[i].inverted || !spans_[i].rectangle) needsCanvas = true;
    }

    SDL_Texture* output = SDL_GetRenderTarget(renderer_);
    // Nothing of the game reaches the bars: every clip below is cut to the game area (which a
    // design-scale canvas is already).
    scissor_ = canvasScale_ != 1 ? std::nullopt : area;
    depth_ = 0;
    canvasActive_ = false;
    SDL_Texture* canvas = needsCanvas ? scratch(0) : nullptr;
    canvasActive_ = canvas != nullptr;
    if (!canvas && canvasScale_ != 1) {
        // No canvas after all: draw straight to the output, stretching each sprite.
        canvasScale_ = 1;
        width_ = outputWidth;
        height_ = outputHeight;
        toPixel_ = designToPixel;
        scissor_ = area;
        findClipSpans();
    }
    stats_.designCanvas = canvasScale_ != 1;
    const bool bars = region.x > 0 || region.y > 0 || region.w < outputWidth || region.h < outputHeight;
    if (canvasScale_ != 1 && bars) {
        // The canvas covers the game area only; the bars are cleared on the output itself.
        setTarget(output);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    setTarget(canvasActive_ ? canvas : output);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    drawRange(0, commands.size());

    scissor_.reset();
    if (canvasActive_) {
        setTarget(output);
        if (canvasScale_ != 1) {
            const SDL_FRect stretched{float(region.x), float(region.y), float(width_) * canvasScale_,
                                      float(height_) * canvasScale_};
            SDL_RenderSetClipRect(renderer_, &region);
            SDL_RenderCopyF(renderer_, canvas, nullptr, &stretched);
        } else {
            SDL_RenderCopy(renderer_, canvas, nullptr, nullptr);
        }
    }
    applyScissor();
    canvasActive_ = false;
    list_ = nullptr;
}

void SdlRenderer::findClipSpans() {
    const auto& commands = list_->commands();
    spans_.assign(commands.size(), ClipSpan{});
    std::vector<size_t> open;
    const auto close = [&](size_t at) {
        ClipSpan& span = spans_[open.back()];
        if (span.content == 0) span.content = at;
        span.end = at;
        for (size_t i = open.back() + 1; i < span.content; ++i)
            if (commands[i].kind == DrawCommand::Kind::Triangles && commands[i].count >= 3)
                span.emptyStencil = false;
        if (!commands[open.back()].inverted)
            span.rectangle = stencilRectangle(open.back() + 1, span.content);
        open.pop_back();
    };
    for (size_t i = 0; i < commands.size(); ++i) {
        switch (commands[i].kind) {
        case DrawCommand::Kind::ClipBegin:
            open.push_back(i);
            break;
        case DrawCommand::Kind::ClipContent:
            if (!open.empty() && spans_[open.back()].content == 0) spans_[open.back()].content = i;
            break;
        case DrawCommand::Kind::ClipEnd:
            if (!open.empty()) close(i);
            break;
        case DrawCommand::Kind::Triangles:
            break;
        }
    }
    while (!open.empty())
        close(commands.size());
}

void SdlRenderer::drawRange(size_t begin, size_t end) {
    const auto& commands = list_->commands();
    for (size_t i = begin; i < end; ++i) {
        switch (commands[i].kind) {
        case DrawCommand::Kind::Triangles:
            drawTriangles(commands[i]);
            break;
        case DrawCommand::Kind::ClipBegin:
            drawClip(i);
            i = spans_[i].end;
            break;
        case DrawCommand::Kind::ClipContent:
        case DrawCommand::Kind::ClipEnd:
            break; // unmatched: nothing to do
        }
    }
}

void SdlRenderer::drawTriangles(const DrawCommand& c) {
    const uint32_t count = c.count - c.count % 3;
    if (count == 0) return;
    SDL_Texture* texture = nullptr;
    if (c.texture) {
        texture = textures_.get(*c.texture);
        if (!texture) return;
    }
    const Vertex* v = list_->vertices().data() + c.first;
    vertices_.resize(count);
    bool solid = true;
    for (uint32_t i = 0; i < count; ++i) {
        vertices_[i] = toSdl(v[i], toPixel_);
        solid = solid && v[i].color.a == 255;
    }
    if (texture) {
        // A picture without an alpha channel drawn at full opacity covers what is under it:
        // copying beats blending by far in the software renderer.
        Uint32 format = 0;
        SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
        SDL_SetTextureBlendMode(texture, solid && !SDL_ISPIXELFORMAT_ALPHA(format)
                                             ? SDL_BLENDMODE_NONE
                                             : SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), int(count), nullptr, 0);
    ++stats_.geometryCalls;
}

void SdlRenderer::drawClip(size_t begin) {
    const ClipSpan& span = spans_[begin];
    const bool inverted = list_->commands()[begin].inverted;
    const size_t contentBegin = std::min(span.content + 1, span.end);
    if (span.emptyStencil) {
        // Nothing to cut: a plain clip shows nothing, an inverted one everything.
        if (inverted) drawRange(contentBegin, span.end);
        return;
    }
    if (!inverted && span.rectangle) {
        SDL_Rect r = *span.rectangle;
        if (scissor_ && !SDL_IntersectRect(&*scissor_, &r, &r)) return;
        if (r.w <= 0 || r.h <= 0) return;
        const std::optional<SDL_Rect> saved = scissor_;
        scissor_ = r;
        applyScissor();
        ++stats_.scissorClips;
        drawRange(contentBegin, span.end);
        scissor_ = saved;
        applyScissor();
        return;
    }
    SDL_Texture* canvas = target_;
    SDL_Texture* copy = canvasActive_ ? scratch(depth_ + 1) : nullptr;
    if (!copy) {
        drawRange(contentBegin, span.end); // no render targets: drawn unclipped (reported once)
        return;
    }
    ++stats_.copyClips;
    setTarget(copy);
    SDL_RenderCopy(renderer_, canvas, nullptr, nullptr);
    ++depth_;
    if (inverted) {
        // copy keeps the canvas as it was; the content goes straight onto the canvas.
        setTarget(canvas);
        drawRange(contentBegin, span.end);
        setTarget(canvas);
    } else {
        // copy becomes canvas + content; only its stencil part goes back.
        drawRange(contentBegin, span.end);
        setTarget(canvas);
    }
    drawStencilCopy(begin + 1, span.content, copy);
    --depth_;
}

std::optional<SDL_Rect> SdlRenderer::stencilRectangle(size_t begin, size_t end) const {
    const auto& commands = list_->commands();
    std::vector<Vec2> points;
    for (size_t i = begin; i < end; ++i) {
        const DrawCommand& c = commands[i];
        if (c.kind != DrawCommand::Kind::Triangles) return std::nullopt;
        if (c.count == 0) continue;
        for (uint32_t k = 0; k < c.count; ++k) {
            const Vertex& v = list_->vertices()[c.first + k];
            points.push_back(toPixel_.apply({v.x, v.y}));
        }
    }
    if (points.size() != 6) return std::nullopt;
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const Vec2& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    constexpr float eps = 1e-3f;
    const auto near = [](float a, float b) { return std::fabs(a - b) <= eps; };
    float area = 0;
    for (size_t t = 0; t < 6; t += 3) {
        const Vec2 a = points[t], b = points[t + 1], c = points[t + 2];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    for (const Vec2& p : points)
        if (!(near(p.x, x0) || near(p.x, x1)) || !(near(p.y, y0) || near(p.y, y1)))
            return std::nullopt;
    const float box = (x1 - x0) * (y1 - y0);
    if (box <= 0 || std::fabs(area - box) > box * 1e-3f) return std::nullopt;
    const int left = pixelEdge(x0), right = pixelEdge(x1);
    const int top = pixelEdge(y0), bottom = pixelEdge(y1);
    return SDL_Rect{left, top, right - left, bottom - top};
}

void SdlRenderer::drawStencilCopy(size_t begin, size_t end, SDL_Texture* source) {
    const auto& commands = list_->commands();
    const float w = float(width_), h = float(height_);
    for (size_t i = begin; i < end; ++i) {
        const DrawCommand& c = commands[i];
        if (c.kind != DrawCommand::Kind::Triangles) continue;
        const uint32_t count = c.count - c.count % 3;
        if (count == 0) continue;
        vertices_.resize(count);
        const Vertex* v = list_->vertices().data() + c.first;
        for (uint32_t k = 0; k < count; ++k) {
            const Vec2 p = toPixel_.apply({v[k].x, v[k].y});
            vertices_[k] = {{p.x, p.y}, {255, 255, 255, 255}, {p.x / w, p.y / h}};
        }
        SDL_RenderGeometry(renderer_, source, vertices_.data(), int(count), nullptr, 0);
        ++stats_.geometryCalls;
    }
}

SDL_Texture* SdlRenderer::scratch(size_t index) {
    if (scratchWidth_ != width_ || scratchHeight_ != height_) {
        for (SDL_Texture* t : scratch_)
            if (t) SDL_DestroyTexture(t);
        scratch_.clear();
        scratchWidth_ = width_;
        scratchHeight_ = height_;
    }
    if (index < scratch_.size() && scratch_[index]) return scratch_[index];
    if (scratch_.size() <= index) scratch_.resize(index + 1, nullptr);
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!t) {
        if (!targetsMissingReported_) {
            targetsMissingReported_ = true;
            logWarn("renderer has no offscreen targets (%s); clipped layers are drawn unclipped",
                    SDL_GetError());
        }
        return nullptr;
    }
    // Copies between scratch textures must move pixels unchanged.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    scratch_[index] = t;
    return t;
}

void SdlRenderer::setTarget(SDL_Texture* target) {
    SDL_SetRenderTarget(renderer_, target);
    target_ = target;
    applyScissor(); // switching targets resets the clip rectangle
}

void SdlRenderer::applyScissor() {
    SDL_RenderSetClipRect(renderer_, scissor_ ? &*scissor_ : nullptr);
}

} // namespace vf
