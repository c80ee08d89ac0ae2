/*
 * Checks what enemies and the rest rain drop, and how many drops a crash gives. The types follow
 * from a draw of 0 to 999 passed in by the test, so the edges of each band can be tested exactly.
 * The counts are drawn at random inside the table, so they are sampled many times and compared as
 * a set.
 */
#include "game/combat/DropTable.h"

#include "engine/services/Random.h"

#include <gtest/gtest.h>

#include <set>

TEST(DropTableTest, drop_types_by_draw_and_the_rarest_turning_into_big_gems_beyond_10000_m) {
    struct Row {
        long draw;
        DropOutPropType upTo10000, beyond;
    };
    // Most bands are given by their first and last draw: coins take 0 to 499, half of all draws.
    // Beyond 10000 m only 990 to 992 change, from invincible to the third diamond; 993 to 999
    // stay.
    const Row rows[] = {
        {0, DropOutPropCoin, DropOutPropCoin},
        {499, DropOutPropCoin, DropOutPropCoin},
        {500, DropOutPropDiamond1, DropOutPropDiamond1},
        {749, DropOutPropDiamond1, DropOutPropDiamond1},
        {750, DropOutPropDiamond2, DropOutPropDiamond2},
        {869, DropOutPropDiamond2, DropOutPropDiamond2},
        {870, DropOutPropDiamond3, DropOutPropDiamond3},
        {969, DropOutPropDiamond3, DropOutPropDiamond3},
        {970, DropOutPropDoubleAttack, DropOutPropDoubleAttack},
        {977, DropOutPropDoubleAttack, DropOutPropDoubleAttack},
        {978, DropOutPropMagnet, DropOutPropMagnet},
        {984, DropOutPropMagnet, DropOutPropMagnet},
        {985, DropOutPropBomb, DropOutPropBomb},
        {986, DropOutPropBomb, DropOutPropBomb},
        {987, DropOutPropCaptureStar, DropOutPropCaptureStar},
        {989, DropOutPropCaptureStar, DropOutPropCaptureStar},
        {990, DropOutPropInvincible, DropOutPropDiamond3},
        {992, DropOutPropInvincible, DropOutPropDiamond3},
        {993, DropOutPropInvincible, DropOutPropInvincible},
        {999, DropOutPropInvincible, DropOutPropInvincible},
    };
    for (const Row& row : rows) {
        // 10000 itself still belongs to the near side.
        EXPECT_EQ(DropTable::dropTypeOf(row.draw, 10000), row.upTo10000) << row.draw;
        EXPECT_EQ(DropTable::dropTypeOf(row.draw, 10004), row.beyond) << row.draw;
    }
}

TEST(DropTableTest, rest_rain_types_by_draw) {
    struct Row {
        long draw;
        DropOutPropType type;
    };
    const Row rows[] = {{0, DropOutPropCoin},       {869, DropOutPropCoin},
                        {870, DropOutPropDiamond1}, {949, DropOutPropDiamond1},
                        {950, DropOutPropDiamond2}, {979, DropOutPropDiamond2},
                        {980, DropOutPropDiamond3}, {994, DropOutPropDiamond3},
                        {995, DropOutPropMagnet},   {999, DropOutPropMagnet}};
    for (const Row& row : rows)
        EXPECT_EQ(DropTable::restRainTypeOf(row.draw), row.type) << row.draw;
}

TEST(DropTableTest, drop_counts_by_enemy_type_and_one_each_while_invincible) {
    struct Row {
        EnemyType type;
        std::set<int> counts; // every count seen in many crashes
    };
    const Row rows[] = {{EnemyTypeLevel1, {1}},
                        {EnemyTypeLevel2, {1, 2}},
                        {EnemyTypeLevel3, {1, 2, 3}},
                        {EnemyTypeLevel10, {1, 2, 3}},
                        {EnemyTypeSpecialLevel5, {1, 2, 3}},
                        {EnemyTypeForce, {1, 2, 3}},
                        {EnemyTypeMoney, {5, 6, 7, 8, 9}}};
    // A fixed seed makes every run draw the same counts.
    vf::randomSeed(7);
    for (const Row& row : rows) {
        std::set<int> seen;
        // 400 draws give every possible count ample chance to turn up. Since the sets must be
        // equal, a count outside the range fails as well as one that never comes.
        for (int i = 0; i < 400; ++i)
            seen.insert(DropTable::dropCountOf(row.type, false));
        EXPECT_EQ(seen, row.counts) << "type " << row.type;
        // While invincible even the money enemy, otherwise 5 to 9, drops one.
        EXPECT_EQ(DropTable::dropCountOf(row.type, true), 1) << "type " << row.type;
    }
}
