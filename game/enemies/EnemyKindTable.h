#pragma once
// One row per enemy kind: its pictures, its numbers, what its crash and capture do, and the
// class that flies its route. Everything that used to be decided by a kind's enum number
// (explosion size, drop count, capture, return fire, bullet picture) reads the row.
#include "game/enemies/EnemyType.h"

#include <string>
#include <vector>

namespace vf {
template <class T> class Ref;
}
class Enemy;

// How many props a crash drops: least + draw % spread, at most `most` (one draw of the generator).
struct DropRoll {
    int least;
    long spread;
    int most;
};

// What the kind's return fire looks like; the fight layer fires it (see OneEnemyCounterattack).
enum class EnemyFire {
    None,
    StraightDown,  // one shot straight down
    AimedLarge,    // one double-size shot at the fighter, only while it is below
    Pair,          // two straight shots 100 s apart
    AimedSpinning, // one spinning shot at the fighter, only while it is below
    Fan,           // five shots fanned from -30 to 30 degrees
};

struct EnemyKind {
    EnemyType type;
    // Frame base: "<picture>.png" and "<picture>_shadow.png" in the enemies atlas.
    const char* picture;
    // Before the first Go: the random planes then take theirs from the distance.
    int hitPoints;
    int points;
    // Times s (and the crash's own factor) for the explosion.
    double explosionScale;
    DropRoll drops;
    bool capturable;
    // A capture prefers these over any level.
    bool capturePreferred;
    // Among the rest, a capture takes the highest level.
    int level;
    // Seconds between two shots of the captured plane beside the fighter, before the distance.
    float captureFireFactor;
    EnemyFire fire;
    const char* bulletPicture;
    // The kind's class, which flies its route and times its return fire.
    vf::Ref<Enemy> (*make)(const std::string& frameName, const std::string& shadowFrameName);

    std::string frameName() const { return std::string(picture) + ".png"; }
    std::string shadowFrameName() const { return std::string(picture) + "_shadow.png"; }
};

// Every kind, in enum order.
const std::vector<EnemyKind>& allEnemyKinds();
// The row of `type`, or null for a value no kind has.
const EnemyKind* findEnemyKind(EnemyType type);
