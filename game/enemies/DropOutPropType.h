#pragma once
// What a dropped prop is. 8 has no name; any value outside the list looks like a coin.
#include <cstdint>

enum DropOutPropType : int32_t {
    DropOutPropCoin = 1,
    DropOutPropDiamond1 = 2,
    DropOutPropDiamond2 = 3,
    DropOutPropDiamond3 = 4,
    DropOutPropDoubleAttack = 5,
    DropOutPropMagnet = 6,
    DropOutPropBomb = 7,
    DropOutPropCaptureStar = 9,
    DropOutPropInvincible = 10,
};
