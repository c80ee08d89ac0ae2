/*
 * Moves, scales and turns a node by writing a value computed from progress. startWithTarget()
 * records the node's value at that moment, and update() works from this record and t alone, so
 * rounding does not pile up over frames and progress may jump or overshoot. The values written are
 * absolute: two actions on the same property of one node do not add up, the later write wins.
 * Starting again takes a new record, which is how a repeated relative action goes on from where it
 * stopped.
 */
#include "engine/actions/Motion.h"

#include "engine/core/Node.h"

#include <cmath>

namespace vf {

namespace {

Vec2 cubic(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    // The four weights add up to 1. At t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    const float u = 1 - t;
    const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

// Hands back the concrete type, so that create() can go on to fill in the fields of its own class.
template <class T> Ref<T> withDuration(Ref<T> a, float duration) {
    a->setDuration(duration);
    return a;
}

} // namespace

// ---- MoveBy / MoveTo ----

Ref<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    auto a = withDuration(make<MoveBy>(), duration);
    a->delta_ = delta;
    return a;
}

void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    target_->setPosition(t == 1 ? start_ + delta_ : start_ + delta_ * t);
}

Ref<Action> MoveBy::clone() const {
    return create(duration_, delta_);
}
Ref<Action> MoveBy::reverse() const {
    return create(duration_, -delta_);
}

Ref<MoveTo> MoveTo::create(float duration, Vec2 end) {
    auto a = withDuration(make<MoveTo>(), duration);
    a->end_ = end;
    return a;
}

void MoveTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    // At t = 1 the end is written as given, because start_ + (end_ - start_) can differ from it by
    // rounding.
    target_->setPosition(t == 1 ? end_ : start_ + (end_ - start_) * t);
}

Ref<Action> MoveTo::clone() const {
    return create(duration_, end_);
}

// ---- Bezier ----

Ref<BezierBy> BezierBy::create(float duration, Vec2 control1, Vec2 control2, Vec2 end) {
    auto a = withDuration(make<BezierBy>(), duration);
    a->c1_ = control1;
    a->c2_ = control2;
    a->end_ = end;
    return a;
}

void BezierBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}

void BezierBy::update(float t) {
    // The curve is computed from the origin and then shifted by start_, so control points and end
    // are offsets from the starting position.
    target_->setPosition(t == 1 ? start_ + end_ : start_ + cubic({}, c1_, c2_, end_, t));
}

Ref<Action> BezierBy::clone() const {
    return create(duration_, c1_, c2_, end_);
}

// With controls (2, 5) and (8, 5) and end (10, 0), the way back has controls (-2, 5) and (-8, 5)
// and end (-10, 0): the same curve run from its other end.
Ref<Action> BezierBy::reverse() const {
    // Relative to the end point, which is where the reverse starts.
    return create(duration_, c2_ - end_, c1_ - end_, -end_);
}

Ref<BezierTo> BezierTo::create(float duration, Vec2 control1, Vec2 control2, Vec2 end) {
    auto a = withDuration(make<BezierTo>(), duration);
    a->c1_ = control1;
    a->c2_ = control2;
    a->end_ = end;
    return a;
}

void BezierTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}

void BezierTo::update(float t) {
    // Here the control points are positions in the same space as start_, so the curve's shape
    // depends on where the node stands at the start.
    target_->setPosition(t == 1 ? end_ : cubic(start_, c1_, c2_, end_, t));
}

Ref<Action> BezierTo::clone() const {
    return create(duration_, c1_, c2_, end_);
}

// ---- scale ----

Ref<ScaleTo> ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

Ref<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto a = withDuration(make<ScaleTo>(), duration);
    a->endX_ = scaleX;
    a->endY_ = scaleY;
    return a;
}

void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (t == 1)
        target_->setScale(endX_, endY_);
    else
        target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

Ref<Action> ScaleTo::clone() const {
    return create(duration_, endX_, endY_);
}

Ref<ScaleBy> ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

Ref<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY) {
    auto a = withDuration(make<ScaleBy>(), duration);
    a->factorX_ = factorX;
    a->factorY_ = factorY;
    return a;
}

void ScaleBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleBy::update(float t) {
    // The factor applies to the scale at the start, and the way there is linear: from scale 2 with
    // factor 1.5 the end is 3 and the halfway value 2.5.
    const float endX = startX_ * factorX_, endY = startY_ * factorY_;
    if (t == 1)
        target_->setScale(endX, endY);
    else
        target_->setScale(startX_ + (endX - startX_) * t, startY_ + (endY - startY_) * t);
}

Ref<Action> ScaleBy::clone() const {
    return create(duration_, factorX_, factorY_);
}
// The inverse factors undo the scaling when this runs after the forward action: 2 becomes 0.5.
Ref<Action> ScaleBy::reverse() const {
    return create(duration_, 1 / factorX_, 1 / factorY_);
}

// ---- rotation ----

Ref<RotateTo> RotateTo::create(float duration, float degrees) {
    auto a = withDuration(make<RotateTo>(), duration);
    a->end_ = degrees;
    return a;
}

void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getRotation();
    // The shorter way: the difference brought into [-180, 180].
    diff_ = float(std::remainder(double(end_) - double(start_), 360.0));
}

void RotateTo::update(float t) {
    // From 350 to 10 degrees diff_ is 20, so halfway is 360 and the last steps near 370. Writing
    // end_ at t = 1 brings the stored angle back to 10, which looks the same.
    target_->setRotation(t == 1 ? end_ : start_ + diff_ * t);
}

Ref<Action> RotateTo::clone() const {
    return create(duration_, end_);
}

Ref<RotateBy> RotateBy::create(float duration, float degrees) {
    auto a = withDuration(make<RotateBy>(), duration);
    a->angle_ = degrees;
    return a;
}

void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    // The angle is not reduced to the shorter way as in RotateTo: 720 makes two full turns, and
    // the node keeps the summed angle.
    target_->setRotation(t == 1 ? start_ + angle_ : start_ + angle_ * t);
}

Ref<Action> RotateBy::clone() const {
    return create(duration_, angle_);
}
Ref<Action> RotateBy::reverse() const {
    return create(duration_, -angle_);
}

} // namespace vf
