#include "game/combat/CaptureFireTable.h"

float CaptureFireTable::typeFactorOf(EnemyType type) {
    if (type == EnemyTypeMoney) return 0.25f;
    if (type == EnemyTypeForce || type == EnemyTypeLevel10) return 0.2f;
    if (type >= EnemyTypeLevel1 && type <= EnemyTypeLevel9) return 0.45f - 0.025f * float(type);
    // Only the kinds above can be captured; anything else fires like a level 1.
    return 0.425f;
}

float CaptureFireTable::distanceFactorOf(long distance) {
    if (distance >= 10000) return 0.5f;
    return 1 - float(distance) / 10000 * 0.5f;
}

float CaptureFireTable::intervalOf(EnemyType type, long distance) {
    return typeFactorOf(type) * distanceFactorOf(distance);
}
