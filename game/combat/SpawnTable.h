#pragma once
// The numbers of the enemy schedule: the formation rows of the normal waves, the level bands
// by distance, the choice of special plane and the shrinking normal wave interval.
#include "game/enemies/EnemyType.h"

class SpawnTable {
  public:
    SpawnTable() = delete;

    static constexpr int kFormationRows = 40;
    static constexpr int kLanes = 5;
    // How many plane heights above its lowest starting line the plane of `lane` starts. Row 0
    // is the straight line.
    static float formationEntry(int row, int lane);

    // The enemy level range at distance d. Each band sets only some of the three values; the
    // others keep what the bands below set, whether or not the round ticked through them.
    static void applyLevelBand(long d, int& lowestLevel, int& highestLevel, int& specialLevel);

    // The special plane for special level L and a draw a in [0, 100).
    static EnemyType specialTypeOf(int specialLevel, long a);

    // The normal wave interval after a wave at `distance` (up to 10000 m; beyond, the last
    // value stays).
    static float normalWaveIntervalAt(long distance);
};
