#pragma once
// How often a captured enemy fires beside the fighter: a factor of its type times a factor of
// the distance.
#include "game/enemies/EnemyType.h"

class CaptureFireTable {
  public:
    CaptureFireTable() = delete;

    static float typeFactorOf(EnemyType type);
    // 1 at the start, falling to 0.5 at 10000 m and staying there.
    static float distanceFactorOf(long distance);
    // Seconds between two shots.
    static float intervalOf(EnemyType type, long distance);
};
