#pragma once
// Eases: run an interval action with its progress reshaped. Every ease maps 0 to 0 and 1 to
// exactly 1, so the eased action still ends exactly on its end value.
#include "engine/actions/Action.h"

namespace vf {

class ActionEase : public IntervalAction {
  public:
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    IntervalAction* getInnerAction() const { return inner_.get(); }
    // The reshaped progress.
    virtual float ease(float t) const = 0;

  protected:
    // Takes the inner action's duration.
    void setInner(const Ref<IntervalAction>& inner);
    Ref<IntervalAction> inner_;
};

// Progress t^rate: slow start for rate > 1; rate 1 is linear.
class EaseIn : public ActionEase {
  public:
    // Null when `action` is null.
    static Ref<EaseIn> create(const Ref<IntervalAction>& action, float rate);
    float ease(float t) const override;
    Ref<Action> clone() const override;
    // The reversed action played with the mirrored curve (an EaseOut of the same rate).
    Ref<Action> reverse() const override;
    float getRate() const { return rate_; }

  protected:
    float rate_ = 1;
};

// Progress t^(1/rate): slow end for rate > 1; rate 1 is linear.
class EaseOut : public ActionEase {
  public:
    static Ref<EaseOut> create(const Ref<IntervalAction>& action, float rate);
    float ease(float t) const override;
    Ref<Action> clone() const override;
    Ref<Action> reverse() const override;
    float getRate() const { return rate_; }

  protected:
    float rate_ = 1;
};

// Overshoots and settles like a spring at the end: 1 + 2^(-10t) sin((t - period/4) 2 pi / period).
class EaseElasticOut : public ActionEase {
  public:
    static Ref<EaseElasticOut> create(const Ref<IntervalAction>& action, float period = 0.3f);
    float ease(float t) const override;
    Ref<Action> clone() const override;
    // The reversed action with the curve played backwards (an EaseElasticIn).
    Ref<Action> reverse() const override;

  protected:
    float period_ = 0.3f;
};

// The elastic curve played backwards in time: the spring winds up at the start.
class EaseElasticIn : public ActionEase {
  public:
    static Ref<EaseElasticIn> create(const Ref<IntervalAction>& action, float period = 0.3f);
    float ease(float t) const override;
    Ref<Action> clone() const override;
    Ref<Action> reverse() const override;

  protected:
    float period_ = 0.3f;
};

} // namespace vf
