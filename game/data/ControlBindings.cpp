/*
 * Decides which keys and controller buttons stand for each action. An action has one saved binding
 * per device and a fixed second key, which counts only while no action is bound to it. Bindings
 * are not cached: the lookups go through boundKey, which reads the saved row each time, so a
 * change made by bind or resetToDefaults holds from the next question on.
 */
#include "game/data/ControlBindings.h"

#include "engine/input/EventDispatcher.h"
#include "game/data/SavedKeys.h"

#include <algorithm>

namespace controls {

namespace {

using K = vf::KeyCode;

// The saved key and button (their rows hold the names and the default bindings) and the usual
// second key.
struct ActionKeys {
    // References, not copies: boundKeyOf recognises a row by its address.
    const SavedKey& key;
    const SavedKey& pad;
    K extra;
};

// In the order of Action.
constexpr ActionKeys kActions[kActionCount] = {
    {saved::kKeyUp, saved::kPadUp, K::W},
    {saved::kKeyDown, saved::kPadDown, K::S},
    {saved::kKeyLeft, saved::kPadLeft, K::A},
    {saved::kKeyRight, saved::kPadRight, K::D},
    {saved::kKeyCapture, saved::kPadCapture, K::Num1},
    {saved::kKeyBomb, saved::kPadBomb, K::Num2},
    {saved::kKeyInvincible, saved::kPadInvincible, K::Num3},
    {saved::kKeyPause, saved::kPadPause, K::Space},
};

constexpr K kKeyboardKeys[] = {K::Up, K::Down, K::Left, K::Right, K::W,    K::A,
                               K::S,  K::D,    K::P,    K::Z,     K::X,    K::C,
                               K::Num1, K::Num2, K::Num3, K::Space, K::Enter, K::Tab};
constexpr K kControllerKeys[] = {K::GamepadA,  K::GamepadB,    K::GamepadX,
                                 K::GamepadY,  K::GamepadStart, K::GamepadUp,
                                 K::GamepadDown, K::GamepadLeft, K::GamepadRight};

const ActionKeys& keysOf(Action action) {
    return kActions[int(action)];
}

const SavedKey& rowOf(Action action, Device device) {
    return device == Device::Keyboard ? keysOf(action).key : keysOf(action).pad;
}

Device deviceOf(K key) {
    return vf::isGamepadKey(key) ? Device::Controller : Device::Keyboard;
}

bool anyBoundTo(K key) {
    const Device device = deviceOf(key);
    for (int a = 0; a < kActionCount; ++a)
        if (boundKey(Action(a), device) == key) return true;
    return false;
}

} // namespace

std::string savedKeyOf(Action action, Device device) {
    return rowOf(action, device).name;
}

vf::KeyCode defaultKey(Action action, Device device) {
    return rowOf(action, device).defaultKey();
}

bool keepsUsualKeys(Action action, Device device) {
    if (boundKey(action, device) != defaultKey(action, device)) return false;
    // The controller has no second key, so its button alone decides. On the keyboard the second
    // key must still work too, and binding it to another action ends that.
    return device == Device::Controller || means(keysOf(action).extra, action);
}

bool canBind(vf::KeyCode key, Device device) {
    if (device == Device::Keyboard)
        return std::find(std::begin(kKeyboardKeys), std::end(kKeyboardKeys), key) !=
               std::end(kKeyboardKeys);
    return std::find(std::begin(kControllerKeys), std::end(kControllerKeys), key) !=
           std::end(kControllerKeys);
}

vf::KeyCode boundKey(Action action, Device device) {
    const SavedKey& row = rowOf(action, device);
    const K key = K(saved::read(row));
    // A saved number that is no bindable key of this device counts as the default, so callers need
    // not check it.
    return canBind(key, device) ? key : row.defaultKey();
}

// A row that belongs to no action gets its own default, without a look at what is saved.
vf::KeyCode boundKeyOf(const SavedKey& row) {
    for (int a = 0; a < kActionCount; ++a)
        for (Device device : {Device::Keyboard, Device::Controller})
            if (&rowOf(Action(a), device) == &row) return boundKey(Action(a), device);
    return row.defaultKey();
}

bool bind(Action action, Device device, vf::KeyCode key) {
    if (!canBind(key, device)) return false;
    // Read before any write, since the action that holds the new key receives this one. If Up is
    // on the up arrow and Down on the down arrow, binding Up to the down arrow moves Down to the
    // up arrow, and no key serves both.
    const K old = boundKey(action, device);
    if (old == key) return true;
    for (int a = 0; a < kActionCount; ++a)
        if (Action(a) != action && boundKey(Action(a), device) == key)
            saved::write(rowOf(Action(a), device), int(old));
    saved::write(rowOf(action, device), int(key));
    return true;
}

void resetToDefaults() {
    for (int a = 0; a < kActionCount; ++a)
        for (Device device : {Device::Keyboard, Device::Controller})
            saved::forget(rowOf(Action(a), device));
}

bool means(vf::KeyCode key, Action action) {
    if (key == boundKey(action, deviceOf(key))) return true;
    // With Bomb bound to W, W no longer means Up; once no action is bound to W, it does again.
    return key == keysOf(action).extra && !anyBoundTo(key);
}

bool isHeld(const vf::EventDispatcher& input, Action action) {
    const ActionKeys& keys = keysOf(action);
    // The second key's state is tested first, so the bindings are searched only while it is down.
    return input.isKeyDown(boundKey(action, Device::Keyboard)) ||
           input.isKeyDown(boundKey(action, Device::Controller)) ||
           (input.isKeyDown(keys.extra) && !anyBoundTo(keys.extra));
}

} // namespace controls
