/*
 * Shows one sprite frame as a textured quad. The init methods end in setSpriteFrame, which keeps
 * the frame and takes its original size as the content size. Drawing then goes through quad(),
 * which works out corners in node space and matching texture coordinates, and draw() moves the
 * corners into world space.
 */
#include "engine/core/Sprite.h"

#include <utility>

namespace vf {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Ref<Sprite> Sprite::create() {
    auto s = make<Sprite>();
    return s->init() ? s : nullptr;
}

Ref<Sprite> Sprite::create(const std::string& file) {
    auto s = make<Sprite>();
    return s->initWithFile(file) ? s : nullptr;
}

Ref<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    auto s = make<Sprite>();
    return s->initWithSpriteFrameName(name) ? s : nullptr;
}

Ref<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto s = make<Sprite>();
    return s->initWithSpriteFrame(frame) ? s : nullptr;
}

bool Sprite::initWithFile(const std::string& file) {
    if (!init()) return false;
    Ref<Texture> tex = TextureCache::instance().get(file);
    if (!tex) return false;
    auto frame = SpriteFrame::create(file, tex, Rect(0, 0, float(tex->width()), float(tex->height())));
    // The sprite takes its own reference here, so the frame outlives the local handle.
    setSpriteFrame(frame.get());
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    if (!init()) return false;
    SpriteFrame* f = SpriteFrameCache::instance().getSpriteFrameByName(name);
    if (!f) return false;
    setSpriteFrame(f);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!init() || !frame) return false;
    setSpriteFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    // The new frame is retained before the old one is released, so setting the current frame again
    // does not destroy it. With null the sprite stops drawing but keeps its content size.
    frame_ = share(frame);
    if (frame) setContentSize(frame->getOriginalSize());
}

const std::string& Sprite::getFrameName() const {
    // The method returns a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return frame_ ? frame_->getName() : none;
}

bool Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* f = SpriteFrameCache::instance().getSpriteFrameByName(name);
    // An unknown name leaves the current frame in place.
    if (!f) return false;
    setSpriteFrame(f);
    return true;
}

bool Sprite::quad(Vec2 pos[4], Vec2 uv[4]) const {
    const Texture* tex = frame_ ? frame_->getTexture() : nullptr;
    if (!tex || tex->width() <= 0 || tex->height() <= 0) return false;
    const Rect r = frame_->getRect();
    const Size orig = getContentSize();
    const Vec2 off = frame_->getOffset();
    // The frame's rectangle is centred in the content size and then shifted by its offset. A 60x40
    // rectangle in a 100x80 picture with offset (5, -10) starts at left = 20 + 5 = 25 and bottom =
    // 20 - 10 = 10.
    const float left = (orig.width - r.size.width) / 2 + off.x;
    const float bottom = (orig.height - r.size.height) / 2 + off.y;
    pos[0] = {left, bottom};
    pos[1] = {left + r.size.width, bottom};
    pos[2] = {left, bottom + r.size.height};
    pos[3] = {left + r.size.width, bottom + r.size.height};

    const float W = float(tex->width()), H = float(tex->height());
    const float x = r.origin.x, y = r.origin.y;
    // Texture coordinates of the picture's corners BL, BR, TL, TR.
    if (frame_->isRotated()) {
        // Stored turned a quarter clockwise: width and height swap in the texture.
        const float w = r.size.height, h = r.size.width;
        // The picture's bottom left is stored at the top left. A 32x16 picture at (64, 32) covers
        // 16x32 texels, so in a 256x256 texture its bottom right is (64, 64) / 256 = (0.25, 0.25).
        uv[0] = {x / W, y / H};
        uv[1] = {x / W, (y + h) / H};
        uv[2] = {(x + w) / W, y / H};
        uv[3] = {(x + w) / W, (y + h) / H};
    } else {
        const float w = r.size.width, h = r.size.height;
        // Texture y grows downwards, so the picture's bottom edge takes the larger value, y + h.
        uv[0] = {x / W, (y + h) / H};
        uv[1] = {(x + w) / W, (y + h) / H};
        uv[2] = {x / W, y / H};
        uv[3] = {(x + w) / W, y / H};
    }
    // Both cases above index uv by the picture's corners, so the same swaps serve rotated and
    // upright frames.
    if (flipX_) {
        std::swap(uv[0], uv[1]);
        std::swap(uv[2], uv[3]);
    }
    if (flipY_) {
        std::swap(uv[0], uv[2]);
        std::swap(uv[1], uv[3]);
    }
    return true;
}

void Sprite::draw(DrawList& out, const Affine& world, uint8_t opacity) const {
    if (opacity == 0) return;
    Vec2 pos[4], uv[4];
    if (!quad(pos, uv)) return;
    for (auto& p : pos) p = world.apply(p);
    const Color3 c = getColor();
    // The texture is not null here, because quad() has returned true.
    out.addQuad(frame_->getTexture(), pos, uv, {c.r, c.g, c.b, opacity});
}

} // namespace vf
