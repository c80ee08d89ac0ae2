/*
 * Passes progress through a curve before the inner action sees it. The ease itself is stepped as
 * an interval action of the same duration; its update() calls the inner update() directly, so the
 * inner action's step() is not used. Start and stop are passed on too, because the inner action
 * needs its target and start values before the first update.
 */
#include "engine/actions/Ease.h"

#include <cmath>
#include <numbers>

namespace vf {

namespace {

Ref<IntervalAction> cloneOf(const Ref<IntervalAction>& a) {
    return refCast<IntervalAction>(a->clone());
}

Ref<IntervalAction> reverseOf(const Ref<IntervalAction>& a) {
    return refCast<IntervalAction>(a->reverse());
}

// Outside 0..1 (an outer ease overshooting) the power curves continue as straight lines.
float power(float t, double exponent) {
    // Inside the range, t = 0.5 with exponent 2 gives 0.25, and with exponent 0.5 about 0.707.
    if (t <= 0 || t >= 1) return t;
    return float(std::pow(double(t), exponent));
}

double elasticOut(double t, double period) {
    if (t <= 0) return 0;
    // The formula alone misses the end: with period 0.3 it gives about 1.0005 at t = 1, and inner
    // actions test for exactly 1.
    if (t >= 1) return 1;
    // With period 0.3 and t = 0.15 the sine is 1 and the result about 1.35, well past the end
    // value.
    return 1 + std::pow(2.0, -10 * t) * std::sin((t - period / 4) * 2 * std::numbers::pi / period);
}

} // namespace

void ActionEase::setInner(const Ref<IntervalAction>& inner) {
    inner_ = inner;
    setDuration(inner->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::update(float t) {
    inner_->update(ease(t));
}

void ActionEase::stop() {
    // The inner action may have been stopped already.
    if (inner_->getTarget()) inner_->stop();
    IntervalAction::stop();
}

// ---- EaseIn / EaseOut ----

Ref<EaseIn> EaseIn::create(const Ref<IntervalAction>& action, float rate) {
    if (!action) return nullptr;
    auto e = make<EaseIn>();
    e->setInner(action);
    e->rate_ = rate;
    return e;
}

float EaseIn::ease(float t) const {
    return power(t, rate_);
}
Ref<Action> EaseIn::clone() const {
    return create(cloneOf(inner_), rate_);
}
Ref<Action> EaseIn::reverse() const {
    return EaseOut::create(reverseOf(inner_), rate_);
}

Ref<EaseOut> EaseOut::create(const Ref<IntervalAction>& action, float rate) {
    if (!action) return nullptr;
    auto e = make<EaseOut>();
    e->setInner(action);
    e->rate_ = rate;
    return e;
}

float EaseOut::ease(float t) const {
    return power(t, 1.0 / rate_);
}
Ref<Action> EaseOut::clone() const {
    return create(cloneOf(inner_), rate_);
}
Ref<Action> EaseOut::reverse() const {
    return EaseIn::create(reverseOf(inner_), rate_);
}

// ---- elastic ----

Ref<EaseElasticOut> EaseElasticOut::create(const Ref<IntervalAction>& action, float period) {
    if (!action) return nullptr;
    auto e = make<EaseElasticOut>();
    e->setInner(action);
    e->period_ = period;
    return e;
}

float EaseElasticOut::ease(float t) const {
    return float(elasticOut(t, period_));
}
Ref<Action> EaseElasticOut::clone() const {
    return create(cloneOf(inner_), period_);
}

Ref<Action> EaseElasticOut::reverse() const {
    return EaseElasticIn::create(reverseOf(inner_), period_);
}

Ref<EaseElasticIn> EaseElasticIn::create(const Ref<IntervalAction>& action, float period) {
    if (!action) return nullptr;
    auto e = make<EaseElasticIn>();
    e->setInner(action);
    e->period_ = period;
    return e;
}

float EaseElasticIn::ease(float t) const {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // The out curve turned about its middle: with period 0.3, t = 0.85 gives about -0.35, a swing
    // behind the start. This symmetry lets reverse() retrace the eased path exactly.
    return float(1 - elasticOut(1.0 - t, period_));
}

Ref<Action> EaseElasticIn::clone() const {
    return create(cloneOf(inner_), period_);
}

Ref<Action> EaseElasticIn::reverse() const {
    return EaseElasticOut::create(reverseOf(inner_), period_);
}

} // namespace vf
