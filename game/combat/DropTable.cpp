/*
 * Maps draws to props through rising thresholds, where each test relies on the earlier ones having
 * failed, and draws the number of props separately by enemy type.
 */
#include "game/combat/DropTable.h"

#include "engine/services/Random.h"

DropOutPropType DropTable::dropTypeOf(long c, long distance) {
    if (c < 500) return DropOutPropCoin;
    if (c < 750) return DropOutPropDiamond1;
    if (c < 870) return DropOutPropDiamond2;
    if (c < 970) return DropOutPropDiamond3;
    if (c < 978) return DropOutPropDoubleAttack;
    if (c < 985) return DropOutPropMagnet;
    if (c < 987) return DropOutPropBomb;
    if (c < 990) return DropOutPropCaptureStar;
    if (distance > 10000 && c < 993) return DropOutPropDiamond3;
    return DropOutPropInvincible;
}

int DropTable::dropCountOf(EnemyType type, bool isInvincible) {
    // Returns before drawing, so the generator does not advance.
    if (isInvincible) return 1;
    if (type == EnemyTypeForce) return int(1 + vf::randomInt() % 3);
    if (type == EnemyTypeMoney) return int(5 + vf::randomInt() % 5);
    if (type < EnemyTypeMoney) return 1;
    // With a type value of 5 the draw gives 1 to 5, and the cap turns 4 and 5 into 3.
    const long count = 1 + vf::randomInt() % long(type);
    return count > 3 ? 3 : int(count);
}

DropOutPropType DropTable::restRainTypeOf(long c) {
    if (c < 870) return DropOutPropCoin;
    if (c < 950) return DropOutPropDiamond1;
    if (c < 980) return DropOutPropDiamond2;
    if (c < 995) return DropOutPropDiamond3;
    return DropOutPropMagnet;
}

bool DropTable::isCoinOrGem(DropOutPropType type) {
    // Relies on the enum keeping coins and gems in one unbroken run.
    return type >= DropOutPropCoin && type <= DropOutPropDiamond3;
}
