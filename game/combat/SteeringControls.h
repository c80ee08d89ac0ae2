#pragma once
// How far the keys and a controller's stick move the fighter in one frame. The steering keys
// (ControlBindings: by default the arrow keys, WASD and the d-pad) go at full speed, diagonals no faster; the left stick beyond its dead zone goes
// as fast as it is tilted; Shift halves either.
#include "engine/core/Geometry.h"

namespace vf {
class EventDispatcher;
}

namespace steering {

// Stick travel (of 1) that moves nothing: a resting stick never quite centres.
inline constexpr float kDeadZone = 0.2f;

// Points per second along the direction held, given the speed of a full push.
vf::Vec2 velocity(const vf::EventDispatcher& input, float fullSpeed);

// The full push's share of its usual speed at the player's steering level (1 to 10): 0.6 to
// 1.5, exactly 1 at the default 5.
float speedFactor(int level);

} // namespace steering
