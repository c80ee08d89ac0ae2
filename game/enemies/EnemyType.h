#pragma once
// The enemy kinds and the two ways an enemy can fly. What each kind is made of (pictures,
// numbers, drops, explosion, capture, return fire) is its row in EnemyKindTable.
#include <cstdint>

enum EnemyType : int32_t {
    EnemyTypeMoney = -1,
    EnemyTypeForce = 0,
    EnemyTypeLevel1 = 1,
    EnemyTypeLevel2 = 2,
    EnemyTypeLevel3 = 3,
    EnemyTypeLevel4 = 4,
    EnemyTypeLevel5 = 5,
    EnemyTypeLevel6 = 6,
    EnemyTypeLevel7 = 7,
    EnemyTypeLevel8 = 8,
    EnemyTypeLevel9 = 9,
    EnemyTypeLevel10 = 10,
    EnemyTypeSpecialLevel1 = 11,
    EnemyTypeSpecialLevel2 = 12,
    EnemyTypeSpecialLevel3 = 13,
    EnemyTypeSpecialLevel4 = 14,
    EnemyTypeSpecialLevel5 = 15,
    EnemyTypeSpecialLevel6 = 16,
    EnemyTypeRand1 = 17,
    EnemyTypeRand2 = 18,
    EnemyTypeRand3 = 19,
    EnemyTypeRand4 = 20,
};

enum EnemyState : int32_t {
    EnemyStateNormal = 0,
    // The fighter is invincible: straight down, four times as fast.
    EnemyStateRush = 1,
};
