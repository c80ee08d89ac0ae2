#pragma once
// A player bullet. Bullets are pooled: created once when the fight layer is built, they move
// between a ready list and a flying list and are never freed during a round.
#include "game/enemies/Collision.h"
#include "game/enemies/FightLists.h"

#include "engine/actions/MoveToThen.h"

#include <string>

class Bullet : public Collision {
  public:
    Bullet();
    // Null when the frame is not in the frame cache. The bullet is scaled by s.
    static vf::Ref<Bullet> create(const std::string& frameName);

    void SetContainer(BulletList* readyList, BulletList* flyingList);
    void setBulletAttackForce(int force) { bulletAttackForce_ = force; }
    int getBulletAttackForce() const { return bulletAttackForce_; }

    // Flies straight up from where it stands to the top line, at 2000 t points per second.
    void Go();
    // End of the flight: back to the ready list.
    void OnOutOfScreenCallBack();

    // Struck an enemy: back to the ready list, with a hit flash where it was.
    void OnCollision(int force) override;
    // The middle 90 % of the picture.
    vf::Rect getCollisionRect() const override;

    float getTopLine() const { return topLine_; }

  private:
    // Stops, hides and moves the bullet from its flying list to its ready list.
    void returnToReadyList();

    BulletList* readyList_ = nullptr;
    BulletList* flyingList_ = nullptr;
    int bulletAttackForce_ = 0;
    // 50 points above the visible top.
    float topLine_ = 0;
    // The flight, made at the first shot and run again at every later one, so that firing
    // from the pool allocates nothing.
    vf::Ref<vf::MoveToThen<Bullet>> flight_;
};
