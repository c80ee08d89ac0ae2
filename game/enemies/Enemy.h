#pragma once
// The base of the 22 enemy kinds: a sprite with a shadow, hit points, a score value and a
// straight path down the screen. An enemy decides by itself when it is destroyed; it then
// explodes, hides, puts itself into its removal list and reports the crash to the fight layer.
#include "game/enemies/Collision.h"
#include "game/enemies/FightLists.h"
#include "game/enemies/EnemyKindTable.h"
#include "game/enemies/EnemyType.h"

#include <string>

namespace vf {
class ProgressTimer;
}
class EnemyHost;

// Where an enemy is in its life. Every enemy starts flying and ends in one of the other three:
// netted by a capture, destroyed, or gone off the bottom at the end of its path.
enum class EnemyLifecycle { Flying, Captured, Crashed, Left };

class Enemy : public Collision {
  public:
    Enemy() = default;

    // A hit of `force` points (a player bullet's attack force).
    void OnCollision(int force) override;
    // The middle 90 % of the drawn plane.
    vf::Rect getCollisionRect() const override;
    virtual void initEnemyShadow(const std::string& shadowFrameName);
    // Starts (or, after the fight layer stopped the enemy's actions, restarts) the path from
    // where the enemy is. `distance` is the fight layer's distance in meters.
    virtual void Go(EnemyState state, long distance);
    // Points per second of the plain path down at `distance` meters, before a rush: from
    // 450 t at the start to 650 t at 10000 m and beyond.
    static float descentSpeed(long distance);
    virtual void OnCaptured();
    // Destroys the enemy whatever its hit points (bomb, invincible ramming, a leader's fall).
    virtual void ForceCrash(bool isInvincible);
    // Asks the fight layer to fire this kind's shots from here.
    virtual void CounterAttack(float dt);
    // Destruction when the hit points have run out.
    virtual void OnCrash();

    void SetContainer(EnemyList* list) { container = list; }
    bool GetIsCrashed() const { return lifecycle_ == EnemyLifecycle::Crashed; }
    EnemyType getEnemyType() const { return enemyType; }
    // The kind's row; set by the creation steps.
    const EnemyKind& getKind() const { return *kind_; }
    // End of a path: hide and leave, without score, explosion or report.
    void OnOutOfScreenCallBack();

    int getLife() const { return life; }
    int getMaxLife() const { return maxLife; }
    int getPoints() const { return points; }
    bool getIsCaptured() const { return lifecycle_ == EnemyLifecycle::Captured; }
    // Its path ended: hidden, and out of the fight from the next frame on.
    bool hasLeft() const { return lifecycle_ == EnemyLifecycle::Left; }
    EnemyLifecycle getLifecycle() const { return lifecycle_; }
    float getTargetY() const { return targetY; }
    vf::ProgressTimer* getLifeBar() const { return lifeBar; }
    vf::Sprite* getShadow() const { return shadow; }

    // The creation steps every kind shares: frame, shadow, scale s, type, and the hit points and
    // points of the kind's row. Null when the plane's frame is missing or no kind has the type.
    template <class Kind>
    static vf::Ref<Kind> createKind(const std::string& frameName,
                                    const std::string& shadowFrameName, EnemyType type) {
        vf::Ref<Kind> enemy = vf::make<Kind>();
        if (!enemy->initEnemy(frameName, shadowFrameName, type)) return nullptr;
        return enemy;
    }

  protected:
    bool initEnemy(const std::string& frameName, const std::string& shadowFrameName,
                   EnemyType type);
    // The layer this enemy flies in, or null once it has been detached.
    EnemyHost* host() const;
    // The crash steps shared by OnCrash and ForceCrash; false when the enemy was captured or
    // had crashed already.
    bool crash(double explosionFactor, bool invincibleExplosion);
    // O.y minus the drawn height: the whole plane half its height below the visible bottom.
    float exitLineY() const;
    // The straight descent to (x, targetY) at `speed`, a quarter of the time when rushing.
    void flyStraightDown(float speed, EnemyState state);

    EnemyType enemyType = EnemyTypeLevel1;
    EnemyList* container = nullptr;
    int maxLife = 0;
    int life = 0;
    // Child; created by the first hit the enemy survives.
    vf::ProgressTimer* lifeBar = nullptr;
    float targetY = 0;
    // Child.
    vf::Sprite* shadow = nullptr;
    int points = 0;
    EnemyLifecycle lifecycle_ = EnemyLifecycle::Flying;

  private:
    const EnemyKind* kind_ = nullptr;
};
