/*
 * Maps draws to props through rising limits, where the first limit above the draw wins, and rolls
 * how many props a crash leaves.
 */
#include "game/combat/DropTable.h"

#include "engine/services/Random.h"
#include "game/enemies/EnemyKindTable.h"

DropOutPropType DropTable::dropTypeOf(long c, long distance) {
    if (c < 500) return DropOutPropCoin;
    if (c < 750) return DropOutPropDiamond1;
    if (c < 870) return DropOutPropDiamond2;
    if (c < 970) return DropOutPropDiamond3;
    if (c < 978) return DropOutPropDoubleAttack;
    if (c < 985) return DropOutPropMagnet;
    if (c < 987) return DropOutPropBomb;
    if (c < 990) return DropOutPropCaptureStar;
    // Exactly 10000 does not count as beyond: draw 991 gives invincibility there and a big gem at
    // 10001.
    if (distance > 10000 && c < 993) return DropOutPropDiamond3;
    return DropOutPropInvincible;
}

int DropTable::dropCountOf(EnemyType type, bool isInvincible) {
    const EnemyKind* kind = findEnemyKind(type);
    if (isInvincible || !kind) return 1;
    const DropRoll& roll = kind->drops;
    // The spread must not be zero. With least 1, spread 5 and most 3, remainders 2 to 4 all end as
    // 3, so the cap comes up more often.
    const long count = roll.least + vf::randomInt() % roll.spread;
    return count > roll.most ? roll.most : int(count);
}

DropOutPropType DropTable::restRainTypeOf(long c) {
    if (c < 870) return DropOutPropCoin;
    if (c < 950) return DropOutPropDiamond1;
    if (c < 980) return DropOutPropDiamond2;
    if (c < 995) return DropOutPropDiamond3;
    return DropOutPropMagnet;
}

bool DropTable::isCoinOrGem(DropOutPropType type) {
    // Relies on the enum keeping the coin and the three gems side by side.
    return type >= DropOutPropCoin && type <= DropOutPropDiamond3;
}
