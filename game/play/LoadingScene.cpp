/*
 * Shows a tip and a spinner while the fight's atlases and animations are loaded, then replaces
 * itself with the game scene. init puts up the pictures, moves the saved tip index on and starts a
 * 4-second timer. The loading itself waits for onEnterTransitionDidFinish, so the screen is
 * already visible by then. The animations go into the shared AnimationCache, where the fight finds
 * them by name after this scene is gone. The timer has to outlast the transition, since nothing
 * else makes gotoGameScene wait for the loading.
 */
#include "game/play/LoadingScene.h"

#include "engine/actions/Actions.h"
#include "engine/assets/Animation.h"
#include "engine/assets/AtlasMap.h"
#include "engine/core/Sprite.h"
#include "engine/core/Stage.h"
#include "engine/services/Log.h"
#include "game/ui/DeviceCaption.h"
#include "game/ui/KeyNames.h"
#include "game/ui/SceneFactory.h"
#include "game/ui/ScreenUnits.h"
#include "game/data/AudioManager.h"
#include "game/data/SavedValueGuard.h"
#include "game/data/UserDataManager.h"
#include "game/play/GameScene.h"

#include <string>
#include <vector>

namespace {

const std::vector<controls::Action> kSteerActions = {controls::Action::Up, controls::Action::Down,
                                                     controls::Action::Left, controls::Action::Right};

// One entry for the animation cache: the key it is stored under, its frames in playing order, and
// the seconds each frame stays up.
struct FrameAnimation {
    const char* name;
    std::vector<std::string> frames;
    float delay;
};

// The animations the fight plays by name.
const std::vector<FrameAnimation>& fightAnimations() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::vector<FrameAnimation> table = {
        {"enemy_bomb",
         {"enemy_bomb_0.png", "enemy_bomb_1.png", "enemy_bomb_2.png", "enemy_bomb_3.png",
          "enemy_bomb_4.png"},
         0.1f},
        {"invincible_bomb", {"enemy_bomb_5.png", "enemy_bomb_6.png"}, 0.1f},
        {"capture_animation",
         {"capture_anim_0.png", "capture_anim_1.png", "capture_anim_2.png", "capture_anim_3.png"},
         0.1f},
        {"enemy_attacked", {"enemy_hit_0.png", "enemy_hit_1.png", "enemy_hit_2.png"}, 0.01f},
        {"meteorolite_fire",
         {"meteorolite_fire_0.png", "meteorolite_fire_1.png", "meteorolite_fire_2.png"},
         0.05f},
        {"invincible_light", {"fighter_wave_0.png", "fighter_wave_1.png"}, 0.1f},
        {"get_gem",
         {"eat_drop_out_0.png", "eat_drop_out_1.png", "eat_drop_out_2.png", "eat_drop_out_3.png"},
         0.05f},
    };
    return table;
}

} // namespace

// If the layer cannot be made, the caller still gets a scene, but an empty one without the timer
// that leads on to the game.
vf::Ref<vf::Scene> LoadingScene::createScene() {
    auto scene = vf::Scene::create();
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

vf::Ref<LoadingScene> LoadingScene::create() {
    auto layer = vf::make<LoadingScene>();
    return layer->init() ? layer : nullptr;
}

bool LoadingScene::init() {
    if (!initWithColor({0, 0, 0, 1})) return false;

    // Comes before addTip and addLoadingMarks, which look their sprites up by frame name.
    vf::loadAtlasesFor(kScreenId);

    // A damaged index shows the nearest tip, and the cycle goes on from the one shown.
    const int tip = SavedValueGuard::hintIndex();
    // Saves the tip for the next visit, wrapping from the last one back to 0.
    UserDataManager::getInstance()->setUserHintIndex((tip + 1) % SavedValueGuard::kTipCount);
    addTip(tip);
    addLoadingMarks();

    scheduleTimerOnce<&LoadingScene::gotoGameScene>(4.0f);
    return true;
}

// The index is part of both frame names, so each tip needs its own picture and words. Either may
// be missing without stopping the other.
void LoadingScene::addTip(int index) {
    const vf::Size d = screen::D();
    const float s = screen::s();

    // Stays 0 when the picture is missing; the words then stand 35 above the centre of the screen.
    float tipHeight = 0;
    if (auto picture =
            vf::Sprite::createWithSpriteFrameName("tips_" + std::to_string(index) + ".png")) {
        picture->setPosition(d.width / 2, d.height / 2);
        picture->setScale(s);
        tipHeight = picture->getContentSize().height;
        addChild(picture);
    }
    // The first tip says to drag: a player on the keys or a controller is told those instead.
    const std::string wordsFrame = "tips_words_" + std::to_string(index) + ".png";
    if (auto words = vf::Sprite::createWithSpriteFrameName(
            index == 0 ? captionForLastDevice(wordsFrame) : wordsFrame)) {
        words->setAnchorPoint({0.5f, 0});
        words->setPosition(d.width / 2, d.height / 2 + tipHeight / 2 + 35);
        words->setScale(s);
        // Steering keys the player moved are named over the words.
        if (index == 0)
            followLastDeviceNaming(words.get(), wordsFrame, {"tips_words_0_named.png", "tips_words_0_pad_named.png"},
                                   kSteerActions, true);
        addChild(words);
    }
}

// Both marks are anchored at their lower right corner and measured from the right edge of the
// visible area, so they keep to that corner on any screen width.
void LoadingScene::addLoadingMarks() {
    const vf::Vec2 o = screen::O();
    const vf::Size v = screen::V();
    const float s = screen::s();
    const float right = o.x + v.width;

    if (auto text = vf::Sprite::createWithSpriteFrameName("loading.png")) {
        text->setAnchorPoint({1, 0});
        text->setPosition(right - 130, o.y + 27);
        text->setScale(s * 0.7f);
        addChild(text);
    }
    if (auto spinner = vf::Sprite::createWithSpriteFrameName("loading_anim_0.png")) {
        spinner->setAnchorPoint({1, 0});
        spinner->setPosition(right - 27, o.y + 27);
        spinner->setScale(s);
        addChild(spinner);
        // Four frames of 0.2 seconds make a turn of 0.8 seconds, repeated until the scene goes.
        auto turn =
            vf::Animation::createWithFrameNames({"loading_anim_0.png", "loading_anim_1.png",
                                                 "loading_anim_2.png", "loading_anim_3.png"},
                                                0.2f);
        spinner->runAction(vf::RepeatForever::create(vf::Animate::create(turn)));
    }
}

void LoadingScene::onEnterTransitionDidFinish() {
    LayerColor::onEnterTransitionDidFinish();
    // The fight layer starts its own music.
    AudioManager::getInstance()->stopPlayBackgroundMusic();

    // The atlases have to be in before the loop below, which builds each animation from frame
    // names.
    vf::loadAtlasesFor(GameScene::kScreenId);

    vf::AnimationCache& cache = vf::AnimationCache::instance();
    for (const FrameAnimation& entry : fightAnimations()) {
        auto animation = vf::Animation::createWithFrameNames(entry.frames, entry.delay);
        // Nothing to play without a single frame; the combat code finds no animation then.
        if (animation->getFrames().empty()) {
            vf::logWarn("animation \"%s\" has none of its frames", entry.name);
            continue;
        }
        cache.addAnimation(animation, entry.name);
    }
}

void LoadingScene::gotoGameScene(float) {
    vf::Stage::instance().replaceScene(createGameScene());
}
