/*
 * Finds the type's row and lets that row's make function build the enemy.
 */
#include "game/enemies/EnemyFactory.h"

#include "game/enemies/EnemyKindTable.h"

vf::Ref<Enemy> EnemyFactory::creatEnemyWithType(EnemyType type) {
    const EnemyKind* kind = findEnemyKind(type);
    if (!kind) return nullptr;
    return kind->make(kind->frameName(), kind->shadowFrameName());
}
