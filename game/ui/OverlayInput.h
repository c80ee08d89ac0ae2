#pragma once
// The input of a screen or overlay that covers what lies beneath: its screen rules (modal, what
// Back does, where the keyboard focus starts) and a listener that takes every touch reaching it,
// for panels that act on a touch off their buttons.
#include "engine/core/Node.h"
#include "engine/input/Listeners.h"

#include <functional>

// The rules of a modal panel whose Back runs `back` and whose focus starts on `start` (the first
// button in screen order when it gives none); with no `back`, Back does nothing on it (a panel
// only its own buttons close). The owner sets them with setScreenRules.
vf::ScreenRules panelRules(std::function<void()> back, std::function<vf::Node*()> start = {});

// Registered on `owner`; the listener is returned so the owner can add handlers or disable it.
vf::Ref<vf::TouchListener> takeEveryTouch(vf::Node* owner);

namespace vf {
class Button;
}

// The atlas map's name for the atlas addBoardCloseButton() loads.
inline constexpr const char* kPanelCloseButtonAtlases = "PanelCloseButton";

// The slot machine's close button on a board's top right corner, `inset` in from both edges;
// null without its picture. It loads its own atlas, so any panel can have one.
vf::Ref<vf::Button> addBoardCloseButton(vf::Node* board, float inset, std::function<void()> close);
