#pragma once
#include "game/enemies/Enemy.h"

class EnemyFactory {
  public:
    // A ready enemy of that kind with its pictures; null for a value outside -1 to 20 or when
    // the plane's frame is missing.
    static vf::Ref<Enemy> creatEnemyWithType(EnemyType type);
};
