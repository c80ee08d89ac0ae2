// The game scene's keys and controller buttons, and the mouse cursor during play.
#include "engine/core/Stage.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Listeners.h"
#include "game/play/GameScene.h"

void GameScene::listenForKeys() {
    keyListener_ = vf::KeyListener::create();
    keyListener_->onKeyPressed = [this](vf::KeyCode key) { onKeyPressed(key); };
    keyListener_->onKeyReleased = [this](vf::KeyCode key) { onKeyReleased(key); };
    vf::Stage::instance().events().addKeyListener(keyListener_, this);
}

// Picks one prop button and leaves the rest to its own click handler, so a key has no separate
// rules for stock or cooldown. Other keys return before `prop` is used.
void GameScene::onKeyPressed(vf::KeyCode key) {
    using K = vf::KeyCode;
    PropButton* prop = nullptr;
    switch (key) {
    case K::Num1:
    case K::Z:
    case K::GamepadX: prop = &capture_; break;
    case K::Num2:
    case K::X:
    case K::GamepadA: prop = &bomb_; break;
    case K::Num3:
    case K::C:
    case K::GamepadB: prop = &invincible_; break;
    default: return;
    }
    // Refused like a tap: while the button is disabled, cooling down or hidden.
    if (prop->button) prop->button->activate();
}

// Controller B resumes only with the overlay in front; during play its release does nothing here,
// as its press has already asked for invincibility.
void GameScene::onKeyReleased(vf::KeyCode key) {
    using K = vf::KeyCode;
    const bool back = key == K::Back || key == K::Backspace || key == K::GamepadBack;
    const bool toggle = key == K::P || key == K::Space || key == K::GamepadStart;
    if (isPauseOverlayInFront()) {
        if ((back || toggle || key == K::GamepadB) && resumeBtn_) resumeBtn_->activate();
        return;
    }
    // With the shop over the pause overlay this is reached as well, but pauseGame() then finds the
    // round paused and leaves it so.
    if (back || toggle) pauseGame();
}

bool GameScene::isPauseOverlayInFront() const {
    if (!pauseLayer_ || !pauseLayer_->isVisible() || !fightLayer_->isPaused) return false;
    // The shop, at z-order 7 against the overlay's 4, makes this false, so keys cannot resume the
    // round beneath it.
    for (const auto& child : getChildren())
        if (child->getLocalZOrder() > kPauseLayerZ && child->isVisible()) return false;
    return true;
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
