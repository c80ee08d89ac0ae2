#pragma once
// What an enemy calls on the layer it flies in: its crash, and its return fire. The fight
// layer implements it, so the enemies never need to know the fight layer itself.
#include "engine/core/Geometry.h"
#include "game/enemies/EnemyType.h"

class EnemyHost {
  public:
    virtual void OneEnemyCrashed(vf::Vec2 position, EnemyType type, int points) = 0;
    virtual void OneEnemyCounterattack(vf::Vec2 position, EnemyType type) = 0;

  protected:
    ~EnemyHost() = default;
};
