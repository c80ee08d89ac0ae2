/*
 * Provides a covering panel's input in three independent pieces: rules for Back and the starting
 * focus, a listener that claims touches, and a corner close button. The callbacks passed in are
 * moved into lambdas that run after these calls return, so what they capture must still exist
 * then.
 */
#include "game/ui/OverlayInput.h"

#include "engine/core/Stage.h"
#include "engine/assets/AtlasMap.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/Button.h"

vf::ScreenRules panelRules(std::function<void()> back, std::function<vf::Node*()> start) {
    vf::ScreenRules rules;
    rules.onBack = [back = std::move(back)](vf::KeyCode) {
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

vf::Ref<vf::Button> addBoardCloseButton(vf::Node* board, float inset, std::function<void()> close) {
    vf::loadAtlasesFor(kPanelCloseButtonAtlases);
    vf::Ref<vf::Button> button = vf::Button::create("slot_close.png");
    if (!button) return nullptr;
    const vf::Size b = board->getContentSize();
    // A 600 by 400 board with an inset of 30 puts the button at (570, 370).
    button->setPosition(b.width - inset, b.height - inset);
    // `close` is called unchecked, unlike `back` above, so it must not be empty.
    button->setOnClick([close = std::move(close)](vf::Button*) { close(); });
    board->addChild(button, 1);
    return button;
}
