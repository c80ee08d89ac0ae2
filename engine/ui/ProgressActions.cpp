/*
 * Moves a ProgressTimer's percentage in a straight line between two values. startWithTarget must
 * run first, since it finds the timer that update writes to. ProgressTo also reads its starting
 * value there, while ProgressFromTo gets both ends at creation.
 */
#include "engine/ui/ProgressActions.h"

#include "engine/ui/ProgressTimer.h"

namespace vf {

Ref<ProgressTo> ProgressTo::create(float duration, float percent) {
    auto a = make<ProgressTo>();
    a->setDuration(duration);
    a->to_ = percent;
    return a;
}

void ProgressTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // The cast gives null for any other kind of node, and update then returns early.
    timer_ = dynamic_cast<ProgressTimer*>(target);
    from_ = timer_ ? timer_->getPercentage() : 0;
}

void ProgressTo::update(float t) {
    if (!timer_ || !getTarget()) return;
    // The last step lands on the end value exactly, not on a sum of steps.
    timer_->setPercentage(t >= 1 ? to_ : from_ + (to_ - from_) * t);
}

// The starting value is not copied, because the clone reads its own when it starts.
Ref<Action> ProgressTo::clone() const {
    return create(getDuration(), to_);
}

Ref<ProgressFromTo> ProgressFromTo::create(float duration, float from, float to) {
    auto a = make<ProgressFromTo>();
    a->setDuration(duration);
    a->from_ = from;
    a->to_ = to;
    return a;
}

void ProgressFromTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    timer_ = dynamic_cast<ProgressTimer*>(target);
}

void ProgressFromTo::update(float t) {
    if (!timer_ || !getTarget()) return;
    // From 20 to 80, t = 0.5 gives 50.
    timer_->setPercentage(t >= 1 ? to_ : from_ + (to_ - from_) * t);
}

Ref<Action> ProgressFromTo::clone() const {
    return create(getDuration(), from_, to_);
}

Ref<Action> ProgressFromTo::reverse() const {
    return create(getDuration(), to_, from_);
}

} // namespace vf
