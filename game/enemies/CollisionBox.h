#pragma once
// The box a fight object collides with: fractions of its content size, scaled with the screen
// (screen::s()), measured from its position.
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "game/ui/ScreenUnits.h"

namespace fight {

// Worked out in double and rounded once at the end: the float sum drifts by an ulp in some
// positions, which decides whether two boxes that meet exactly at an edge touch.
inline vf::Rect collisionBox(const vf::Node& node, double left, double bottom, double width,
                             double height) {
    const double s = screen::s();
    const double w = node.getContentSize().width, h = node.getContentSize().height;
    const double x = node.getPositionX(), y = node.getPositionY();
    return {float(x - w * left * s), float(y - h * bottom * s), float(w * width * s),
            float(h * height * s)};
}

} // namespace fight
