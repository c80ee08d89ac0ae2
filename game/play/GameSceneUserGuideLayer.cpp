#include "game/play/GameSceneUserGuideLayer.h"

#include "game/ui/ScreenUnits.h"
#include "game/data/UserDataManager.h"
#include "game/play/GameScene.h"

vf::Ref<GameSceneUserGuideLayer> GameSceneUserGuideLayer::create() {
    auto layer = vf::make<GameSceneUserGuideLayer>();
    return layer->init() ? layer : nullptr;
}

bool GameSceneUserGuideLayer::initWithTarget(GameScene* owner, vf::Rect rect) {
    scene_ = owner;
    Look look{"guide_revive.png", {{0.5f, 1}, {0.5f, 0}, {0, -20}}, {{0, 0}, {0, 1}, {0, 15}}, 50};
    // The rebirth button's plate is rounded: 22 points at its corners, 3 inside its frame.
    look.holeCornerRadius = 25 * screen::s();
    buildGuide(rect, look);
    return true;
}

vf::Button* GameSceneUserGuideLayer::targetButton() const {
    return scene_ ? scene_->getRebirthButton() : nullptr;
}

void GameSceneUserGuideLayer::onTargetTapped() {
    UserDataManager::ArchiveBatch together; // the rebirth and the end of the guide in one flush
    if (scene_) scene_->OnTryToRebirthBtn();
    // Taught once, whether or not the coins reached: the player may give up from now on.
    UserDataManager::getInstance()->setIsFirstDied(false);
    UserDataManager::getInstance()->archiveUserData();
}
