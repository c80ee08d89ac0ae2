#pragma once
// Captions that tell the player to tap come in three forms: the picture itself for a finger or
// the mouse, the same name ending in _keys naming the key, and in _pad naming the controller's
// button (before the extension). The form follows the device the player used last.
#include "engine/input/EventDispatcher.h"

#include <string>

namespace vf {
class Sprite;
}

// The frame of the tap form `tapFrame` for `device`.
std::string captionFor(const std::string& tapFrame, vf::InputDevice device);
// The frame for the device used last.
std::string captionForLastDevice(const std::string& tapFrame);
// Shows on `caption` the form of `tapFrame` for the device used last, if it shows another.
void followLastDevice(vf::Sprite* caption, const std::string& tapFrame);
