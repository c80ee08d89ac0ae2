/*
 * Creates input listeners bound to an owner node and registers them with the stage's dispatcher.
 */
#include "game/app/OverlayInput.h"

#include "engine/core/Stage.h"
#include "engine/input/EventDispatcher.h"

vf::Ref<vf::TouchListener> takeEveryTouch(vf::Node* owner) {
    auto listener = vf::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->setModal(true);
    // Returning true claims the touch, and swallowing then keeps it from listeners further down.
    listener->onTouchBegan = [](const vf::Touch&) { return true; };
    vf::Stage::instance().events().addTouchListener(listener, owner);
    return listener;
}

vf::Ref<vf::KeyListener> listenForBackKey(vf::Node* owner, std::function<void()> action) {
    auto listener = vf::KeyListener::create();
    // The listener keeps its own copy of action, which must not be empty because it is called
    // unchecked.
    listener->onKeyReleased = [action = std::move(action)](vf::KeyCode key) {
        if (vf::isBackKey(key)) action();
    };
    vf::Stage::instance().events().addKeyListener(listener, owner);
    return listener;
}
