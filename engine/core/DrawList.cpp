/*
 * Appends geometry and clip markers to the frame's two parallel lists. Consecutive triangles with
 * one texture share a command; a clip marker or another texture starts a new one, which keeps the
 * drawing order.
 */
#include "engine/core/DrawList.h"

namespace vf {

DrawCommand& DrawList::batchFor(const Texture* tex) {
    if (commands_.empty() || commands_.back().kind != DrawCommand::Kind::Triangles ||
        commands_.back().texture != tex) {
        DrawCommand c;
        c.texture = tex;
        c.first = static_cast<uint32_t>(vertices_.size());
        commands_.push_back(c);
    }
    return commands_.back();
}

void DrawList::addQuad(const Texture* tex, const Vec2 pos[4], const Vec2 uv[4], Color4 color) {
    // The reference points into commands_, so it stays valid while vertices_ grows.
    DrawCommand& c = batchFor(tex);
    // Two triangles, 0-1-2 and 2-1-3, share the diagonal from bottom-right to top-left.
    static constexpr int order[6] = {0, 1, 2, 2, 1, 3};
    for (int i : order) vertices_.push_back({pos[i].x, pos[i].y, uv[i].x, uv[i].y, color});
    c.count += 6;
}

void DrawList::addTriangles(const Texture* tex, const Vertex* v, uint32_t count) {
    DrawCommand& c = batchFor(tex);
    vertices_.insert(vertices_.end(), v, v + count);
    c.count += count;
}

void DrawList::beginClip(bool inverted) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::ClipBegin;
    c.inverted = inverted;
    commands_.push_back(c);
}

void DrawList::clipContent() {
    DrawCommand c;
    c.kind = DrawCommand::Kind::ClipContent;
    commands_.push_back(c);
}

void DrawList::endClip() {
    DrawCommand c;
    c.kind = DrawCommand::Kind::ClipEnd;
    commands_.push_back(c);
}

} // namespace vf
