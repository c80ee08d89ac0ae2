/*
 * Assembles the falling rock from its picture and two child effects and gives its collision box;
 * the strike's layer places the rock, moves it and removes it.
 */
#include "game/enemies/Meteorolite.h"

#include "engine/actions/Actions.h"
#include "engine/assets/Animation.h"
#include "game/ui/ScreenUnits.h"
#include "game/enemies/CollisionBox.h"

vf::Ref<Meteorolite> Meteorolite::create() {
    vf::Ref<Meteorolite> rock = vf::make<Meteorolite>();
    if (!rock->initWithSpriteFrameName("meteorolite.png")) return nullptr;
    rock->initOtherUI();
    rock->setScale(screen::s());
    return rock;
}

void Meteorolite::initOtherUI() {
    // The width is unscaled, as the children are placed in the rock's own units and follow its
    // scale.
    const float w = getContentSize().width;

    // The flame is an empty sprite that gets its frames from the animation; if that is missing,
    // the rock still flies without it.
    vf::Ref<vf::Sprite> flame = vf::Sprite::create();
    flame->setAnchorPoint({0.5f, 0});
    flame->setPosition(w * 0.5f, 25);
    flame->setScale(1.25f);
    addChild(flame, -1);
    if (vf::Ref<vf::Animation> burn =
            vf::AnimationCache::instance().getAnimation("meteorolite_fire"))
        flame->runAction(vf::RepeatForever::create(vf::Animate::create(burn)));

    if (vf::Ref<vf::Sprite> wave = vf::Sprite::createWithSpriteFrameName("meteorolite_wave.png")) {
        wave->setAnchorPoint({0.5f, 0});
        wave->setPosition(w * 0.5f, -10);
        wave->setScale(0.7f);
        addChild(wave, 1);
    }
}

void Meteorolite::OnCollision(int) {}

vf::Rect Meteorolite::getCollisionRect() const {
    return fight::collisionBox(*this, 0.35, 0.35, 0.7, 0.7);
}
