/*
 * Builds the input rules of a covering panel: its back action, its first keyboard focus, and a
 * listener that keeps touches from passing through.
 */
#include "game/app/OverlayInput.h"

#include "engine/core/Stage.h"
#include "engine/input/EventDispatcher.h"

vf::ScreenRules panelRules(std::function<void()> back, std::function<vf::Node*()> start) {
    vf::ScreenRules rules;
    rules.onBack = [back = std::move(back)](vf::KeyCode) {
        // An empty action still returns true, the same answer as a real one.
        if (back) back();
        return true;
    };
    rules.focusStart = std::move(start);
    return rules;
}

vf::Ref<vf::TouchListener> takeEveryTouch(vf::Node* owner) {
    auto listener = vf::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](const vf::Touch&) { return true; };
    vf::Stage::instance().events().addTouchListener(listener, owner);
    return listener;
}
