#include "game/play/GameEndSceneGuideLayer.h"

#include "game/play/GameEndScene.h"

vf::Ref<GameEndSceneGuideLayer> GameEndSceneGuideLayer::create() {
    auto layer = vf::make<GameEndSceneGuideLayer>();
    return layer->init() ? layer : nullptr;
}

bool GameEndSceneGuideLayer::initWithTarget(GameEndScene* owner, vf::Rect rect) {
    scene = owner;
    buildGuide(
        rect,
        {"guide_to_fighter.png", {{0.5f, 1}, {0.5f, 0}, {0, 20}}, {{0, 0}, {0, 1}, {0, 15}}, 40});
    return true;
}

vf::Button* GameEndSceneGuideLayer::targetButton() const {
    return scene ? scene->getFighterButton() : nullptr;
}

// The hangar's upgrade guide clears the flag, not this one.
void GameEndSceneGuideLayer::onTargetTapped() {
    if (scene) scene->OnFighterBtn();
}
