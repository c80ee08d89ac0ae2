/*
 * Plays the hit flash once on its own sprite and then detaches it, with AnimationEnd as the single
 * way out.
 */
#include "game/enemies/EnemyAttackedEffect.h"

#include "engine/actions/Actions.h"
#include "engine/assets/Animation.h"
#include "game/data/ComfortOptions.h"

vf::Ref<EnemyAttackedEffect> EnemyAttackedEffect::create() {
    return vf::make<EnemyAttackedEffect>();
}

void EnemyAttackedEffect::DoAnimation() {
    vf::Ref<vf::Animation> animation =
        vf::AnimationCache::instance().getAnimation("enemy_attacked");
    // Without the animation no action would ever call AnimationEnd, so it is called directly.
    if (!animation) {
        AnimationEnd();
        return;
    }
    setOpacity(uint8_t(comfort::flashOpacity(getOpacity())));
    runAction(vf::Sequence::create(
        {vf::Animate::create(animation), vf::CallFunc::create([this] { AnimationEnd(); })}));
}

void EnemyAttackedEffect::AnimationEnd() {
    removeFromParent(true);
}
