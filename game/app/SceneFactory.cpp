#include "game/app/SceneFactory.h"

#include "game/app/HomeScene.h"
#include "game/play/GameScene.h"

vf::Ref<vf::Scene> createHomeScene() {
    return HomeScene::createScene();
}

vf::Ref<vf::Scene> createGameScene() {
    return GameScene::createScene();
}
