#include "game/app/SceneFactory.h"

#include "game/app/HomeScene.h"
#include "game/app/PlaceholderScene.h"
#include "game/play/GameScene.h"

// Placeholders until the home scene and the game scene exist.
vf::Ref<vf::Scene> createHomeScene() {
    return HomeScene::createScene();
}

vf::Ref<vf::Scene> createGameScene() {
    return GameScene::createScene();
}
