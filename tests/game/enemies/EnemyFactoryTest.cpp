/*
 * Checks the roster of enemies that the factory can build, from type -1 to 20, by creating one of
 * each and comparing it with a table. It covers the state right after creation, before Go has been
 * called and before any hit. Values just outside the range must give a null reference.
 */
#include "game/enemies/EnemyFactory.h"

#include "tests/game/combat/FightTestSupport.h"

using fighttest::FightTest;

namespace {

class EnemyFactoryTest : public FightTest {
  protected:
    EnemyFactoryTest() { window = fighttest::kTallWindow; }
};

} // namespace

TEST_F(EnemyFactoryTest, every_kind_has_its_class_pictures_hit_points_and_points) {
    // `frame` is only the stem of the names: ".png" makes the plane's picture and "_shadow.png"
    // its shadow's.
    struct Row {
        int type;
        const char* className;
        const char* frame;
        int hitPoints, points;
    };
    const Row rows[] = {
        {-1, "EnemyLevelMoney", "enemy_money", 700, 300},
        {0, "EnemyLevelForce", "enemy_force", 1000, 400},
        {1, "EnemyLevel1", "enemy_level1", 350, 50},
        {2, "EnemyLevel2", "enemy_level2", 700, 70},
        {3, "EnemyLevel3", "enemy_level3", 1200, 90},
        {4, "EnemyLevel4", "enemy_level4", 1600, 110},
        {5, "EnemyLevel5", "enemy_level5", 2000, 130},
        {6, "EnemyLevel6", "enemy_level6", 2400, 150},
        {7, "EnemyLevel7", "enemy_level7", 2800, 170},
        {8, "EnemyLevel8", "enemy_level8", 3200, 190},
        {9, "EnemyLevel9", "enemy_level9", 4000, 210},
        {10, "EnemyLevel10", "enemy_level10", 5000, 230},
        {11, "EnemySpecialLevel1", "enemy_special_level1", 5000, 500},
        {12, "EnemySpecialLevel2", "enemy_special_level2", 7500, 600},
        {13, "EnemySpecialLevel3", "enemy_special_level3", 10000, 700},
        {14, "EnemySpecialLevel4", "enemy_special_level4", 15000, 800},
        {15, "EnemySpecialLevel5", "enemy_special_level5", 20000, 900},
        // The sixth special plane wears the fifth one's pictures.
        {16, "EnemySpecialLevel6", "enemy_special_level5", 30000, 1000},
        // Random planes before their first Go.
        {17, "EnemyRand1", "enemy_rand1", 210, 50},
        {18, "EnemyRand2", "enemy_rand2", 350, 60},
        {19, "EnemyRand3", "enemy_rand3", 280, 80},
        {20, "EnemyRand4", "enemy_rand4", 350, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        vf::Ref<Enemy> enemy = EnemyFactory::creatEnemyWithType(EnemyType(row.type));
        // An assertion that ends the test, because the checks below dereference the enemy; the one
        // for the shadow does the same.
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->className(), row.className);
        EXPECT_EQ(enemy->getEnemyType(), row.type);
        EXPECT_EQ(enemy->getFrameName(), std::string(row.frame) + ".png");
        ASSERT_NE(enemy->getShadow(), nullptr);
        EXPECT_EQ(enemy->getShadow()->getFrameName(), std::string(row.frame) + "_shadow.png");
        EXPECT_EQ(enemy->getShadow()->getPosition(), (vf::Vec2{0, 0}));
        // A negative order puts the shadow behind the plane it is a child of.
        EXPECT_EQ(enemy->getShadow()->getLocalZOrder(), -1);
        EXPECT_EQ(enemy->getMaxLife(), row.hitPoints);
        // A new enemy starts with full hit points, so both values come from the same column.
        EXPECT_EQ(enemy->getLife(), row.hitPoints);
        EXPECT_EQ(enemy->getPoints(), row.points);
        EXPECT_FLOAT_EQ(enemy->getScale(), s());
        EXPECT_FALSE(enemy->GetIsCrashed());
        EXPECT_FALSE(enemy->getIsCaptured());
        // The bar is not part of a fresh enemy; it is created by the first hit the enemy survives.
        EXPECT_EQ(enemy->getLifeBar(), nullptr);
    }
}

TEST_F(EnemyFactoryTest, values_outside_the_roster_give_nothing) {
    // The nearest values on either side, one past the last type, 20, and one below the first, -1.
    EXPECT_EQ(EnemyFactory::creatEnemyWithType(EnemyType(21)), nullptr);
    EXPECT_EQ(EnemyFactory::creatEnemyWithType(EnemyType(-2)), nullptr);
}
