#pragma once
// The sprite base of everything the fight layer tests for overlaps.
#include "engine/core/Geometry.h"
#include "engine/core/Sprite.h"

class Collision : public vf::Sprite {
  public:
    // The object has been hit. `force` is a player bullet's attack force for an enemy it
    // struck, and 0 in every other call.
    virtual void OnCollision(int force) = 0;
    // The rectangle used for every overlap test, in the fight layer's coordinates.
    virtual vf::Rect getCollisionRect() const = 0;

  protected:
    Collision() = default;
};
