/*
 * Turns progress from 0 to 1 into a frame number and puts that frame on the target sprite.
 * startWithTarget() finds the sprite and keeps its present frame, update() picks a frame through
 * showFrame(), and stop() puts the kept one back if the animation asks for it. On a target that is
 * not a Sprite the action shows nothing.
 */
#include "engine/actions/Animate.h"

#include "engine/core/Sprite.h"

#include <algorithm>
#include <cmath>

namespace vf {

Ref<Animate> Animate::create(const Ref<Animation>& animation) {
    if (!animation) return nullptr;
    auto a = make<Animate>();
    a->animation_ = animation;
    // Read once here, while update() reads the frames and loops anew.
    a->setDuration(animation->getDuration());
    return a;
}

void Animate::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    // Cleared before showFrame(0), which would otherwise skip the frame when an earlier run ended
    // on index 0.
    anyShown_ = false;
    originalFrame_ = sprite_ ? share(sprite_->getSpriteFrame()) : nullptr;
    if (sprite_ && !animation_->getFrames().empty()) showFrame(0);
}

void Animate::update(float t) {
    if (!sprite_) return;
    const auto& frames = animation_->getFrames();
    if (frames.empty()) return;
    // With 4 frames and 2 loops there are 8 units: t = 0.5 gives unit 4, frame 0 of the second
    // loop, and t = 1 gives unit 7, frame 3.
    const size_t units = frames.size() * animation_->getLoops();
    size_t unit = units - 1;
    if (t < 1) {
        // A hair of tolerance: frame times summed from frame steps land a rounding error short.
        const double u = std::floor(double(t) * double(units) + 1e-4);
        unit = size_t(std::clamp(u, 0.0, double(units - 1)));
    }
    showFrame(unit % frames.size());
}

void Animate::showFrame(size_t index) {
    if (anyShown_ && shown_ == index) return;
    anyShown_ = true;
    shown_ = index;
    sprite_->setSpriteFrame(animation_->getFrames()[index].get());
}

void Animate::stop() {
    if (sprite_ && target_ && animation_->getRestoreOriginalFrame())
        sprite_->setSpriteFrame(originalFrame_.get());
    sprite_ = nullptr;
    originalFrame_.reset();
    IntervalAction::stop();
}

Ref<Action> Animate::clone() const {
    return create(animation_);
}

Ref<Action> Animate::reverse() const {
    std::vector<Ref<SpriteFrame>> frames(animation_->getFrames().rbegin(),
                                         animation_->getFrames().rend());
    auto reversed =
        Animation::create(frames, animation_->getDelayPerUnit(), animation_->getLoops());
    reversed->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(reversed);
}

} // namespace vf
