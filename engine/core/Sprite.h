#pragma once
#include "engine/assets/SpriteFrame.h"
#include "engine/core/Node.h"

namespace vf {

// A picture: a whole texture or one frame of an atlas. Anchor (0.5, 0.5).
class Sprite : public Node {
public:
    Sprite();
    // Empty: draws nothing until it gets a frame.
    static Ref<Sprite> create();
    // From a picture file; null when it cannot be loaded.
    static Ref<Sprite> create(const std::string& file);
    // From the frame cache; null (logged once, noted as missing) when the frame is not there.
    static Ref<Sprite> createWithSpriteFrameName(const std::string& name);
    static Ref<Sprite> createWithSpriteFrame(SpriteFrame* frame);

    bool initWithFile(const std::string& file);
    bool initWithSpriteFrameName(const std::string& name);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Shows another frame; the content size follows the frame's original size.
    void setSpriteFrame(SpriteFrame* frame);
    bool setSpriteFrame(const std::string& name);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    // The frame name, or the file name for a sprite made from a file; empty when empty.
    const std::string& getFrameName() const;
    Texture* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }

    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedY() const { return flipY_; }

    void draw(DrawList& out, const Affine& world, uint8_t opacity) const override;

protected:
    // Corners and texture coordinates of the frame inside the content rectangle.
    bool quad(Vec2 pos[4], Vec2 uv[4]) const;

private:
    Ref<SpriteFrame> frame_;
    bool flipX_ = false, flipY_ = false;
};

} // namespace vf
