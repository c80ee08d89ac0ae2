/*
 * Turns the held steering keys, or the left stick when they give no direction, into the fighter's
 * velocity.
 */
#include "game/combat/SteeringControls.h"

#include "engine/input/EventDispatcher.h"
#include "game/data/ControlBindings.h"

#include <algorithm>

namespace steering {

namespace {

float held(const vf::EventDispatcher& input, controls::Action action) {
    return controls::isHeld(input, action) ? 1.0f : 0.0f;
}

} // namespace

vf::Vec2 velocity(const vf::EventDispatcher& input, float fullSpeed) {
    using K = vf::KeyCode;
    using A = controls::Action;
    // Opposite keys cancel out, and a sum of zero hands over to the stick.
    vf::Vec2 v{held(input, A::Right) - held(input, A::Left), held(input, A::Up) - held(input, A::Down)};
    if (v.length() > 0) {
        v = v / v.length() * fullSpeed;
    } else {
        const vf::Vec2 stick{input.axis(vf::GamepadAxis::LeftX), input.axis(vf::GamepadAxis::LeftY)};
        const float tilt = stick.length();
        if (tilt <= kDeadZone) return {};
        // Speed grows from 0 at the dead zone's edge: a tilt of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5.
        // The cap covers tilts longer than 1.
        const float push = std::min(1.0f, (tilt - kDeadZone) / (1 - kDeadZone));
        v = stick / tilt * (push * fullSpeed);
    }
    if (input.isKeyDown(K::Shift)) v = v * 0.5f;
    return v;
}

float speedFactor(int level) {
    return float(level + 5) / 10.0f;
}

} // namespace steering
