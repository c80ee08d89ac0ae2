#pragma once
// The short flash where a player bullet strikes an enemy; removes itself when done.
#include "engine/core/Sprite.h"

class EnemyAttackedEffect : public vf::Sprite {
  public:
    EnemyAttackedEffect() = default;
    static vf::Ref<EnemyAttackedEffect> create();
    // "enemy_attacked" once, then AnimationEnd.
    void DoAnimation();
    void AnimationEnd();
};
