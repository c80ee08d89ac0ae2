/*
 * Looks up coin prices by cell index, with a switch for buying a fighter and a flat table of seven
 * rows of nine for upgrades.
 */
#include "game/meta/FighterPrices.h"

// clang-format off
const int g_upgradeNeedCoin[63] = {
    0,    0,    500,   1000,  4000,  5000,  10000, 20000, 30000,
    2000, 4000, 6000,  10000, 15000, 20000, 25000, 35000, 50000,
    1500, 3000, 6000,  10000, 15000, 20000, 30000, 40000, 50000,
    2000, 4000, 8000,  12000, 20000, 30000, 40000, 50000, 60000,
    3000, 6000, 10000, 20000, 30000, 50000, 60000, 70000, 80000,
    2000, 4000, 8000,  12000, 20000, 30000, 40000, 50000, 60000,
    3000, 6000, 10000, 20000, 30000, 50000, 60000, 70000, 80000,
};
// clang-format on

int getFighterPrice(int cellIndex) {
    switch (cellIndex) {
    case 1:
        return 20000;
    case 2:
        return 30000;
    case 3:
        return 40000;
    case 4:
        return 80000;
    case 5:
        return 60000;
    case 6:
        return 80000;
    default:
        return 80000;
    }
}

int getUpgradeNeedCoin(int cellIndex, int grade) {
    // Grade 10 has no entry, so it costs 0 like any bad index. Cell 1 at grade 3 reads entry 1 * 9
    // + 3 - 1 = 11, which is 6000.
    if (cellIndex < 0 || cellIndex > 6 || grade < 1 || grade > 9) return 0;
    return g_upgradeNeedCoin[cellIndex * 9 + grade - 1];
}
