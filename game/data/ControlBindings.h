#pragma once
// Which key and which controller button do what in a round. Each action has one key and one
// button of the player's choosing (saved as "key_<action>" and "pad_<action>", the key's
// number); the usual second keys (W A S D, 1 2 3, Space) keep working while no action is bound
// to them. Binding a key that another action has swaps the two, so no action is ever left
// without one.
#include "engine/input/Touch.h"

#include <string>

struct SavedKey;

namespace vf {
class EventDispatcher;
}

namespace controls {

enum class Action { Up, Down, Left, Right, Capture, Bomb, Invincible, Pause };
inline constexpr int kActionCount = 8;
enum class Device { Keyboard, Controller };

// The name of the saved key of an action on a device (its row in SavedKeys.h).
std::string savedKeyOf(Action action, Device device);
vf::KeyCode defaultKey(Action action, Device device);
// The bound key, the default when none is saved or the saved one cannot be bound.
vf::KeyCode boundKey(Action action, Device device);
// The same for the action and device a binding's row (saved::kKeyUp, ...) saves; the row's
// default for any other row.
vf::KeyCode boundKeyOf(const SavedKey& row);
// Whether `action` still has its usual keys on `device`, the ones a guide's own picture names:
// its default key and, on the keyboard, its second key, which another action may have taken.
bool keepsUsualKeys(Action action, Device device);
// Keys a player may bind: the letters, digits, arrows, Space, Enter and Tab on the keyboard;
// the face buttons, Start and the d-pad on a controller. Never Back, Escape, Shift or F11/F12.
bool canBind(vf::KeyCode key, Device device);
// Binds `key`, swapping with the action that had it; false (nothing changes) when the key
// cannot be bound on that device.
bool bind(Action action, Device device, vf::KeyCode key);
// Every action back to its default key and button: the saved keys go, as in a fresh save.
void resetToDefaults();

// The press of `key` means `action`.
bool means(vf::KeyCode key, Action action);
// A key or button that means `action` is held.
bool isHeld(const vf::EventDispatcher& input, Action action);

} // namespace controls
