#pragma once
// The pictures that name a key or a controller button (the controls board's, in the options
// atlas), for every screen that tells the player which key to press.
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/input/Touch.h"
#include "game/data/ControlBindings.h"

#include <string>

#include <vector>

// The atlas map's name for what loadKeyNamePictures() loads.
inline constexpr const char* kKeyNameAtlases = "KeyNames";

// The picture naming `key`; null for one that cannot be bound.
const char* keyNameFrame(vf::KeyCode key);
// Loads the atlas that holds them, in the language shown.
void loadKeyNamePictures();
// The names of `keys` side by side, centred on the row's origin; null when one has no picture.
vf::Ref<vf::Node> keyNamesRow(const std::vector<vf::KeyCode>& keys);

// The keys bound now to `actions` on the device used last; empty for a finger or the mouse, or
// while every one keeps its usual keys (the caption's own picture names those).
std::vector<vf::KeyCode> movedKeys(const std::vector<controls::Action>& actions);
// The caption shown over or under the names of moved keys: one for the keyboard and one for a
// controller (which may say what else steers, as the stick).
struct NamedCaption {
    const char* keys;
    const char* pad;
};
// Shows on `caption` the form of `tapFrame` for the device used last (DeviceCaption.h), or,
// when the keys of `actions` were moved, the named caption of that device with the names of
// the keys bound now in a row centred over or under it.
void followLastDeviceNaming(vf::Sprite* caption, const std::string& tapFrame, NamedCaption named,
                            const std::vector<controls::Action>& actions, bool namesAbove);
