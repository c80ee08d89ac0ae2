#pragma once
// What fighters cost in the hangar: the price of a locked fighter and the cost of each grade.

// Upgrade costs in coins, 9 per fighter in fighter order: the cost for the fighter in cell i
// (fighter i + 1) at grade g (1 to 9) is entry i * 9 + g - 1.
extern const int g_upgradeNeedCoin[63];

// The price of the locked fighter in cell `cellIndex`; cell 0 and any index outside 1 to 6
// cost 80000.
int getFighterPrice(int cellIndex);
// g_upgradeNeedCoin for a cell and grade; 0 outside the table (no upgrade to pay for).
int getUpgradeNeedCoin(int cellIndex, int grade);
