/*
 * Builds the containers that fill the design area and paints the coloured one. A scene takes its
 * visible rectangle from the stage while it is being constructed, so children created afterwards
 * are placed by the same rectangle. Each create() makes the object first and then initialises it;
 * when that fails, null is returned and the local handle destroys the object.
 */
#include "engine/core/Scene.h"

#include "engine/core/Stage.h"

namespace vf {

Scene::Scene() : visibleRect_(Stage::instance().beginSceneLayout()) {
    setContentSize(Stage::instance().getWinSize());
}

Ref<Scene> Scene::create() {
    auto s = make<Scene>();
    return s->init() ? s : nullptr;
}

Layer::Layer() { setContentSize(Stage::instance().getWinSize()); }

Ref<Layer> Layer::create() {
    auto l = make<Layer>();
    return l->init() ? l : nullptr;
}

bool LayerColor::initWithColor(Color4 c, float w, float h) {
    if (!Layer::init()) return false;
    setColor({c.r, c.g, c.b});
    fillAlpha_ = c.a;
    setContentSize({w, h});
    return true;
}

bool LayerColor::initWithColor(Color4 c) {
    Size d = Stage::instance().getWinSize();
    return initWithColor(c, d.width, d.height);
}

Ref<LayerColor> LayerColor::create(Color4 color) {
    auto l = make<LayerColor>();
    return l->initWithColor(color) ? l : nullptr;
}

Ref<LayerColor> LayerColor::create(Color4 color, float w, float h) {
    auto l = make<LayerColor>();
    return l->initWithColor(color, w, h) ? l : nullptr;
}

void LayerColor::draw(DrawList& out, const Affine& world, uint8_t opacity) const {
    // Integer division rounds down: opacity 128 with fill 128 gives 16384 / 255 = 64, and opacity
    // 1 with fill 200 gives 0, which draws nothing.
    const uint8_t alpha = uint8_t(unsigned(opacity) * fillAlpha_ / 255);
    if (alpha == 0) return;
    Size s = getContentSize();
    Vec2 pos[4] = {world.apply({0, 0}), world.apply({s.width, 0}), world.apply({0, s.height}),
                   world.apply({s.width, s.height})};
    Vec2 uv[4] = {};
    Color3 c = getColor();
    out.addQuad(nullptr, pos, uv, {c.r, c.g, c.b, alpha});
}

} // namespace vf
