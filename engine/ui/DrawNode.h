#pragma once
// Untextured filled shapes, kept as triangles in the node's own coordinates (stencils for
// clipping, simple overlays). Drawn with the node's cascaded opacity; colours are per shape.
#include "engine/core/Node.h"

#include <vector>

namespace vf {

class DrawNode : public Node {
  public:
    static Ref<DrawNode> create();

    // The rectangle between two opposite corners.
    void drawSolidRect(Vec2 origin, Vec2 dest, Color4 color);
    // A convex polygon filled as a fan, with an optional border of `borderWidth` on each side
    // of every edge (none when the width is 0 or the border colour is transparent).
    void drawPolygon(const Vec2* points, size_t count, Color4 fill, float borderWidth,
                     Color4 border);
    void drawSolidPoly(const Vec2* points, size_t count, Color4 color);
    void drawTriangle(Vec2 a, Vec2 b, Vec2 c, Color4 color);
    void clear() { vertices_.clear(); }

    // Triangle list in the node's coordinates.
    const std::vector<Vertex>& getVertices() const { return vertices_; }

    void draw(DrawList& out, const Affine& world, uint8_t opacity) const override;

  private:
    std::vector<Vertex> vertices_;
};

} // namespace vf
