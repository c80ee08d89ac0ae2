#include "game/play/GameEndSceneGuideLayer.h"

#include "game/ui/ScreenUnits.h"
#include "game/play/GameEndScene.h"

vf::Ref<GameEndSceneGuideLayer> GameEndSceneGuideLayer::create() {
    auto layer = vf::make<GameEndSceneGuideLayer>();
    return layer->init() ? layer : nullptr;
}

bool GameEndSceneGuideLayer::initWithTarget(GameEndScene* owner, vf::Rect rect) {
    scene_ = owner;
    // Clear of the other buttons: the hand points down at the button's left part from above,
    // beside PLAY AGAIN; the caption hangs below the button row, centred between the
    // leaderboard and home buttons (at 353.5 s, 2.18 of the button's width from its left edge).
    Look look{"guide_to_fighter.png",
              {{0.5f, 0}, {0.35f, 1}, {0, -20}},
              {{0.5f, 1}, {2.18f, 0}, {0, -10}},
              40};
    look.handPointsDown = true;
    // The hangar button's plate is rounded: 20 points at its corners, 3 inside its frame.
    look.holeCornerRadius = 23 * screen::s();
    buildGuide(rect, look);
    return true;
}

vf::Button* GameEndSceneGuideLayer::targetButton() const {
    return scene_ ? scene_->getFighterButton() : nullptr;
}

// The hangar's upgrade guide clears the flag, not this one.
void GameEndSceneGuideLayer::onTargetTapped() {
    if (scene_) scene_->OnFighterBtn();
}
