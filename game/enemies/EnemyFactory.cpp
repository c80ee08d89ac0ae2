/*
 * Turns an EnemyType value into a plane of the matching class, handed back as a plain Enemy
 * reference. The switch picks the class and a base name, and the make helper derives both picture
 * names from that base. The type value itself is not passed on, so a case must name the class
 * whose own create() supplies the same type.
 */
#include "game/enemies/EnemyFactory.h"

#include "game/enemies/EnemyKinds.h"

#include <string>

namespace {

// "enemy_level3" becomes "enemy_level3.png" and "enemy_level3_shadow.png". A template is needed
// because create() is static and cannot be chosen through a virtual call.
template <class Kind> vf::Ref<Enemy> make(const std::string& base) {
    return Kind::create(base + ".png", base + "_shadow.png");
}

} // namespace

vf::Ref<Enemy> EnemyFactory::creatEnemyWithType(EnemyType type) {
    switch (type) {
    case EnemyTypeMoney:
        return make<EnemyLevelMoney>("enemy_money");
    case EnemyTypeForce:
        return make<EnemyLevelForce>("enemy_force");
    case EnemyTypeLevel1:
        return make<EnemyLevel1>("enemy_level1");
    case EnemyTypeLevel2:
        return make<EnemyLevel2>("enemy_level2");
    case EnemyTypeLevel3:
        return make<EnemyLevel3>("enemy_level3");
    case EnemyTypeLevel4:
        return make<EnemyLevel4>("enemy_level4");
    case EnemyTypeLevel5:
        return make<EnemyLevel5>("enemy_level5");
    case EnemyTypeLevel6:
        return make<EnemyLevel6>("enemy_level6");
    case EnemyTypeLevel7:
        return make<EnemyLevel7>("enemy_level7");
    case EnemyTypeLevel8:
        return make<EnemyLevel8>("enemy_level8");
    case EnemyTypeLevel9:
        return make<EnemyLevel9>("enemy_level9");
    case EnemyTypeLevel10:
        return make<EnemyLevel10>("enemy_level10");
    case EnemyTypeSpecialLevel1:
        return make<EnemySpecialLevel1>("enemy_special_level1");
    case EnemyTypeSpecialLevel2:
        return make<EnemySpecialLevel2>("enemy_special_level2");
    case EnemyTypeSpecialLevel3:
        return make<EnemySpecialLevel3>("enemy_special_level3");
    case EnemyTypeSpecialLevel4:
        return make<EnemySpecialLevel4>("enemy_special_level4");
    case EnemyTypeSpecialLevel5:
        return make<EnemySpecialLevel5>("enemy_special_level5");
    // The sixth special plane wears the fifth one's pictures.
    case EnemyTypeSpecialLevel6:
        return make<EnemySpecialLevel6>("enemy_special_level5");
    case EnemyTypeRand1:
        return make<EnemyRand1>("enemy_rand1");
    case EnemyTypeRand2:
        return make<EnemyRand2>("enemy_rand2");
    case EnemyTypeRand3:
        return make<EnemyRand3>("enemy_rand3");
    case EnemyTypeRand4:
        return make<EnemyRand4>("enemy_rand4");
    }
    // Reached by a number cast to EnemyType that matches no enumerator. With no default case,
    // compilers that check enum switches can warn when a new kind is left out.
    return nullptr;
}
