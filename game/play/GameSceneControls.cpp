// The game scene's keys and controller buttons, and the mouse cursor during play.
#include "engine/core/Stage.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Listeners.h"
#include "game/data/ControlBindings.h"
#include "game/play/GameScene.h"

void GameScene::listenForKeys() {
    keyListener_ = vf::KeyListener::create();
    keyListener_->onKeyReleased = [this](vf::KeyCode key) { onKeyReleased(key); };
    vf::Stage::instance().events().addKeyListener(keyListener_, this);
    // In play the arrows steer: no button takes the focus. Back pauses.
    vf::ScreenRules rules;
    rules.focusScope = [] { return std::vector<vf::Node*>{}; };
    rules.onKeyPressed = [this](vf::KeyCode key) { return onKeyPressed(key); };
    rules.onBack = [this](vf::KeyCode) {
        pauseGame();
        return true;
    };
    setScreenRules(std::move(rules));
}

void GameScene::holdPauseInput() {
    // Resumed by the keys that paused, and by Back; the focus starts on RESUME.
    vf::ScreenRules rules;
    rules.focusStart = [this] { return resumeBtn_.get(); };
    rules.onKeyPressed = [this](vf::KeyCode key) {
        if (!controls::means(key, controls::Action::Pause)) return false;
        if (resumeBtn_) resumeBtn_->activate();
        return true;
    };
    rules.onBack = [this](vf::KeyCode) {
        if (resumeBtn_) resumeBtn_->activate();
        return true;
    };
    pauseLayer_->setScreenRules(std::move(rules));
}

void GameScene::holdRebirthInput() {
    // Nothing but a deliberate choice ends the offer: Back and the pause keys change nothing,
    // and a key still pressed for the round (a prop, a pause) only shows the focus, which
    // starts on the offer itself.
    vf::ScreenRules rules;
    rules.focusStart = [this] { return rebirthBtn_.get(); };
    rules.showFocusFirst = true;
    rules.onKeyPressed = [](vf::KeyCode key) {
        return controls::means(key, controls::Action::Pause);
    };
    rules.onBack = [](vf::KeyCode) { return true; };
    rebirthLayer_->setScreenRules(std::move(rules));
}

bool GameScene::onKeyPressed(vf::KeyCode key) {
    using A = controls::Action;
    PropButton* prop = controls::means(key, A::Capture)      ? &capture_
                       : controls::means(key, A::Bomb)       ? &bomb_
                       : controls::means(key, A::Invincible) ? &invincible_
                                                             : nullptr;
    if (!prop) return false;
    // Refused like a tap: while the button is disabled, cooling down or hidden. Taken all the
    // same, so that the controller's B is not Back as well.
    if (prop->button) prop->button->activate();
    return true;
}

void GameScene::onKeyReleased(vf::KeyCode key) {
    if (controls::means(key, controls::Action::Pause)) pauseGame();
}

// The prop hint sits at kGuidePropsZ itself, so it does not count as an overlay.
bool GameScene::isPlaying() const {
    if (fightLayer_->isPaused || fightLayer_->isFighterCrashed) return false;
    for (const auto& child : getChildren())
        if (child->getLocalZOrder() > kGuidePropsZ && child->isVisible()) return false;
    return true;
}

void GameScene::update(float) {
    // Set anew each frame, so the cursor returns by itself once a pause, a crash or an overlay
    // interrupts play.
    vf::Stage::instance().setCursorHidden(isPlaying());
}
