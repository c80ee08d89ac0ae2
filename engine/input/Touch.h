#pragma once
#include "engine/core/Geometry.h"

namespace vf {

// One finger, in design coordinates (the same space as world coordinates).
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previousLocation; }
    Vec2 getStartLocation() const { return startLocation; }
    Vec2 getDelta() const { return location - previousLocation; }
};

enum class KeyCode { Unknown, Back, Backspace, Menu, Enter, Space, Up, Down, Left, Right, F11, F12 };

} // namespace vf
