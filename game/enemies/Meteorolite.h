#pragma once
// The falling rock of a meteorite strike. It cannot be shot down; touching it crashes the
// fighter, which the fight layer decides.
#include "game/enemies/Collision.h"

class Meteorolite : public Collision {
  public:
    Meteorolite() = default;
    // The rock from "meteorolite.png" with its flame and shock wave, scaled by s; null when the
    // frame is missing.
    static vf::Ref<Meteorolite> create();
    // The flame behind the rock and the shock wave in front of it.
    void initOtherUI();

    // Nothing hurts a meteorite.
    void OnCollision(int force) override;
    // The middle 70 % of the drawn rock.
    vf::Rect getCollisionRect() const override;
};
