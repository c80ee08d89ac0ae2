/*
 * Works out the pause between a captured enemy's shots; a smaller factor means faster fire.
 */
#include "game/combat/CaptureFireTable.h"

#include "game/enemies/EnemyKindTable.h"

float CaptureFireTable::typeFactorOf(EnemyType type) {
    const EnemyKind* kind = findEnemyKind(type);
    // A type no kind has fires like a level 1.
    return kind ? kind->captureFireFactor : 0.425f;
}

float CaptureFireTable::distanceFactorOf(long distance) {
    if (distance >= 10000) return 0.5f;
    // Halfway, at 5000, this gives 0.75, so an unknown type fires every 0.31875 seconds.
    return 1 - float(distance) / 10000 * 0.5f;
}

float CaptureFireTable::intervalOf(EnemyType type, long distance) {
    return typeFactorOf(type) * distanceFactorOf(distance);
}
