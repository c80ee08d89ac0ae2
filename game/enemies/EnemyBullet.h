#pragma once
// The shot special planes fire back: straight down, at an angle, or aimed through a point.
#include "game/enemies/Collision.h"
#include "game/enemies/FightLists.h"
#include "game/enemies/EnemyType.h"

class EnemyBullet : public Collision {
  public:
    EnemyBullet() = default;
    // The picture follows the firing enemy's type. Null when the frame is missing.
    static vf::Ref<EnemyBullet> createWithEnemyType(EnemyType type);

    void SetContainer(EnemyBulletList* list) { container = list; }
    EnemyType getBulletType() const { return bulletType_; }

    // Straight down at 500 t.
    void Go();
    // Down at `degrees` from the vertical, positive towards the right.
    void GoWithAngle(float degrees);
    // Along the line from the bullet through `target` (read once, at the shot).
    void GoWithFighterPosition(vf::Vec2 target);
    void OnOutOfScreenCallBack();

    void OnCollision(int force) override;
    // The middle 90 % of the picture; ignores rotation and the doubled scale of type 12.
    vf::Rect getCollisionRect() const override;

    // 50 points below the visible bottom: where every movement ends.
    static float endLineY();

  private:
    void flyTo(vf::Vec2 end, float duration);
    void leave();

    EnemyType bulletType_ = EnemyTypeSpecialLevel1;
    EnemyBulletList* container = nullptr;
};
