#pragma once
// The rectangle a sprite draws, in world coordinates, with the texture coordinates of its four
// corners. Widgets that show part of a picture (progress, nine slices) cut pieces out of it:
// both mappings are affine, so any point of the unit square maps to a position and a texture
// coordinate by interpolating the corners.
#include "engine/core/DrawList.h"
#include "engine/core/Geometry.h"

namespace vf {

class Sprite;

struct SpriteQuad {
    const Texture* texture = nullptr;
    Vec2 pos[4]; // bottom-left, bottom-right, top-left, top-right
    Vec2 uv[4];
    Color4 color;

    // False when the sprite draws nothing (no frame, no texture, fully transparent).
    static bool of(const Sprite& sprite, const Affine& world, uint8_t opacity, SpriteQuad& out);

    // (0, 0) is the picture's lower-left corner, (1, 1) its upper-right one.
    Vec2 positionAt(Vec2 st) const {
        return pos[0] + (pos[1] - pos[0]) * st.x + (pos[2] - pos[0]) * st.y;
    }
    Vec2 uvAt(Vec2 st) const { return uv[0] + (uv[1] - uv[0]) * st.x + (uv[2] - uv[0]) * st.y; }
    Vertex vertexAt(Vec2 st) const {
        const Vec2 p = positionAt(st), t = uvAt(st);
        return {p.x, p.y, t.x, t.y, color};
    }
};

} // namespace vf
