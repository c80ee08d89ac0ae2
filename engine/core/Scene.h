#pragma once
#include "engine/core/Node.h"

namespace vf {

// The root of what the stage shows; its content size is the design size.
class Scene : public Node {
public:
    Scene();
    static Ref<Scene> create();
    // The visible rectangle of the game area the scene was created for: its children are laid
    // out with it, so the stage draws the scene with it even after the window changed shape.
    const Rect& getVisibleRect() const { return visibleRect_; }

private:
    Rect visibleRect_;
};

// A full-screen container (anchor (0, 0), ignores its anchor as layers do).
class Layer : public Node {
public:
    Layer();
    static Ref<Layer> create();
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static Ref<LayerColor> create(Color4 color);
    static Ref<LayerColor> create(Color4 color, float width, float height);
    bool initWithColor(Color4 color, float width, float height);
    bool initWithColor(Color4 color);
    void draw(DrawList& out, const Affine& world, uint8_t opacity) const override;
    // The fill's own alpha; the node's opacity (which cascades to children) multiplies it.
    uint8_t getFillAlpha() const { return fillAlpha_; }

private:
    uint8_t fillAlpha_ = 255;
};

} // namespace vf
