#pragma once
// Shows part of a sprite's picture according to a percentage (0..100):
// - Radial: a sweep that starts at 12 o'clock and turns clockwise around the midpoint;
// - Bar: a rectangle growing from the midpoint along x and / or y as the change rate says
//   (rate (1, 0): along x only; a midpoint of (1, 0.5) anchors it at the right end).
// The midpoint is in the picture's unit square, (0, 0) at its lower-left corner. Only the
// sprite's picture, flip and colour are used; its own position and scale are not. Anchor
// (0.5, 0.5); the content size is the sprite's.
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

namespace vf {

struct SpriteQuad;

class ProgressTimer : public Node {
  public:
    enum class Type { Radial, Bar };

    ProgressTimer();
    // Null without a sprite.
    static Ref<ProgressTimer> create(const Ref<Sprite>& sprite);
    bool initWithSprite(const Ref<Sprite>& sprite);

    void setSprite(const Ref<Sprite>& sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    void setType(Type t) { type_ = t; }
    Type getType() const { return type_; }
    // Clamped to the unit square. Default (0.5, 0.5).
    void setMidpoint(Vec2 m);
    Vec2 getMidpoint() const { return midpoint_; }
    // Each component clamped to 0..1. Default (1, 1).
    void setBarChangeRate(Vec2 r);
    Vec2 getBarChangeRate() const { return rate_; }
    // Clamped to 0..100.
    void setPercentage(float p);
    float getPercentage() const { return percentage_; }

    // Tints the sprite.
    void setColor(Color3 c) override;

    void draw(DrawList& out, const Affine& world, uint8_t opacity) const override;

  private:
    void drawBar(DrawList& out, const SpriteQuad& q) const;
    void drawRadial(DrawList& out, const SpriteQuad& q) const;

    Ref<Sprite> sprite_;
    Type type_ = Type::Radial;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
    float percentage_ = 0;
};

} // namespace vf
