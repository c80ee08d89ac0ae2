/*
 * Holds the fixed table that describes the enemy kinds and the lookup that finds a row by type.
 * Small constexpr helpers work out the columns that follow a formula, and build<Kind> gives each
 * row a function that creates its class. The factory calls that function with the row's frame
 * names, and the new enemy then looks the same row up again for its hit points, points and
 * explosion size. A new kind therefore needs a row here as well as a class.
 */
#include "game/enemies/EnemyKindTable.h"

#include "game/enemies/EnemyKinds.h"

namespace {

// Gives the create function of each class one common signature, so that a plain function pointer
// fits the make column. The Ref<Kind> is converted to Ref<Enemy> on return, so Kind must derive
// from Enemy; a null result stays null.
template <class Kind>
vf::Ref<Enemy> build(const std::string& frameName, const std::string& shadowFrameName) {
    return Kind::create(frameName, shadowFrameName);
}

// Written as the sum it always was, so that every explosion keeps its exact size.
constexpr double explosion(int step) {
    // The step equals the row's level column throughout: -1 gives 1.9, 10 gives 3.0 and 20 gives
    // 4.0.
    return 0.1 * step + 2.0;
}

// The numbered levels drop 1 to `level` props, at most three.
constexpr DropRoll upTo(int level) {
    // With level 2 the roll is 1 + draw % 2, so 1 or 2 props. With level 5 it is 1 to 5 cut to 3,
    // so three of the five remainders end at 3. The level must not be 0, since it is the divisor.
    // The money row's {5, 5, 9} gives 5 to 9 and never reaches past its limit.
    return {1, level, 3};
}

// Levels 1 to 9 fire faster beside the fighter the higher they are.
constexpr float levelFire(int level) {
    // Level 1 gives 0.425 s and level 9 gives 0.225 s between shots. Level 10 has its 0.2 written
    // straight into the row.
    return 0.45f - 0.025f * float(level);
}

// What a kind that can never be captured would fire at if it were.
constexpr float kUncaptured = 0.425f;

// Also fills the bullet column of kinds that fire nothing, so the column never holds a null
// pointer.
const char* const kBullet1 = "enemy-bullet-1.png";

using F = EnemyFire;

// clang-format off
const std::vector<EnemyKind> kKinds = {
//   type                    picture                 HP     points explosion      drops      capt.  pref.  level capture fire    fire               bullet                class
    {EnemyTypeMoney,          "enemy_money",          700,   300,   explosion(-1), {5, 5, 9}, true,  true,  -1,   0.25f,          F::None,           kBullet1,             build<EnemyLevelMoney>},
    {EnemyTypeForce,          "enemy_force",          1000,  400,   explosion(0),  {1, 3, 3}, true,  true,  0,    0.2f,           F::None,           kBullet1,             build<EnemyLevelForce>},
    {EnemyTypeLevel1,         "enemy_level1",         350,   50,    explosion(1),  upTo(1),   true,  false, 1,    levelFire(1),   F::None,           kBullet1,             build<EnemyLevel1>},
    {EnemyTypeLevel2,         "enemy_level2",         700,   70,    explosion(2),  upTo(2),   true,  false, 2,    levelFire(2),   F::None,           kBullet1,             build<EnemyLevel2>},
    {EnemyTypeLevel3,         "enemy_level3",         1200,  90,    explosion(3),  upTo(3),   true,  false, 3,    levelFire(3),   F::None,           kBullet1,             build<EnemyLevel3>},
    {EnemyTypeLevel4,         "enemy_level4",         1600,  110,   explosion(4),  upTo(4),   true,  false, 4,    levelFire(4),   F::None,           kBullet1,             build<EnemyLevel4>},
    {EnemyTypeLevel5,         "enemy_level5",         2000,  130,   explosion(5),  upTo(5),   true,  false, 5,    levelFire(5),   F::None,           kBullet1,             build<EnemyLevel5>},
    {EnemyTypeLevel6,         "enemy_level6",         2400,  150,   explosion(6),  upTo(6),   true,  false, 6,    levelFire(6),   F::None,           kBullet1,             build<EnemyLevel6>},
    {EnemyTypeLevel7,         "enemy_level7",         2800,  170,   explosion(7),  upTo(7),   true,  false, 7,    levelFire(7),   F::None,           kBullet1,             build<EnemyLevel7>},
    {EnemyTypeLevel8,         "enemy_level8",         3200,  190,   explosion(8),  upTo(8),   true,  false, 8,    levelFire(8),   F::None,           kBullet1,             build<EnemyLevel8>},
    {EnemyTypeLevel9,         "enemy_level9",         4000,  210,   explosion(9),  upTo(9),   true,  false, 9,    levelFire(9),   F::None,           kBullet1,             build<EnemyLevel9>},
    {EnemyTypeLevel10,        "enemy_level10",        5000,  230,   explosion(10), upTo(10),  true,  false, 10,   0.2f,           F::None,           kBullet1,             build<EnemyLevel10>},
    {EnemyTypeSpecialLevel1,  "enemy_special_level1", 5000,  500,   explosion(11), upTo(11),  false, false, 11,   kUncaptured,    F::StraightDown,   kBullet1,             build<EnemySpecialLevel1>},
    {EnemyTypeSpecialLevel2,  "enemy_special_level2", 7500,  600,   explosion(12), upTo(12),  false, false, 12,   kUncaptured,    F::AimedLarge,     "enemy-bullet-2.png", build<EnemySpecialLevel2>},
    {EnemyTypeSpecialLevel3,  "enemy_special_level3", 10000, 700,   explosion(13), upTo(13),  false, false, 13,   kUncaptured,    F::Pair,           "enemy-bullet-3.png", build<EnemySpecialLevel3>},
    {EnemyTypeSpecialLevel4,  "enemy_special_level4", 15000, 800,   explosion(14), upTo(14),  false, false, 14,   kUncaptured,    F::AimedSpinning,  "enemy-bullet-4.png", build<EnemySpecialLevel4>},
    {EnemyTypeSpecialLevel5,  "enemy_special_level5", 20000, 900,   explosion(15), upTo(15),  false, false, 15,   kUncaptured,    F::Fan,            "enemy-bullet-5.png", build<EnemySpecialLevel5>},
    // The sixth special plane wears the fifth one's pictures and never fires.
    {EnemyTypeSpecialLevel6,  "enemy_special_level5", 30000, 1000,  explosion(16), upTo(16),  false, false, 16,   kUncaptured,    F::None,           kBullet1,             build<EnemySpecialLevel6>},
    {EnemyTypeRand1,          "enemy_rand1",          210,   50,    explosion(17), upTo(17),  false, false, 17,   kUncaptured,    F::None,           kBullet1,             build<EnemyRand1>},
    {EnemyTypeRand2,          "enemy_rand2",          350,   60,    explosion(18), upTo(18),  false, false, 18,   kUncaptured,    F::None,           kBullet1,             build<EnemyRand2>},
    {EnemyTypeRand3,          "enemy_rand3",          280,   80,    explosion(19), upTo(19),  false, false, 19,   kUncaptured,    F::None,           kBullet1,             build<EnemyRand3>},
    {EnemyTypeRand4,          "enemy_rand4",          350,   100,   explosion(20), upTo(20),  false, false, 20,   kUncaptured,    F::None,           kBullet1,             build<EnemyRand4>},
};
// clang-format on

} // namespace

// The table is filled during static initialisation, so it must not be read from another file's
// static initialiser, which may run earlier.
const std::vector<EnemyKind>& allEnemyKinds() {
    return kKinds;
}

// A linear search over 22 rows, where the first match wins, so a type may stand in one row only.
// The pointer stays valid while the program runs, because the vector is const and never moves its
// rows; enemies rely on this when they keep it as kind_.
const EnemyKind* findEnemyKind(EnemyType type) {
    for (const EnemyKind& kind : kKinds)
        if (kind.type == type) return &kind;
    return nullptr;
}
