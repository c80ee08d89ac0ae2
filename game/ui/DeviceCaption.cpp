/*
 * Derives a caption's frame name from its tap form and an input device, and keeps a sprite on the
 * form for the device used last.
 */
#include "game/ui/DeviceCaption.h"

#include "engine/core/Sprite.h"
#include "engine/core/Stage.h"

std::string captionFor(const std::string& tapFrame, vf::InputDevice device) {
    if (device == vf::InputDevice::Pointer) return tapFrame;
    // The ending goes before the last dot: "tap.png" becomes "tap_keys.png" for the keyboard and
    // "tap_pad.png" for the controller. A name without a dot gets it at the end.
    const size_t dot = tapFrame.rfind('.');
    const std::string stem = tapFrame.substr(0, dot);
    const std::string extension = dot == std::string::npos ? "" : tapFrame.substr(dot);
    return stem + (device == vf::InputDevice::Keyboard ? "_keys" : "_pad") + extension;
}

std::string captionForLastDevice(const std::string& tapFrame) {
    return captionFor(tapFrame, vf::Stage::instance().events().lastDevice());
}

void followLastDevice(vf::Sprite* caption, const std::string& tapFrame) {
    if (!caption) return;
    const std::string wanted = captionForLastDevice(tapFrame);
    if (caption->getFrameName() != wanted) caption->setSpriteFrame(wanted);
}
