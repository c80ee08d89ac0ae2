#pragma once
// Actions that run a ProgressTimer's percentage. On any other target they do nothing.
#include "engine/actions/Action.h"

namespace vf {

class ProgressTimer;

// From the percentage the timer shows when the action starts, to `percent`.
class ProgressTo : public IntervalAction {
  public:
    static Ref<ProgressTo> create(float duration, float percent);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;

  private:
    ProgressTimer* timer_ = nullptr;
    float from_ = 0, to_ = 0;
};

class ProgressFromTo : public IntervalAction {
  public:
    static Ref<ProgressFromTo> create(float duration, float from, float to);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;
    // From `to` back to `from`.
    Ref<Action> reverse() const override;

  private:
    ProgressTimer* timer_ = nullptr;
    float from_ = 0, to_ = 0;
};

} // namespace vf
