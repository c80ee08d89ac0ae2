#pragma once
// What a crashed enemy drops and how much, and what the rest phases' coin rain is made of.
#include "game/enemies/DropOutPropType.h"
#include "game/enemies/EnemyType.h"

class DropTable {
  public:
    DropTable() = delete;

    // The prop of a crash for a draw in [0, 1000). Beyond 10000 m the three rarest draws give
    // big gems instead of invincibility.
    static DropOutPropType dropTypeOf(long draw, long distance);
    // How many props a crashed enemy of that type drops: one each while invincible, otherwise
    // drawn from the generator as the kind's row says; one for a type no kind has.
    static int dropCountOf(EnemyType type, bool isInvincible);
    // The prop of the rest rain for a draw in [0, 1000).
    static DropOutPropType restRainTypeOf(long draw);
    // Coins and gems, which a fighter with the rich bonus shows larger.
    static bool isCoinOrGem(DropOutPropType type);
};
