#pragma once
// A sprite whose picture stretches in nine slices: the corners keep their size, the edges
// stretch along one axis and the middle along both. At the frame's own size it draws exactly
// like a plain sprite (trim offsets included).
#include "engine/core/Sprite.h"

namespace vf {

// Widths of the fixed borders, in points of the frame's (trimmed) picture.
struct CapInsets {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr bool operator==(const CapInsets&) const = default;
};

class Scale9Sprite : public Sprite {
  public:
    Scale9Sprite();
    // Null when the frame is not in the cache (logged once by the cache).
    static Ref<Scale9Sprite> create(const std::string& frameName);
    static Ref<Scale9Sprite> create(SpriteFrame* frame);
    static Ref<Scale9Sprite> create(const std::string& frameName, CapInsets insets);

    bool initWithScale9Frame(SpriteFrame* frame);

    // Default: a third of the picture on every side.
    void setCapInsets(CapInsets insets) { insets_ = insets; }

    // The drawn size; starts as the frame's original size.
    void setPreferredSize(Size s) { setContentSize(s); }
    Size getPreferredSize() const { return getContentSize(); }

    void draw(DrawList& out, const Affine& world, uint8_t opacity) const override;

  private:
    CapInsets insets_;
};

} // namespace vf
