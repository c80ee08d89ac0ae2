#include "game/enemies/EnemyBomb.h"

#include "engine/actions/Actions.h"
#include "engine/assets/Animation.h"

vf::Ref<EnemyBomb> EnemyBomb::create() {
    return vf::make<EnemyBomb>();
}

void EnemyBomb::DoAnimation(bool isInvincible) {
    vf::Ref<vf::Animation> animation = vf::AnimationCache::instance().getAnimation(
        isInvincible ? "invincible_bomb" : "enemy_bomb");
    if (!animation) {
        // Nothing to show: leave at once rather than linger as an empty sprite.
        AnimationEnd();
        return;
    }
    runAction(vf::Sequence::create(
        {vf::Animate::create(animation), vf::CallFunc::create([this] { AnimationEnd(); })}));
}

void EnemyBomb::AnimationEnd() {
    removeFromParent(true);
}
