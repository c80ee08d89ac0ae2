#include "game/data/ControlBindings.h"

#include "engine/input/EventDispatcher.h"
#include "engine/services/KeyValueStore.h"

#include <algorithm>

namespace controls {

namespace {

using K = vf::KeyCode;

struct ActionKeys {
    const char* name;
    K key, pad, extra;
};

// In the order of Action.
constexpr ActionKeys kActions[kActionCount] = {
    {"up", K::Up, K::GamepadUp, K::W},
    {"down", K::Down, K::GamepadDown, K::S},
    {"left", K::Left, K::GamepadLeft, K::A},
    {"right", K::Right, K::GamepadRight, K::D},
    {"capture", K::Z, K::GamepadX, K::Num1},
    {"bomb", K::X, K::GamepadA, K::Num2},
    {"invincible", K::C, K::GamepadB, K::Num3},
    {"pause", K::P, K::GamepadStart, K::Space},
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
    return std::string(device == Device::Keyboard ? "key_" : "pad_") + keysOf(action).name;
}

vf::KeyCode defaultKey(Action action, Device device) {
    return device == Device::Keyboard ? keysOf(action).key : keysOf(action).pad;
}

bool canBind(vf::KeyCode key, Device device) {
    if (device == Device::Keyboard)
        return std::find(std::begin(kKeyboardKeys), std::end(kKeyboardKeys), key) !=
               std::end(kKeyboardKeys);
    return std::find(std::begin(kControllerKeys), std::end(kControllerKeys), key) !=
           std::end(kControllerKeys);
}

vf::KeyCode boundKey(Action action, Device device) {
    const K fallback = defaultKey(action, device);
    const int saved = vf::KeyValueStore::shared().getInt(savedKeyOf(action, device), int(fallback));
    const K key = saved >= 0 && saved <= int(vf::kLastKeyCode) ? K(saved) : fallback;
    return canBind(key, device) ? key : fallback;
}

bool bind(Action action, Device device, vf::KeyCode key) {
    if (!canBind(key, device)) return false;
    const K old = boundKey(action, device);
    if (old == key) return true;
    vf::KeyValueStore& store = vf::KeyValueStore::shared();
    for (int a = 0; a < kActionCount; ++a)
        if (Action(a) != action && boundKey(Action(a), device) == key)
            store.setInt(savedKeyOf(Action(a), device), int(old));
    store.setInt(savedKeyOf(action, device), int(key));
    return true;
}

void resetToDefaults() {
    vf::KeyValueStore& store = vf::KeyValueStore::shared();
    for (int a = 0; a < kActionCount; ++a)
        for (Device device : {Device::Keyboard, Device::Controller})
            store.remove(savedKeyOf(Action(a), device));
}

bool means(vf::KeyCode key, Action action) {
    if (key == boundKey(action, deviceOf(key))) return true;
    return key == keysOf(action).extra && !anyBoundTo(key);
}

bool isHeld(const vf::EventDispatcher& input, Action action) {
    const ActionKeys& keys = keysOf(action);
    return input.isKeyDown(boundKey(action, Device::Keyboard)) ||
           input.isKeyDown(boundKey(action, Device::Controller)) ||
           (input.isKeyDown(keys.extra) && !anyBoundTo(keys.extra));
}

} // namespace controls
