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
};

// Keys of the keyboard and buttons of a game controller. Replay tapes store the number, so new
// codes go at the end.
enum class KeyCode {
    Unknown, Back, Backspace, Menu, Enter, Space, Up, Down, Left, Right, F11, F12,
    W, A, S, D, Shift, P, Z, X, C, Num1, Num2, Num3, Tab,
    GamepadA, GamepadB, GamepadX, GamepadY, GamepadStart, GamepadBack,
    GamepadUp, GamepadDown, GamepadLeft, GamepadRight,
};
inline constexpr KeyCode kLastKeyCode = KeyCode::GamepadRight;

// The left stick of a game controller: -1 to 1, x to the right, y upwards.
enum class GamepadAxis { LeftX, LeftY };
inline constexpr int kGamepadAxisCount = 2;

// Keys that mean "back" on a menu: Escape (the Back key), Backspace, the controller's B and Back.
inline bool isBackKey(KeyCode k) {
    return k == KeyCode::Back || k == KeyCode::Backspace || k == KeyCode::GamepadB ||
           k == KeyCode::GamepadBack;
}

inline bool isGamepadKey(KeyCode k) {
    return k >= KeyCode::GamepadA && k <= KeyCode::GamepadRight;
}

// The screen direction of an arrow key or d-pad button, (0, 0) for any other key.
inline Vec2 arrowDirection(KeyCode k) {
    switch (k) {
    case KeyCode::Up:
    case KeyCode::GamepadUp: return {0, 1};
    case KeyCode::Down:
    case KeyCode::GamepadDown: return {0, -1};
    case KeyCode::Left:
    case KeyCode::GamepadLeft: return {-1, 0};
    case KeyCode::Right:
    case KeyCode::GamepadRight: return {1, 0};
    default: return {0, 0};
    }
}

} // namespace vf
