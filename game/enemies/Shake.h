#pragma once
// Jitters its target around where it stood, a fresh random jump every frame, and leaves it at
// (0, 0): every target of the fight is a layer sitting there.
#include "engine/actions/Action.h"

// A random float in [a, b] from the one 48-bit generator.
float fgRangeRand(float a, float b);

class Shake : public vf::IntervalAction {
  public:
    Shake() = default;
    static vf::Ref<Shake> create(float duration, float strength);
    static vf::Ref<Shake> create(float duration, float strengthX, float strengthY);

    void startWithTarget(vf::Node* target) override;
    void update(float t) override;
    void stop() override;
    vf::Ref<vf::Action> clone() const override;
    vf::Ref<vf::Action> reverse() const override;

    float getStrengthX() const { return strengthX_; }
    float getStrengthY() const { return strengthY_; }

  private:
    bool initWithDuration(float duration, float sx, float sy);

    float initialX_ = 0, initialY_ = 0;
    float strengthX_ = 0, strengthY_ = 0;
};
