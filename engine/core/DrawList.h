#pragma once
// What a frame draws, in order: produced by walking the node tree, consumed by a backend.
#include "engine/core/Geometry.h"

#include <cstdint>
#include <vector>

namespace vf {

class Texture;

struct Vertex {
    float x, y; // design coordinates, y up
    float u, v; // normalised texture coordinates (ignored without a texture)
    Color4 color;
};

struct DrawCommand {
    enum class Kind : uint8_t {
        Triangles,   // vertices[first, first + count) as a triangle list
        ClipBegin,   // following Triangles until ClipContent form the stencil shape
        ClipContent, // following commands until ClipEnd are the clipped content
        ClipEnd,
    };
    Kind kind = Kind::Triangles;
    bool inverted = false; // ClipBegin: draw content everywhere except inside the stencil
    const Texture* texture = nullptr;
    uint32_t first = 0, count = 0;
};

class DrawList {
public:
    void clear() {
        vertices_.clear();
        commands_.clear();
    }
    // Four corners in order bottom-left, bottom-right, top-left, top-right.
    void addQuad(const Texture* tex, const Vec2 pos[4], const Vec2 uv[4], Color4 color);
    void addTriangles(const Texture* tex, const Vertex* v, uint32_t count);
    void beginClip(bool inverted);
    void clipContent();
    void endClip();

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    size_t quadCount() const { return vertices_.size() / 6; }

private:
    DrawCommand& batchFor(const Texture* tex);
    std::vector<Vertex> vertices_;
    std::vector<DrawCommand> commands_;
};

} // namespace vf
