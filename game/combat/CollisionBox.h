#pragma once
// The box a fight object collides with: fractions of its content size, scaled with the screen
// (screen::s()), measured from its position. `Real` is the arithmetic the object's box has
// always been computed in, so that the edges, and the replays that depend on them, stay
// exactly as they were.
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "game/app/ScreenUnits.h"

namespace fight {

template <class Real>
vf::Rect collisionBox(const vf::Node& node, Real left, Real bottom, Real width, Real height) {
    const Real s = screen::s();
    const Real w = node.getContentSize().width, h = node.getContentSize().height;
    const Real x = node.getPositionX(), y = node.getPositionY();
    return {float(x - w * left * s), float(y - h * bottom * s), float(w * width * s),
            float(h * height * s)};
}

} // namespace fight
