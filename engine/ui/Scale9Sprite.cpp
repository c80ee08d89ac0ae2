/*
 * Draws a sprite frame stretched to the node's content size. Initialising gives the borders their
 * default widths; draw() clamps them to the picture, lays the grid lines out once in the picture's
 * unit square and once in content points, and emits a quad for each grid cell that has an area.
 * Texture, colour and texture coordinates come from the quad the base sprite would draw.
 */
#include "engine/ui/Scale9Sprite.h"

#include "engine/ui/SpriteQuad.h"

namespace vf {

Scale9Sprite::Scale9Sprite() = default;

Ref<Scale9Sprite> Scale9Sprite::create(const std::string& frameName) {
    return create(SpriteFrameCache::instance().getSpriteFrameByName(frameName));
}

Ref<Scale9Sprite> Scale9Sprite::create(SpriteFrame* frame) {
    auto s = make<Scale9Sprite>();
    return s->initWithScale9Frame(frame) ? s : nullptr;
}

Ref<Scale9Sprite> Scale9Sprite::create(const std::string& frameName, CapInsets insets) {
    auto s = create(frameName);
    if (s) s->setCapInsets(insets);
    return s;
}

// Overwrites the insets, so custom ones must be set afterwards. A 90 by 60 picture gets 30 left
// and right, 20 top and bottom.
bool Scale9Sprite::initWithScale9Frame(SpriteFrame* frame) {
    if (!initWithSpriteFrame(frame)) return false;
    const Size picture = frame->getRect().size;
    insets_ = {picture.width / 3, picture.width / 3, picture.height / 3, picture.height / 3};
    return true;
}

namespace {

// Splits [0, size] into three spans whose ends keep the fixed borders (shrunk in proportion
// when the size is smaller than both borders together).
void spans(float size, float lo, float hi, float out[4]) {
    // With size 30 and borders 20 and 40, k is 0.5 and the ends become 0, 10, 10, 30: the middle
    // span is empty.
    if (lo + hi > size && lo + hi > 0) {
        const float k = size / (lo + hi);
        lo *= k;
        hi *= k;
    }
    out[0] = 0;
    out[1] = lo;
    out[2] = size - hi;
    out[3] = size;
}

} // namespace

void Scale9Sprite::draw(DrawList& out, const Affine& world, uint8_t opacity) const {
    const SpriteFrame* frame = getSpriteFrame();
    if (!frame || opacity == 0) return;
    const Size size = getContentSize();
    if (size == frame->getOriginalSize()) {
        Sprite::draw(out, world, opacity);
        return;
    }
    if (size.width <= 0 || size.height <= 0) return;
    // Texture coordinates of the picture's corners; positions are our own.
    SpriteQuad q;
    // The identity transform is enough because q.pos is not read below.
    if (!SpriteQuad::of(*this, Affine{}, opacity, q)) return;

    const Size picture = frame->getRect().size;
    if (picture.width <= 0 || picture.height <= 0) return;
    // The first border wins: insets of 20 and 20 on a picture 30 wide become 20 and 10, so the
    // source lines never cross.
    const float left = std::clamp(insets_.left, 0.0f, picture.width);
    const float right = std::clamp(insets_.right, 0.0f, picture.width - left);
    const float bottom = std::clamp(insets_.bottom, 0.0f, picture.height);
    const float top = std::clamp(insets_.top, 0.0f, picture.height - bottom);
    // Source spans in the picture's unit square; destination spans in content points.
    const float sx[4] = {0, left / picture.width, 1 - right / picture.width, 1};
    const float sy[4] = {0, bottom / picture.height, 1 - top / picture.height, 1};
    float dx[4], dy[4];
    spans(size.width, left, right, dx);
    spans(size.height, bottom, top, dy);

    for (int row = 0; row < 3; ++row) {
        if (dy[row + 1] <= dy[row]) continue;
        for (int col = 0; col < 3; ++col) {
            if (dx[col + 1] <= dx[col]) continue;
            // Corners go bottom-left, bottom-right, top-left, top-right in both arrays, so each
            // slice samples its own part of the picture.
            Vec2 pos[4] = {world.apply({dx[col], dy[row]}), world.apply({dx[col + 1], dy[row]}),
                           world.apply({dx[col], dy[row + 1]}),
                           world.apply({dx[col + 1], dy[row + 1]})};
            Vec2 uv[4] = {q.uvAt({sx[col], sy[row]}), q.uvAt({sx[col + 1], sy[row]}),
                          q.uvAt({sx[col], sy[row + 1]}), q.uvAt({sx[col + 1], sy[row + 1]})};
            out.addQuad(q.texture, pos, uv, q.color);
        }
    }
}

} // namespace vf
