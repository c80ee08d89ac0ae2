#pragma once
// The input of a screen or overlay that covers what lies beneath: a listener that takes every
// touch reaching its node, and one that runs an action on the Back key or Backspace.
#include "engine/core/Node.h"
#include "engine/input/Listeners.h"

#include <functional>

// Registered on `owner`; the listener is returned so the owner can add handlers or disable it.
vf::Ref<vf::TouchListener> takeEveryTouch(vf::Node* owner);
vf::Ref<vf::KeyListener> listenForBackKey(vf::Node* owner, std::function<void()> action);
