#include "game/combat/SteeringControls.h"

#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <initializer_list>

namespace steering {

namespace {

bool anyDown(const vf::EventDispatcher& input, std::initializer_list<vf::KeyCode> keys) {
    return std::any_of(keys.begin(), keys.end(), [&](vf::KeyCode k) { return input.isKeyDown(k); });
}

} // namespace

vf::Vec2 velocity(const vf::EventDispatcher& input, float fullSpeed) {
    using K = vf::KeyCode;
    const float right = anyDown(input, {K::Right, K::D, K::GamepadRight}) ? 1.0f : 0.0f;
    const float left = anyDown(input, {K::Left, K::A, K::GamepadLeft}) ? 1.0f : 0.0f;
    const float up = anyDown(input, {K::Up, K::W, K::GamepadUp}) ? 1.0f : 0.0f;
    const float down = anyDown(input, {K::Down, K::S, K::GamepadDown}) ? 1.0f : 0.0f;
    vf::Vec2 v{right - left, up - down};
    if (v.length() > 0) {
        v = v / v.length() * fullSpeed;
    } else {
        const vf::Vec2 stick{input.axis(vf::GamepadAxis::LeftX), input.axis(vf::GamepadAxis::LeftY)};
        const float tilt = stick.length();
        if (tilt <= kDeadZone) return {};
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
