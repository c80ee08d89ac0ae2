#include "engine/ui/SpriteQuad.h"

#include "engine/core/Sprite.h"

namespace vf {

bool SpriteQuad::of(const Sprite& sprite, const Affine& world, uint8_t opacity, SpriteQuad& out) {
    // The sprite's own drawing knows rotated, trimmed and flipped frames; read its one quad
    // back instead of repeating that arithmetic here.
    thread_local DrawList scratch;
    scratch.clear();
    sprite.Sprite::draw(scratch, world, opacity); // not a subclass's own drawing
    const auto& v = scratch.vertices();
    if (v.size() != 6 || scratch.commands().size() != 1) return false;
    // DrawList::addQuad emits the corners as 0, 1, 2, 2, 1, 3.
    const Vertex* corner[4] = {&v[0], &v[1], &v[2], &v[5]};
    for (int i = 0; i < 4; ++i) {
        out.pos[i] = {corner[i]->x, corner[i]->y};
        out.uv[i] = {corner[i]->u, corner[i]->v};
    }
    out.color = v[0].color;
    out.texture = scratch.commands()[0].texture;
    return true;
}

} // namespace vf
