#pragma once
// What the autopilot (and the report) can see of the running scene: where a button sits on
// screen and whether a tap there would reach it. Reading only.
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

namespace vf {
class Button;
}

namespace pilot {

// True when the node and every ancestor are visible.
bool isShown(const vf::Node* node);

// The centre of a node's content in world (design) coordinates.
vf::Vec2 centreOf(const vf::Node* node);

// A button a finger can press now at its centre: on the stage, shown, not paused, enabled, and
// not scrolled out of the view of a list around it.
bool canPress(const vf::Button* button);

} // namespace pilot
