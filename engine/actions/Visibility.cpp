/*
 * Steps a node's opacity or visibility from an action's progress, where t reaches 1 at the end.
 * startWithTarget() records what the node looks like at that moment, and update() works from that
 * record and t, never from the node's current value, so rounding does not build up from frame to
 * frame. FadeIn and FadeOut only preset end_ and share FadeTo's stepping, while Blink relies on
 * stop() to put the recorded visibility back.
 */
#include "engine/actions/Visibility.h"

#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

namespace vf {

Ref<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    auto a = make<FadeTo>();
    a->setDuration(duration);
    a->end_ = opacity;
    return a;
}

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (t >= 1) {
        target_->setOpacity(end_);
        return;
    }
    // From 200 to 100, t = 0.25 gives 200 - 100 * 0.25 = 175.
    const float o = float(start_) + (float(end_) - float(start_)) * t;
    // Clamped first because the cast would wrap a value outside the range: -3 would become 253.
    target_->setOpacity(uint8_t(std::lround(std::clamp(o, 0.0f, 255.0f))));
}

Ref<Action> FadeTo::clone() const {
    return create(duration_, end_);
}

Ref<FadeIn> FadeIn::create(float duration) {
    auto a = make<FadeIn>();
    a->setDuration(duration);
    a->end_ = 255;
    return a;
}

Ref<Action> FadeIn::clone() const {
    return create(duration_);
}
Ref<Action> FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

Ref<FadeOut> FadeOut::create(float duration) {
    auto a = make<FadeOut>();
    a->setDuration(duration);
    a->end_ = 0;
    return a;
}

Ref<Action> FadeOut::clone() const {
    return create(duration_);
}
Ref<Action> FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

Ref<Blink> Blink::create(float duration, unsigned times) {
    auto a = make<Blink>();
    a->setDuration(duration);
    a->times_ = times;
    return a;
}

void Blink::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (times_ == 0) return;
    // Hidden in the first half of each blink, shown in the second.
    const double slice = 1.0 / times_;
    // With two blinks slice is 0.5: t = 0.6 leaves 0.1, hidden, and t = 0.9 leaves 0.4, shown. At
    // t = 1 the remainder is 0, so the node is hidden until stop() restores it.
    const double m = std::fmod(double(t), slice);
    target_->setVisible(m > slice / 2);
}

void Blink::stop() {
    if (target_) target_->setVisible(originalVisible_);
    IntervalAction::stop();
}

Ref<Action> Blink::clone() const {
    return create(duration_, times_);
}

} // namespace vf
