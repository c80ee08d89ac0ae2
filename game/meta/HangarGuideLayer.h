#pragma once
// The spotlight guide as the two hangar guides use it: built on the target button the hangar
// recorded, in world coordinates, and a tap acts only while the hangar still has that button.
#include "game/ui/SpotlightGuideLayer.h"

class FighterScene;

class HangarGuideLayer : public SpotlightGuideLayer {
  public:
    using SpotlightGuideLayer::SpotlightGuideLayer;
    // Remembers the hangar (which owns this guide, so outlives it) and the target rectangle in
    // world coordinates, and builds the guide.
    virtual void initWithTarget(FighterScene* hangar, vf::Rect target);

    FighterScene* getHangar() const { return hangar_; }

  protected:
    virtual Look look() const = 0;

  private:
    FighterScene* hangar_ = nullptr;
};
