#pragma once
// Plays a frame animation on a Sprite: each frame at its time, the last one left showing (unless
// the animation restores the original frame). An empty sprite takes the frames' size.
#include "engine/actions/Action.h"
#include "engine/assets/Animation.h"

namespace vf {

class Sprite;

class Animate : public IntervalAction {
  public:
    // Null when `animation` is null. Forever: RepeatForever::create(Animate::create(a)).
    static Ref<Animate> create(const Ref<Animation>& animation);
    // Shows the first frame at once, so an empty sprite has a size from the start.
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Ref<Action> clone() const override;
    // The frames in reverse order.
    Ref<Action> reverse() const override;
    Animation* getAnimation() const { return animation_.get(); }

  protected:
    void showFrame(size_t index);
    Ref<Animation> animation_;
    Sprite* sprite_ = nullptr;
    Ref<SpriteFrame> originalFrame_;
    size_t shown_ = 0;
    bool anyShown_ = false;
};

} // namespace vf
