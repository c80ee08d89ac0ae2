/*
 * Draws key names as pictures and hangs them on a caption when the player has moved the keys it
 * speaks of. followLastDeviceNaming() asks movedKeys() for the keys in use on the last device. An
 * empty answer leaves the caption in its ordinary form; otherwise it takes the frame made for
 * named keys and gets a row from keyNamesRow() as a child. That child's name lists its keys, so a
 * later call can tell whether anything changed.
 */
#include "game/ui/KeyNames.h"

#include "engine/assets/AtlasMap.h"
#include "engine/core/Sprite.h"
#include "engine/core/Stage.h"
#include "game/ui/DeviceCaption.h"

// Null for a key without a picture; keyNamesRow() then gives up the whole row.
const char* keyNameFrame(vf::KeyCode key) {
    using K = vf::KeyCode;
    switch (key) {
    case K::Up: return "ctl_up.png";
    case K::Down: return "ctl_down.png";
    case K::Left: return "ctl_left.png";
    case K::Right: return "ctl_right.png";
    case K::W: return "ctl_w.png";
    case K::A: return "ctl_a.png";
    case K::S: return "ctl_s.png";
    case K::D: return "ctl_d.png";
    case K::P: return "ctl_p.png";
    case K::Z: return "ctl_z.png";
    case K::X: return "ctl_x.png";
    case K::C: return "ctl_c.png";
    case K::Num1: return "ctl_1.png";
    case K::Num2: return "ctl_2.png";
    case K::Num3: return "ctl_3.png";
    case K::Space: return "ctl_space.png";
    case K::Enter: return "ctl_enter.png";
    case K::Tab: return "ctl_tab.png";
    case K::GamepadA: return "ctl_pad_a.png";
    case K::GamepadB: return "ctl_pad_b.png";
    case K::GamepadX: return "ctl_pad_x.png";
    case K::GamepadY: return "ctl_pad_y.png";
    case K::GamepadStart: return "ctl_pad_start.png";
    case K::GamepadUp: return "ctl_pad_up.png";
    case K::GamepadDown: return "ctl_pad_down.png";
    case K::GamepadLeft: return "ctl_pad_left.png";
    case K::GamepadRight: return "ctl_pad_right.png";
    default: return nullptr;
    }
}

void loadKeyNamePictures() {
    vf::loadAtlasesFor(kKeyNameAtlases);
}

// The names side by side, centred on the row's own origin. One missing picture gives null instead
// of a row with a gap in it; the sprites are collected first because centring needs the full
// width.
vf::Ref<vf::Node> keyNamesRow(const std::vector<vf::KeyCode>& keys) {
    loadKeyNamePictures();
    constexpr float kGap = 18;
    std::vector<vf::Ref<vf::Sprite>> names;
    float width = 0;
    for (vf::KeyCode key : keys) {
        const char* frame = keyNameFrame(key);
        vf::Ref<vf::Sprite> name = frame ? vf::Sprite::createWithSpriteFrameName(frame) : nullptr;
        if (!name) return nullptr;
        // A gap before each name but the first: widths of 40 and 60 make 40 + 18 + 60 = 118.
        width += name->getContentSize().width + (names.empty() ? 0 : kGap);
        names.push_back(name);
    }
    auto row = vf::Node::create();
    // For that width of 118, x starts at -59: the first name is centred at -39, x moves on to -1,
    // and the second is centred at 29.
    float x = -width / 2;
    for (const vf::Ref<vf::Sprite>& name : names) {
        const float w = name->getContentSize().width;
        name->setPosition(x + w / 2, 0);
        row->addChild(name);
        x += w + kGap;
    }
    return row;
}

namespace {
constexpr int kKeyNamesTag = 1;
}

// The keys of all the actions, in their order, as soon as one of them is moved: with two actions
// and one moved, both keys come back, so the caption can name the full set. Empty when none is
// moved, and for the pointer, which has no keys.
std::vector<vf::KeyCode> movedKeys(const std::vector<controls::Action>& actions) {
    const vf::InputDevice last = vf::Stage::instance().events().lastDevice();
    if (last == vf::InputDevice::Pointer) return {};
    const auto device = last == vf::InputDevice::Keyboard ? controls::Device::Keyboard : controls::Device::Controller;
    std::vector<vf::KeyCode> keys;
    bool moved = false;
    for (controls::Action action : actions) {
        keys.push_back(controls::boundKey(action, device));
        moved = moved || !controls::keepsUsualKeys(action, device);
    }
    return moved ? keys : std::vector<vf::KeyCode>{};
}

void followLastDeviceNaming(vf::Sprite* caption, const std::string& tapFrame, NamedCaption named,
                            const std::vector<controls::Action>& actions, bool namesAbove) {
    if (!caption) return;
    const std::vector<vf::KeyCode> keys = movedKeys(actions);
    if (keys.empty()) {
        // followLastDevice() changes only the frame, so names left from an earlier call have to go
        // here.
        caption->removeChildByTag(kKeyNamesTag);
        followLastDevice(caption, tapFrame);
        return;
    }
    // movedKeys() gives nothing for the pointer, so the device here is the controller or the
    // keyboard.
    const bool pad = vf::Stage::instance().events().lastDevice() == vf::InputDevice::Controller;
    const char* namedFrame = pad ? named.pad : named.keys;
    // The key codes joined by commas become the row's name: codes 12 and 30 give "12,30,".
    std::string shown;
    for (vf::KeyCode key : keys)
        shown += std::to_string(int(key)) + ",";
    // Same frame and same keys: the row stays as it is. If the row could not be made, no child has
    // this name and the next call tries again.
    if (caption->getFrameName() == namedFrame && caption->getChildByName(shown)) return;
    caption->setSpriteFrame(namedFrame);
    caption->removeChildByTag(kKeyNamesTag);
    if (vf::Ref<vf::Node> names = keyNamesRow(keys)) {
        names->setName(shown);
        names->setScale(1.25f);
        // Read after the new frame is set, so the row is placed by that picture's size: 24 above
        // its top edge, or 26 below its bottom edge.
        const vf::Size size = caption->getContentSize();
        names->setPosition(size.width / 2, namesAbove ? size.height + 24 : -26);
        caption->addChild(names, 0, kKeyNamesTag);
    }
}
