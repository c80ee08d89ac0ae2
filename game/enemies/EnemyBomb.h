#pragma once
// The explosion where an enemy or the fighter is destroyed; removes itself when done.
#include "engine/core/Sprite.h"

class EnemyBomb : public vf::Sprite {
  public:
    EnemyBomb() = default;
    // An empty sprite; the caller positions, scales and adds it.
    static vf::Ref<EnemyBomb> create();
    // "invincible_bomb" when `isInvincible`, otherwise "enemy_bomb", once, then AnimationEnd.
    void DoAnimation(bool isInvincible);
    void AnimationEnd();
};
