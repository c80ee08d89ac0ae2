/*
 * Runs a one-way start-up step: init places the picture, the end of the enter transition preloads
 * the effects and arms a one-shot timer, and that timer replaces the splash with the scene from
 * createHomeScene.
 */
#include "game/app/LauchLayer.h"

#include "engine/core/Sprite.h"
#include "engine/core/Stage.h"
#include "game/ui/SceneFactory.h"
#include "game/ui/ScreenUnits.h"
#include "game/data/AudioManager.h"

vf::Ref<vf::Scene> LauchLayer::createScene() {
    auto scene = vf::Scene::create();
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

vf::Ref<LauchLayer> LauchLayer::create() {
    auto layer = vf::make<LauchLayer>();
    return layer->init() ? layer : nullptr;
}

bool LauchLayer::init() {
    if (!Layer::init()) return false;
    // Without its picture the splash still preloads and leads on.
    if (auto picture = vf::Sprite::create(kPicture)) {
        const vf::Size d = screen::D();
        picture->setPosition(d.width * 0.5f, d.height * 0.5f);
        addChild(picture);
    }
    return true;
}

void LauchLayer::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    AudioManager::getInstance()->preloadAudioEffects();
    // Armed after the preload call returns, so the time that call takes comes on top of the 1.5 s.
    scheduleTimerOnce<&LauchLayer::gotoHome>(1.5f);
}

void LauchLayer::gotoHome(float) {
    vf::Stage::instance().replaceScene(createHomeScene());
}
