/*
 * Breaks shapes into coloured triangles when they are added, and at draw time emits a transformed,
 * faded copy of them. Rectangles and plain polygons go through drawPolygon(), which ends in
 * drawTriangle().
 */
#include "engine/ui/DrawNode.h"

namespace vf {

Ref<DrawNode> DrawNode::create() {
    auto n = make<DrawNode>();
    return n->init() ? n : nullptr;
}

void DrawNode::drawTriangle(Vec2 a, Vec2 b, Vec2 c, Color4 color) {
    vertices_.push_back({a.x, a.y, 0, 0, color});
    vertices_.push_back({b.x, b.y, 0, 0, color});
    vertices_.push_back({c.x, c.y, 0, 0, color});
}

void DrawNode::drawSolidRect(Vec2 origin, Vec2 dest, Color4 color) {
    // The corners go round the outline, as the fan needs; listing them row by row would make the
    // shape cross itself.
    const Vec2 p[4] = {origin, {dest.x, origin.y}, dest, {origin.x, dest.y}};
    drawSolidPoly(p, 4, color);
}

void DrawNode::drawSolidPoly(const Vec2* points, size_t count, Color4 color) {
    drawPolygon(points, count, color, 0, {0, 0, 0, 0});
}

void DrawNode::drawPolygon(const Vec2* points, size_t count, Color4 fill, float borderWidth,
                           Color4 border) {
    // Fewer than three points draw nothing, not even a border.
    if (!points || count < 3) return;
    // The fan shares the first point: five points give triangles 0-1-2, 0-2-3 and 0-3-4.
    if (fill.a > 0)
        for (size_t i = 1; i + 1 < count; ++i)
            drawTriangle(points[0], points[i], points[i + 1], fill);
    if (borderWidth <= 0 || border.a == 0) return;
    for (size_t i = 0; i < count; ++i) {
        const Vec2 a = points[i], b = points[(i + 1) % count];
        const Vec2 d = b - a;
        const float len = d.length();
        // Repeated points have no direction, and dividing by their zero length must be avoided.
        if (len <= 0) continue;
        // The normal is as long as the border width: the edge (0,0) to (10,0) with width 2 gives
        // (0,2), so the band runs from y = -2 to 2.
        const Vec2 n = Vec2(-d.y, d.x) * (borderWidth / len);
        drawTriangle(a - n, b - n, a + n, border);
        drawTriangle(a + n, b - n, b + n, border);
    }
}

void DrawNode::draw(DrawList& out, const Affine& world, uint8_t opacity) const {
    if (vertices_.empty() || opacity == 0) return;
    // Works on a copy, so the stored shapes stay in the node's coordinates for the next draw.
    std::vector<Vertex> v(vertices_);
    for (auto& x : v) {
        const Vec2 p = world.apply({x.x, x.y});
        x.x = p.x;
        x.y = p.y;
        x.color.a = uint8_t(unsigned(x.color.a) * opacity / 255);
    }
    out.addTriangles(nullptr, v.data(), uint32_t(v.size()));
}

} // namespace vf
