#include "game/enemies/Shake.h"

#include "engine/core/Node.h"
#include "engine/services/Random.h"
#include "game/data/ComfortOptions.h"

float fgRangeRand(float a, float b) {
    // 2^-31: the generator's outputs are 31 bits wide. The largest ones round up to 2^31 as
    // floats, so b itself can come out.
    const float u = static_cast<float>(vf::randomInt()) * 4.656612873077392578125e-10f;
    return a + (b - a) * u;
}

vf::Ref<Shake> Shake::create(float duration, float strength) {
    return create(duration, strength, strength);
}

vf::Ref<Shake> Shake::create(float duration, float strengthX, float strengthY) {
    vf::Ref<Shake> shake = vf::make<Shake>();
    shake->initWithDuration(duration, strengthX, strengthY);
    return shake;
}

bool Shake::initWithDuration(float duration, float sx, float sy) {
    setDuration(duration);
    strengthX_ = sx;
    strengthY_ = sy;
    return true;
}

void Shake::startWithTarget(vf::Node* target) {
    vf::IntervalAction::startWithTarget(target);
    initialX_ = target->getPositionX();
    initialY_ = target->getPositionY();
}

void Shake::update(float) {
    if (!target_) return;
    // Drawn whatever the comfort option shows, so a reduced shake plays the same round.
    const float dx = fgRangeRand(-strengthX_, strengthX_);
    const float dy = fgRangeRand(-strengthY_, strengthY_);
    const float shown = comfort::shakeScale();
    target_->setPosition(initialX_ + dx * shown, initialY_ + dy * shown);
}

void Shake::stop() {
    // Back to (0, 0), not to the recorded start: an overlapping shake may have recorded a
    // jittered one.
    if (target_) target_->setPosition(0, 0);
    vf::IntervalAction::stop();
}

vf::Ref<vf::Action> Shake::clone() const {
    return create(getDuration(), strengthX_, strengthY_);
}

vf::Ref<vf::Action> Shake::reverse() const {
    return create(getDuration(), -strengthX_, -strengthY_);
}
