#pragma once
// The input of a screen or overlay that covers what lies beneath: a listener that takes every
// touch reaching its node (the keyboard focus stays inside it), and one that runs an action
// on a back key (Escape, Backspace, the controller's B or Back).
#include "engine/core/Node.h"
#include "engine/input/Listeners.h"

#include <functional>

// Registered on `owner`; the listener is returned so the owner can add handlers or disable it.
vf::Ref<vf::TouchListener> takeEveryTouch(vf::Node* owner);
vf::Ref<vf::KeyListener> listenForBackKey(vf::Node* owner, std::function<void()> action);
