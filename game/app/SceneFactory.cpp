/*
 * Creates the program's main scenes and, when the stage is built for another shape, replaces the
 * menu in front. The round falls back to the home scene if it cannot be created, so its caller
 * still gets a screen to show.
 */
#include "game/ui/SceneFactory.h"

#include "game/app/HomeScene.h"
#include "game/meta/FighterScene.h"
#include "game/play/GameScene.h"
#include "game/play/LoadingScene.h"

#include "engine/core/Stage.h"

#include "engine/services/Log.h"

vf::Ref<vf::Scene> createHomeScene() {
    return HomeScene::createScene();
}

vf::Ref<vf::Scene> createLoadingScene() {
    return LoadingScene::createScene();
}

vf::Ref<vf::Scene> createGameScene() {
    if (auto scene = GameScene::createScene()) return scene;
    // The missing picture has been logged by name; a blank screen would leave no way out.
    vf::logError("the round cannot start without its fighter: back to the home scene");
    return createHomeScene();
}

void buildMenusAgainForNewShapes() {
    vf::Stage::instance().onBuiltForAnotherShape = [](vf::Scene&) {
        vf::Stage& stage = vf::Stage::instance();
        const vf::Node* front = stage.screens().front();
        // Only these two menus are made anew; with another screen in front, such as a round,
        // nothing is replaced and its state is kept.
        if (dynamic_cast<const HomeScene*>(front)) stage.replaceScene(createHomeScene());
        else if (dynamic_cast<const FighterScene*>(front)) stage.replaceScene(FighterScene::createScene());
    };
}
