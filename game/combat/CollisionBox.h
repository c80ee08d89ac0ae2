#pragma once
// The box a fight object collides with: fractions of its content size, scaled with the screen
// (screen::s()), measured from its position.
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "game/app/ScreenUnits.h"

namespace fight {

inline vf::Rect collisionBox(const vf::Node& node, float left, float bottom, float width,
                             float height) {
    const float s = screen::s();
    const float w = node.getContentSize().width, h = node.getContentSize().height;
    const float x = node.getPositionX(), y = node.getPositionY();
    return {x - w * left * s, y - h * bottom * s, w * width * s, h * height * s};
}

} // namespace fight
