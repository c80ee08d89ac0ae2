/*
 * Replays a draw list through SDL, either straight onto the output or onto a canvas of one pixel
 * per design unit that is then stretched. Both ways first set the active renderer, its textures,
 * the design-to-pixel transform and the size, then run drawFrame, which pairs up the clip commands
 * before it draws. Triangles become rectangle copies where they form upright quads and geometry
 * otherwise; clips become a scissor rectangle where the stencil is a rectangle and offscreen
 * copies otherwise. The scissor and the current target are shared state that nested clips change
 * and put back, so a target change goes through setTarget, which applies the scissor again.
 */
#include "engine/backend/sdl/SdlRenderer.h"

#include "engine/backend/sdl/OccupiedParts.h"
#include "engine/backend/sdl/PreparedSprites.h"
#include "engine/backend/sdl/SoftwareCanvas.h"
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
    // Two shapes that meet at one coordinate round it alike, so they neither gap nor overlap.
    // Edges at 2.4 and 4.6 give 2 and 5, that is pixels 2, 3 and 4 with centres 2.5, 3.5 and 4.5.
    // The floor comes before the cast because the cast alone would round negative values towards
    // zero.
    return int(std::floor(a + 0.5f));
}

} // namespace


SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* softwareOutput)
    : renderer_(renderer), textures_(renderer), softwareOutput_(softwareOutput) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        designCanvasAllowed_ = software_;
    }
}

// Scratch textures may belong to the canvas's renderer, so they go here, while the members are
// still alive.
SdlRenderer::~SdlRenderer() {
    releaseScratch();
}

// The size comes from the rounded edges, not from a rounded width: edges at 10.4 and 20.6 give 10
// and 21, so 11 pixels, where the width of 10.2 alone would round to 10.
SDL_Rect SdlRenderer::gameAreaPixels() {
    const Rect a = Stage::instance().getGameArea();
    const int left = pixelEdge(a.getMinX()), right = pixelEdge(a.getMaxX());
    const int top = pixelEdge(a.getMinY()), bottom = pixelEdge(a.getMaxY());
    return {left, top, right - left, bottom - top};
}

void SdlRenderer::draw(const DrawList& list) {
    draw(list, Stage::instance().designToPixelTransform(), gameAreaPixels());
}

// The list is borrowed for the length of this call. The canvas gets the first try and sets the
// active state only once it is ready, so a refusal leaves nothing to undo. Without an area the
// whole output serves as the region, but drawFrame still gets the empty area and then draws
// without a scissor.
void SdlRenderer::draw(const DrawList& list, const Affine& designToPixel,
                       std::optional<SDL_Rect> area) {
    list_ = &list;
    stats_ = {};
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const SDL_Rect region = area.value_or(SDL_Rect{0, 0, outputWidth, outputHeight});
    if (!drawViaCanvas(designToPixel, region)) {
        active_ = renderer_;
        activeTextures_ = &textures_;
        toPixel_ = designToPixel;
        width_ = outputWidth;
        height_ = outputHeight;
        drawFrame(area);
    }
    list_ = nullptr;
}

// The texture goes into the set the last frame drew from, which may be the canvas's; before the
// first frame that is the output renderer's own set.
void SdlRenderer::prepare(const Texture& texture) {
    (activeTextures_ ? *activeTextures_ : textures_).get(texture);
}

SDL_Surface* SdlRenderer::outputSurface() const {
    if (softwareOutput_) return softwareOutput_;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

bool SdlRenderer::drawViaCanvas(const Affine& designToPixel, const SDL_Rect& region) {
    // The transform must be an even enlargement with y turned over, because the stretch can
    // neither rotate nor scale the two axes differently. The comparison with 1 leaves a small
    // margin, so a scale that differs from 1 only by rounding is drawn straight.
    const float s = designToPixel.a;
    // Only enlarged frames: a smaller one drawn straight has fewer pixels to blend than the canvas.
    if (!designCanvasAllowed_ || designToPixel.b != 0 || designToPixel.c != 0 || designToPixel.d != -s ||
        !(s > 1 + 1e-3f) || region.w <= 0 || region.h <= 0)
        return false;
    // The canvas draws into the output's pixels itself, so the output must be the surface.
    SDL_Surface* output = SDL_GetRenderTarget(renderer_) ? nullptr : outputSurface();
    // With a render target set, the output would be that texture and not the surface, so the frame
    // is drawn straight.
    if (!output) return false;
    // Rounded up so that the canvas covers the region: 1537 pixels at scale 2 need 769 cells, the
    // last of them half shown.
    const int width = std::max(1, int(std::ceil(float(region.w) / s)));
    const int height = std::max(1, int(std::ceil(float(region.h) / s)));
    if (!canvas_) canvas_ = std::make_unique<SoftwareCanvas>();
    if (!canvas_->fits(width, height, output->format->format)) {
        // What was made on the canvas's renderer goes before it.
        releaseScratch();
        // Sprites prepared on the output's own renderer do not depend on the canvas and may stay.
        if (prepared_ && prepared_->renderer() != renderer_) prepared_.reset();
    }
    // On failure the frame is drawn straight instead; the warning comes once, not with each frame.
    if (!canvas_->prepare(width, height, output->format->format)) {
        if (!canvasMissingReported_) {
            canvasMissingReported_ = true;
            logWarn("no design-scale canvas (%s); scaled frames stretch every sprite", SDL_GetError());
        }
        return false;
    }
    // From here until the stretch, the drawing methods work on the canvas through these members,
    // in canvas pixels. The offset is moved to the region's corner and divided by the scale: at
    // scale 2 with the region and tx both at 100, design x 5 lands in canvas column 5, which the
    // stretch puts at pixel 110.
    active_ = canvas_->renderer();
    activeTextures_ = &canvas_->textures();
    width_ = width;
    height_ = height;
    // One canvas pixel per design unit, the game area's top-left corner at the canvas's.
    toPixel_ = Affine{1, 0, 0, -1, (designToPixel.tx - float(region.x)) / s, (designToPixel.ty - float(region.y)) / s};
    // The canvas pixels the stretch shows: those under the centre of an output pixel (a last
    // column or row that only overhangs the region does not count).
    const auto shownCells = [s](int pixels, int cells) {
        // Takes the cell under the centre of the last output pixel. For 5 pixels at scale 1.2 the
        // canvas has 5 cells, but the last centre, 4.5, falls at 3.75, so only 4 cells are shown.
        // The clamp keeps at least one cell and stays within the canvas.
        return std::clamp(int(std::floor((double(pixels) - 0.5) / double(s))) + 1, 1, cells);
    };
    const SDL_Rect shown{0, 0, shownCells(region.w, width), shownCells(region.h, height)};
    drawFrame(shown);
    stats_.designCanvas = true;

    clearOutsideOf(region);
    SDL_RenderFlush(renderer_); // the bars are on the output before its pixels are written
    canvas_->stretchInto(output, region, s);
    return true;
}

// Decides whether clearing would be invisible. It looks only at the textured, unclipped commands
// at the start of the list and stops at the first thing it cannot prove opaque; rows found up to
// then still count. A false answer costs only a clear, while a wrong true would leave old pixels
// showing.
bool SdlRenderer::coversOpaquely(const SDL_Rect& region) {
    if (!copiesRectangles_ || !skipsHiddenWork_) return false;
    // Rows of the region covered by the leading opaque pictures' quads as wide as it.
    std::vector<std::pair<int, int>> rows;
    for (const DrawCommand& c : list_->commands()) {
        if (c.kind != DrawCommand::Kind::Triangles || !c.texture || c.count % 6 != 0) break;
        SDL_Texture* texture = activeTextures_->get(*c.texture);
        if (!texture || hasAlpha(texture)) break;
        int width = 0, height = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
        const Vertex* v = list_->vertices().data() + c.first;
        bool opaque = true;
        for (uint32_t i = 0; i < c.count && opaque; i += 6) {
            const std::optional<RectCopy> copy = asRectCopy(v + i, width, height);
            opaque = copy && copy->color.a == 255;
            if (!opaque) break;
            const SDL_Rect& t = copy->target;
            // A quad narrower than the region is passed over, even if several side by side would
            // fill a row.
            if (t.x <= region.x && t.x + t.w >= region.x + region.w) rows.emplace_back(t.y, t.y + t.h);
        }
        if (!opaque) break;
    }
    // Sorted by top, the rows are joined from the region's top down. For a region from 0 to 100,
    // rows 0 to 40 and 40 to 100 reach the bottom; with 41 to 100 as the second, row 40 is open
    // and the answer is false.
    std::sort(rows.begin(), rows.end());
    int covered = region.y;
    for (const auto& [top, bottom] : rows) {
        if (top > covered) break;
        covered = std::max(covered, bottom);
    }
    return covered >= region.y + region.h;
}

void SdlRenderer::clearOutsideOf(const SDL_Rect& region) {
    clearOutsideOf(renderer_, region);
}

// The bars do not overlap: the upper and lower ones take the full width, the side ones only the
// region's height. In a 1000 by 600 output a region of 600 by 600 at x 200 leaves bars of 200
// pixels on the left and right, and the two of no height are skipped. The renderer is left without
// a clip rectangle and with blending off, so a caller that goes on drawing must set both again.
void SdlRenderer::clearOutsideOf(SDL_Renderer* renderer, const SDL_Rect& region) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    const int right = region.x + region.w, bottom = region.y + region.h;
    const SDL_Rect bars[4] = {{0, 0, w, region.y},
                              {0, bottom, w, h - bottom},
                              {0, region.y, region.x, region.h},
                              {right, region.y, w - right, region.h}};
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer, &bar);
}

void SdlRenderer::drawFrame(std::optional<SDL_Rect> area) {
    copiesRectangles_ = software_ || active_ != renderer_;
    if (copiesRectangles_) {
        // Prepared sprites are textures of one renderer, so a switch between canvas and output
        // starts a new set.
        if (!prepared_ || prepared_->renderer() != active_)
            prepared_ = std::make_unique<PreparedSprites>(active_, *activeTextures_);
        prepared_->beginFrame();
    }
    // Needs toPixel_ to be set already, since whether a stencil is a rectangle is judged in
    // pixels.
    findClipSpans();
    // A clip of another shape has to read back what is already drawn, which works only from a
    // texture. One such clip sends the whole frame to scratch texture 0; frames without one avoid
    // that extra copy.
    bool needsFrameTexture = false;
    const auto& commands = list_->commands();
    for (size_t i = 0; i < commands.size(); ++i) {
        if (commands[i].kind != DrawCommand::Kind::ClipBegin || spans_[i].emptyStencil) continue;
        if (!spans_[i].rectangle) needsFrameTexture = true;
    }
    // Nothing of the game reaches the bars: every clip below is cut to the game area.
    scissor_ = area;
    depth_ = 0;
    // The target found here may be the caller's own texture, so it is remembered and set again at
    // the end.
    SDL_Texture* output = SDL_GetRenderTarget(active_);
    SDL_Texture* frame = needsFrameTexture ? scratch(0) : nullptr;
    frameTexture_ = frame != nullptr;
    setTarget(frame ? frame : output);
    // An opaque backdrop that covers the game area needs nothing under it: only the bars are
    // cleared.
    const SDL_Rect whole{0, 0, width_, height_};
    const SDL_Rect game = area.value_or(whole);
    if (coversOpaquely(game)) {
        if (!(game.x == 0 && game.y == 0 && game.w == width_ && game.h == height_)) {
            // Clearing the bars drops the clip rectangle, hence the applyScissor that follows.
            clearOutsideOf(active_, game);
            applyScissor();
        }
        stats_.clearSkipped = true;
    } else {
        SDL_SetRenderDrawColor(active_, 0, 0, 0, 255);
        // SDL clears the whole target whatever the clip rectangle is, so the bars turn black here
        // as well.
        SDL_RenderClear(active_);
    }
    SDL_SetRenderDrawBlendMode(active_, SDL_BLENDMODE_BLEND);

    drawRange(0, commands.size());

    // Lifted before the frame is copied to the output, or the bars would be cut off that copy.
    scissor_.reset();
    if (frame) {
        // Copied clips need the frame as a texture; the output gets it whole.
        setTarget(output);
        const SDL_Rect whole{0, 0, width_, height_};
        SDL_RenderCopy(active_, frame, nullptr, &whole);
    }
    applyScissor();
    frameTexture_ = false;
}

// Pairs the clip commands with a stack, so nested clips close from the inside out. For begin 0,
// triangles 1, content 2, triangles 3, end 4, the span of command 0 gets content 2 and end 4.
// Clips still open at the end of the list are closed there.
void SdlRenderer::findClipSpans() {
    const auto& commands = list_->commands();
    spans_.assign(commands.size(), ClipSpan{});
    std::vector<size_t> open;
    const auto close = [&](size_t at) {
        ClipSpan& span = spans_[open.back()];
        // Zero can stand for "not seen", because a content marker always follows its begin and so
        // never has index 0. Without a marker everything up to the end is stencil and there is no
        // content.
        if (span.content == 0) span.content = at;
        span.end = at;
        for (size_t i = open.back() + 1; i < span.content; ++i)
            if (commands[i].kind == DrawCommand::Kind::Triangles && commands[i].count >= 3)
                span.emptyStencil = false;
        span.rectangle = stencilRectangle(open.back() + 1, span.content);
        open.pop_back();
    };
    for (size_t i = 0; i < commands.size(); ++i) {
        switch (commands[i].kind) {
        case DrawCommand::Kind::ClipBegin:
            open.push_back(i);
            break;
        case DrawCommand::Kind::ClipContent:
            // The marker belongs to the innermost open clip, and only its first one counts.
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
            // drawClip has drawn the content itself, so the walk resumes after the end marker;
            // going on from i + 1 would draw the stencil as a picture.
            i = spans_[i].end;
            break;
        case DrawCommand::Kind::ClipContent:
        case DrawCommand::Kind::ClipEnd:
            break; // unmatched: nothing to do
        }
    }
}

void SdlRenderer::drawTriangles(const DrawCommand& c) {
    // An incomplete last triangle is dropped: 8 vertices are drawn as 6.
    const uint32_t count = c.count - c.count % 3;
    if (count == 0) return;
    SDL_Texture* texture = nullptr;
    if (c.texture) {
        texture = activeTextures_->get(*c.texture);
        // A picture that could not be loaded is left out, whereas a command without a texture is
        // drawn in its plain vertex colours.
        if (!texture) return;
    }
    const Vertex* v = list_->vertices().data() + c.first;
    if (texture && copiesRectangles_) {
        // An empty list of parts tells drawAsCopies to copy each picture whole.
        static const std::vector<SDL_Rect> kWhole;
        drawAsCopies(texture, skipsHiddenWork_ ? activeTextures_->occupiedParts(*c.texture) : kWhole, v, count);
        return;
    }
    drawGeometry(texture, v, count);
}

void SdlRenderer::drawGeometry(SDL_Texture* texture, const Vertex* v, uint32_t count) {
    // The buffer is a member so that its memory is reused from call to call; its content holds
    // only until the next geometry is built.
    vertices_.resize(count);
    bool solid = true;
    for (uint32_t i = 0; i < count; ++i) {
        vertices_[i] = toSdl(v[i], toPixel_);
        solid = solid && v[i].color.a == 255;
    }
    if (texture) {
        // A picture without an alpha channel drawn at full opacity covers what is under it:
        // copying beats blending by far in the software renderer.
        SDL_SetTextureBlendMode(texture, solid && !hasAlpha(texture) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        // The tint travels in the vertices here, so the modulation drawAsCopies may have set on
        // this texture goes back to neutral.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(active_, texture, vertices_.data(), int(count), nullptr, 0);
    ++stats_.geometryCalls;
}

namespace {

bool sameCorner(const Vertex& a, const Vertex& b) {
    return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v && a.color == b.color;
}

} // namespace

// Reads six vertices from v and answers only when they are an upright, evenly coloured rectangle,
// mirrored or not. Positions may differ by a thousandth of a pixel; colours and texture
// coordinates must match exactly. The target may come out empty for a sliver that covers no pixel
// centre, which the caller has to skip.
std::optional<SdlRenderer::RectCopy> SdlRenderer::asRectCopy(const Vertex* v, int textureWidth,
                                                             int textureHeight) const {
    // The list's quads are corners 0 1 2 / 2 1 3: bottom-left, bottom-right, top-left, top-right.
    if (!sameCorner(v[2], v[3]) || !sameCorner(v[1], v[4])) return std::nullopt;
    const Vertex& bl = v[0];
    const Vertex& br = v[1];
    const Vertex& tl = v[2];
    const Vertex& tr = v[5];
    if (!(bl.color == br.color && bl.color == tl.color && bl.color == tr.color)) return std::nullopt;
    const Vec2 p0 = toPixel_.apply({bl.x, bl.y}), p1 = toPixel_.apply({br.x, br.y});
    const Vec2 p2 = toPixel_.apply({tl.x, tl.y}), p3 = toPixel_.apply({tr.x, tr.y});
    constexpr float eps = 1e-3f;
    const auto near = [](float a, float b) { return std::fabs(a - b) <= eps; };
    if (!near(p0.y, p1.y) || !near(p2.y, p3.y) || !near(p0.x, p2.x) || !near(p1.x, p3.x)) return std::nullopt;
    if (bl.u != tl.u || br.u != tr.u || bl.v != br.v || tl.v != tr.v) return std::nullopt;
    RectCopy copy;
    const int left = pixelEdge(std::min(p0.x, p1.x)), right = pixelEdge(std::max(p0.x, p1.x));
    const int top = pixelEdge(std::min(p0.y, p2.y)), bottom = pixelEdge(std::max(p0.y, p2.y));
    copy.target = {left, top, right - left, bottom - top};
    // Texture coordinates become whole texels: 0.25 to 0.5 of a 256 wide texture is x 64, width
    // 64. A part that rounds to nothing is refused and goes as geometry instead.
    const int u0 = int(std::lround(std::min(bl.u, br.u) * float(textureWidth)));
    const int u1 = int(std::lround(std::max(bl.u, br.u) * float(textureWidth)));
    const int v0 = int(std::lround(std::min(bl.v, tl.v) * float(textureHeight)));
    const int v1 = int(std::lround(std::max(bl.v, tl.v) * float(textureHeight)));
    copy.source = {u0, v0, u1 - u0, v1 - v0};
    if (copy.source.w <= 0 || copy.source.h <= 0) return std::nullopt;
    int flip = SDL_FLIP_NONE;
    // A negative product means that position and texture coordinate run in opposite directions.
    // Unmirrored, the top left corner lies above the bottom left one in pixels and in the texture,
    // say y 40 against 100 and v 0 against 1, so -60 times -1 is positive and nothing is flipped.
    if ((p1.x - p0.x) * (br.u - bl.u) < 0) flip |= SDL_FLIP_HORIZONTAL;
    if ((p2.y - p0.y) * (tl.v - bl.v) < 0) flip |= SDL_FLIP_VERTICAL;
    copy.flip = SDL_RendererFlip(flip);
    copy.color = bl.color;
    return copy;
}

// Turns each quad it recognises into a copy and collects the triangles between them into runs of
// geometry. The order of the list is kept, because later pictures cover earlier ones.
void SdlRenderer::drawAsCopies(SDL_Texture* texture, const std::vector<SDL_Rect>& parts, const Vertex* v,
                               uint32_t count) {
    int width = 0, height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    const bool alpha = hasAlpha(texture);
    uint32_t pending = 0; // triangles waiting to go as geometry, starting at v + i - pending
    uint32_t i = 0;
    const auto flush = [&] {
        // The run's start is worked out from i, so flush has to be called before i moves past the
        // quad that ended the run.
        if (pending) drawGeometry(texture, v + i - pending, pending);
        pending = 0;
    };
    while (i < count) {
        const std::optional<RectCopy> copy = i + 6 <= count ? asRectCopy(v + i, width, height) : std::nullopt;
        if (!copy) {
            // Moves on by one triangle, not by two, so a quad that follows a single triangle is
            // still found.
            pending += 3;
            i += 3;
            continue;
        }
        flush();
        i += 6;
        if (copy->target.w <= 0 || copy->target.h <= 0) continue;
        SDL_Texture* from = texture;
        const SDL_Rect* source = &copy->source;
        SDL_RendererFlip flip = copy->flip;
        const bool scaled = copy->source.w != copy->target.w || copy->source.h != copy->target.h;
        // Stretching and mirroring are costly to repeat, so a picture already at the target's size
        // and orientation is looked up. If there is one, it is copied whole and unflipped; if not,
        // SDL scales the original.
        if ((scaled || flip != SDL_FLIP_NONE) && prepared_) {
            bool made = false;
            if (SDL_Texture* picture =
                    prepared_->find(texture, copy->source, copy->target.w, copy->target.h, flip, made)) {
                from = picture;
                source = nullptr;
                flip = SDL_FLIP_NONE;
                ++stats_.preparedCopies;
            }
            // When a picture was made just now, the frame's target and clip rectangle are set
            // again before drawing goes on.
            if (made) setTarget(target_);
        }
        const Color4 c = copy->color;
        SDL_SetTextureBlendMode(from, c.a == 255 && !alpha ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(from, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(from, c.a);
        ++stats_.rectCopies;
        // A mostly clear picture goes part by part; its clear air is never blended. A copy SDL
        // would stretch itself keeps to one call, so that its sampling stays as it was.
        const bool atTargetSize = source == nullptr;
        if (!parts.empty() && flip == SDL_FLIP_NONE && (atTargetSize || !scaled)) {
            for (const SDL_Rect& part : parts) {
                SDL_Rect piece;
                // Parts are in texture pixels and may reach beyond the quad's section of the
                // texture, so each is cut to it first.
                if (!SDL_IntersectRect(&part, &copy->source, &piece)) continue;
                const CopyPiece p = copyPiece(copy->source, copy->target, piece, atTargetSize);
                if (p.target.w > 0 && p.target.h > 0) SDL_RenderCopy(active_, from, &p.source, &p.target);
                ++stats_.partCopies;
            }
            continue;
        }
        if (flip == SDL_FLIP_NONE)
            SDL_RenderCopy(active_, from, source, &copy->target);
        else
            SDL_RenderCopyEx(active_, from, source, &copy->target, 0, nullptr, flip);
    }
    flush();
}

bool SdlRenderer::hasAlpha(SDL_Texture* texture) {
    Uint32 format = 0;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    return SDL_ISPIXELFORMAT_ALPHA(format);
}

// Draws the content of one clip, choosing the cheapest way its stencil allows. The scissor is
// saved on entry and put back at the end; the early returns come before it is changed.
void SdlRenderer::drawClip(size_t begin) {
    const ClipSpan& span = spans_[begin];
    const bool inverted = list_->commands()[begin].inverted;
    // Skips the content marker; in a clip without one, content equals end and the range is empty.
    const size_t contentBegin = std::min(span.content + 1, span.end);
    if (span.emptyStencil) {
        // Nothing to cut: a plain clip shows nothing, an inverted one everything.
        if (inverted) drawRange(contentBegin, span.end);
        return;
    }
    const std::optional<SDL_Rect> saved = scissor_;
    const SDL_Rect area = scissor_.value_or(SDL_Rect{0, 0, width_, height_});
    if (span.rectangle) {
        if (inverted) {
            // Everything but a rectangle: the content drawn once in each band around it.
            drawAround(*span.rectangle, contentBegin, span.end);
        } else {
            SDL_Rect r = *span.rectangle;
            // Cutting to the current scissor keeps a nested clip inside the outer one. If nothing
            // is left, the content is not drawn.
            if (!SDL_IntersectRect(&area, &r, &r)) return;
            scissor_ = r;
            applyScissor();
            drawRange(contentBegin, span.end);
        }
        ++stats_.scissorClips;
    } else {
        // Any other shape needs the copies, but only within the box that holds it; outside it
        // a plain clip shows nothing and an inverted one everything (in bands, as above).
        SDL_Rect box = stencilBounds(begin + 1, span.content);
        if (!SDL_IntersectRect(&area, &box, &box)) {
            // The stencil lies outside the visible area, so an inverted clip cuts nothing from it.
            if (inverted) drawRange(contentBegin, span.end);
            return;
        }
        if (inverted) drawAround(box, contentBegin, span.end);
        scissor_ = box;
        applyScissor();
        copyClip(begin, contentBegin, inverted, box);
    }
    scissor_ = saved;
    applyScissor();
}

// Draws the content up to four times under bands that do not overlap, so a translucent pixel is
// still blended once. In a 100 by 100 area, a hole of 20 by 10 at 30, 40 leaves bands of 100 by 40
// above, 100 by 50 below, 30 by 10 on the left and 50 by 10 on the right.
void SdlRenderer::drawAround(const SDL_Rect& hole, size_t contentBegin, size_t end) {
    const SDL_Rect area = scissor_.value_or(SDL_Rect{0, 0, width_, height_});
    const int left = area.x, right = area.x + area.w, top = area.y, bottom = area.y + area.h;
    // Clamping makes a hole outside the area collapse to its border, and the bands then cover the
    // whole area.
    const int holeTop = std::clamp(hole.y, top, bottom), holeBottom = std::clamp(hole.y + hole.h, top, bottom);
    const int holeLeft = std::clamp(hole.x, left, right), holeRight = std::clamp(hole.x + hole.w, left, right);
    const SDL_Rect bands[4] = {{left, top, area.w, holeTop - top},
                               {left, holeBottom, area.w, bottom - holeBottom},
                               {left, holeTop, holeLeft - left, holeBottom - holeTop},
                               {holeRight, holeTop, right - holeRight, holeBottom - holeTop}};
    const std::optional<SDL_Rect> saved = scissor_;
    for (const SDL_Rect& band : bands) {
        if (band.w <= 0 || band.h <= 0) continue;
        scissor_ = band;
        applyScissor();
        drawRange(contentBegin, end);
    }
    scissor_ = saved;
    applyScissor();
}

// Expects the scissor to be the box already. Two textures of equal size hold the frame with and
// without the content, and the stencil's triangles choose where the copy's version replaces the
// canvas's.
void SdlRenderer::copyClip(size_t begin, size_t contentBegin, bool inverted, const SDL_Rect& box) {
    const ClipSpan& span = spans_[begin];
    SDL_Texture* canvas = target_;
    SDL_Texture* copy = frameTexture_ ? scratch(depth_ + 1) : nullptr;
    if (!copy) {
        drawRange(contentBegin, span.end); // no render targets: drawn unclipped (reported once)
        return;
    }
    ++stats_.copyClips;
    stats_.copiedPixels += long(box.w) * box.h;
    setTarget(copy);
    SDL_RenderCopy(active_, canvas, &box, &box); // only what the clip may touch
    // A clip nested in the content takes the next scratch texture; with the same one it would
    // overwrite the copy still in use here.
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

SDL_Rect SdlRenderer::stencilBounds(size_t begin, size_t end) const {
    const auto& commands = list_->commands();
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool any = false;
    for (size_t i = begin; i < end; ++i) {
        const DrawCommand& c = commands[i];
        if (c.kind != DrawCommand::Kind::Triangles) continue;
        for (uint32_t k = 0; k < c.count; ++k) {
            const Vertex& v = list_->vertices()[c.first + k];
            const Vec2 p = toPixel_.apply({v.x, v.y});
            x0 = any ? std::min(x0, p.x) : p.x;
            x1 = any ? std::max(x1, p.x) : p.x;
            y0 = any ? std::min(y0, p.y) : p.y;
            y1 = any ? std::max(y1, p.y) : p.y;
            any = true;
        }
    }
    // No vertices give an empty box, which the caller's intersection rejects.
    if (!any) return SDL_Rect{0, 0, 0, 0};
    // Whole pixels that hold any part of the shape, and one more for the rasteriser's rounding.
    const int left = int(std::floor(x0)) - 1, top = int(std::floor(y0)) - 1;
    // A shape from x 10.2 to 19.5 gives 9 to 21. A box too large costs only some copying, one too
    // small would cut the shape.
    const int right = int(std::ceil(x1)) + 1, bottom = int(std::ceil(y1)) + 1;
    return SDL_Rect{left, top, right - left, bottom - top};
}

// Null only means the slower way through copies, so doubtful stencils are turned down: those with
// nested clip commands, with other than six vertices, or with a vertex away from the corners of
// the bounding box.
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
    // The triangles' areas must add up to the box within a thousandth. A 10 by 10 box needs 50 and
    // 50; with one triangle collapsed to a line the sum is 50 and the test fails.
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
            // The source is as large as the target, so position divided by size makes each pixel
            // fetch its own counterpart: x 192 of 768 gives 0.25. White at full alpha leaves the
            // copied pixels untouched; the stencil's own colours and textures play no part, only
            // its triangles.
            vertices_[k] = {{p.x, p.y}, {255, 255, 255, 255}, {p.x / w, p.y / h}};
        }
        SDL_RenderGeometry(active_, source, vertices_.data(), int(count), nullptr, 0);
        ++stats_.geometryCalls;
    }
}

// Index 0 is the frame, higher ones the copies of nested clips. The textures are kept between
// frames and all dropped when the renderer or the size changes. A failed slot stays null, so
// creation is tried again at the next request.
SDL_Texture* SdlRenderer::scratch(size_t index) {
    if (scratchRenderer_ != active_ || scratchWidth_ != width_ || scratchHeight_ != height_) {
        releaseScratch();
        scratchRenderer_ = active_;
        scratchWidth_ = width_;
        scratchHeight_ = height_;
    }
    if (index < scratch_.size() && scratch_[index]) return scratch_[index];
    if (scratch_.size() <= index) scratch_.resize(index + 1, nullptr);
    SDL_Texture* t = SDL_CreateTexture(active_, SDL_PIXELFORMAT_ARGB8888,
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

// Has to run before the renderer that owns the textures is destroyed. With the owner forgotten,
// the next scratch call records renderer and size anew.
void SdlRenderer::releaseScratch() {
    for (SDL_Texture* t : scratch_)
        if (t) SDL_DestroyTexture(t);
    scratch_.clear();
    scratchRenderer_ = nullptr;
}

// Null selects the renderer's default output. target_ mirrors the choice, so that copyClip can
// return to it.
void SdlRenderer::setTarget(SDL_Texture* target) {
    SDL_SetRenderTarget(active_, target);
    target_ = target;
    applyScissor(); // switching targets resets the clip rectangle
}

// An empty scissor switches clipping off; an empty rectangle would not mean the same.
void SdlRenderer::applyScissor() {
    SDL_RenderSetClipRect(active_, scissor_ ? &*scissor_ : nullptr);
}

} // namespace vf
