#pragma once
// What the two hangar guides share: the screen darkened except for a hole over the target
// rectangle, a bobbing hand and a caption, and a swallowing touch listener that lets only a tap
// inside the hole act, on the target button the hangar recorded.
#include "engine/core/Scene.h"
#include "engine/input/Listeners.h"
#include "engine/ui/Button.h"

class FighterScene;

class HangarGuideLayer : public vf::Layer {
  public:
    // Remembers the hangar (which owns this guide, so outlives it) and the target rectangle in
    // world coordinates, and builds the guide.
    virtual void initWithTarget(FighterScene* hangar, vf::Rect target);

    FighterScene* getHangar() const { return hangar_; }
    const vf::Rect& getTargetRect() const { return target_; }

  protected:
    struct Look {
        const char* caption;
        vf::Vec2 handAnchor;
        vf::Vec2 handOffset; // from (T.x + T.w / 2, T.y)
        vf::Vec2 captionAnchor;
        vf::Vec2 captionOffset; // from (T.x, T.y)
    };
    virtual Look look() const = 0;
    // The hangar's button this guide presses; null when the hangar has none.
    virtual vf::Button* targetButton() const = 0;
    // A tap that began and ended inside the hole.
    virtual void onTargetTapped() = 0;

  private:
    bool onTouchBegan(const vf::Touch& touch);
    void onTouchEnded(const vf::Touch& touch);

    FighterScene* hangar_ = nullptr;
    vf::Rect target_;
    vf::Ref<vf::TouchListener> touchListener_;
};
