#pragma once
// A coin, gem or power-up that springs out of a destroyed enemy (or rains down in a rest),
// leaps towards the middle of the screen and falls off the bottom, half a turn on the way.
// The fighter collects it by touch, or the magnet pulls it in.
#include "engine/actions/MoveToThen.h"
#include "game/enemies/Collision.h"
#include "game/enemies/FightLists.h"
#include "game/enemies/DropOutPropType.h"

class DropOutProp : public Collision {
  public:
    DropOutProp() = default;
    // Scaled by s; any type without a picture of its own looks like a coin. Null when the
    // frame is missing.
    static vf::Ref<DropOutProp> createWithDropOutPropType(DropOutPropType type);
    static const char* frameNameOf(DropOutPropType type);

    void SetContainer(DropOutPropList* list) { container = list; }
    DropOutPropType GetDropOutPropType() const { return propType_; }
    bool getIsForceToCollision() const { return isForceToCollision; }

    // The leap and the fall, from where the prop has been placed.
    void Go();
    // The magnet's pull: a straight 0.1 s flight to `target` (the fighter's position now).
    void ForceCollision(vf::Vec2 target);
    void ForceCollisionCallBack();
    void OnOutOfScreenCallBack();

    // Collected: stop, hide and leave.
    void OnCollision(int force) override;
    // 0.8 of the drawn prop, reaching further left and down than right and up.
    vf::Rect getCollisionRect() const override;

  private:
    void leave();

    DropOutPropList* container = nullptr;
    DropOutPropType propType_ = DropOutPropCoin;
    bool isForceToCollision = false;
    // The magnet's pull, made with the prop so that being pulled in allocates nothing.
    vf::Ref<vf::MoveToThen<DropOutProp>> pull_;
};
