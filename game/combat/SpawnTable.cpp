#include "game/combat/SpawnTable.h"

#include <climits>

namespace {

constexpr float kFormation[SpawnTable::kFormationRows][SpawnTable::kLanes] = {
    {0, 0, 0, 0, 0},
    {1, 0, 0, 0, 1},
    {1, 1, 0, 1, 1},
    {0, 0, 1, 0, 0},
    {0, 1, 0, 1, 0},
    {0, 1, 1, 1, 0},
    {1, 0, 1, 0, 1},
    {2, 0.5f, 1, 0, 3},
    {0, 3, 0, 1, 2},
    {1, 1, 1, 0, 0},
    {0, 0, 0, 1, 1},
    {1, 0, 0, 0, 0},
    {0, 1, 1, 1, 1},
    {0, 0.5f, 1, 1.5f, 2},
    {2, 1.5f, 1, 0.5f, 0},
    {0, 1, 2, 3, 4},
    {4, 3, 2, 1, 0},
    {2, 1, 0, 1, 2},
    {1, 2, 0, 2, 1},
    {4, 2, 0, 2, 4},
    {2, 4, 0, 4, 2},
    {0, 0.5f, 0, 0.5f, 0},
    {0.5f, 0, 0.5f, 0, 0.5f},
    {0, 0.25f, 0.5f, 0.75f, 1},
    {1, 0.75f, 0.5f, 0.25f, 0},
    {1, 0.5f, 0, 0.5f, 1},
    {0.5f, 1, 0, 1, 0.5f},
    {0, 3, 1, 2, 4},
    {3, 1, 4, 2, 1},
    {2, 0, 4, 2, 4},
    {0, 4, 0, 2, 3},
    {0, 1, 3, 0, 4},
    {5, 3, 4, 0, 1},
    {0, 3, 2, 5, 4},
    {2, 6, 4, 3, 5},
    {0, 3, 6, 0, 2},
    {5, 2, 4, 2, 3},
    {0, 1, 3, 0, 5},
    {3, 0, 1, 5, 2},
    {2, 6, 4, 5, 0},
};

constexpr int kKeep = INT_MIN;

struct LevelBand {
    long upTo; // the band covers distances above the previous band's upTo, up to this one
    int lowest, highest, special;
};

constexpr LevelBand kBands[] = {
    {500, kKeep, 1, kKeep},  {1000, kKeep, 2, kKeep}, {2000, kKeep, kKeep, 11},
    {3000, kKeep, 3, kKeep}, {4000, kKeep, 3, 12},    {5000, 2, 4, kKeep},
    {6000, 3, 5, 13},        {7000, 4, 6, kKeep},     {8000, 5, 7, kKeep},
    {9000, 6, 8, 14},        {10000, 7, 9, kKeep},    {LONG_MAX, 4, 10, 15},
};

void apply(int value, int& target) {
    if (value != kKeep) target = value;
}

} // namespace

float SpawnTable::formationEntry(int row, int lane) {
    if (row < 0 || row >= kFormationRows || lane < 0 || lane >= kLanes) return 0;
    return kFormation[row][lane];
}

void SpawnTable::applyLevelBand(long d, int& lowestLevel, int& highestLevel, int& specialLevel) {
    // Every band up to d's own, in order: the values are those a round would have reached
    // ticking through each band, even when the monitor skipped some (it pauses during
    // invincibility, which can cross a whole band).
    for (const LevelBand& band : kBands) {
        apply(band.lowest, lowestLevel);
        apply(band.highest, highestLevel);
        apply(band.special, specialLevel);
        if (d <= band.upTo) return;
    }
}

EnemyType SpawnTable::specialTypeOf(int L, long a) {
    if (L == 15 && a <= 59) return EnemyTypeSpecialLevel5;
    if (L >= 14 && a <= 69) return EnemyTypeSpecialLevel4;
    if (L >= 13 && a <= 79) return EnemyTypeSpecialLevel3;
    if (L >= 12 && a <= 89) return EnemyTypeSpecialLevel2;
    return EnemyTypeSpecialLevel1;
}

float SpawnTable::normalWaveIntervalAt(long distance) {
    return 2.75f - float(distance) * 1.25f / 10000;
}
