#pragma once
// Actions that change where a node is, how large it is and how it is turned. Each one ends exactly
// on its end value: update(1) sets it directly instead of interpolating to it.
#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace vf {

// Moves by `delta` from wherever the node is when the action starts.
class MoveBy : public IntervalAction {
  public:
    static Ref<MoveBy> create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;
    Ref<Action> reverse() const override;

  protected:
    Vec2 delta_;
    Vec2 start_;
};

class MoveTo : public IntervalAction {
  public:
    static Ref<MoveTo> create(float duration, Vec2 end);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;

  protected:
    Vec2 end_;
    Vec2 start_;
};

// A cubic Bezier curve from the start position through two control points to the end. For the
// "By" form every point is relative to the start position.
class BezierBy : public IntervalAction {
  public:
    static Ref<BezierBy> create(float duration, Vec2 control1, Vec2 control2, Vec2 end);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;
    // The same path travelled backwards, from the end point to the start.
    Ref<Action> reverse() const override;

  protected:
    Vec2 c1_, c2_, end_;
    Vec2 start_;
};

// As BezierBy with absolute points.
class BezierTo : public IntervalAction {
  public:
    static Ref<BezierTo> create(float duration, Vec2 control1, Vec2 control2, Vec2 end);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;

  protected:
    Vec2 c1_, c2_, end_;
    Vec2 start_;
};

class ScaleTo : public IntervalAction {
  public:
    static Ref<ScaleTo> create(float duration, float scale);
    static Ref<ScaleTo> create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;

  protected:
    float endX_ = 1, endY_ = 1;
    float startX_ = 1, startY_ = 1;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public IntervalAction {
  public:
    static Ref<ScaleBy> create(float duration, float factor);
    static Ref<ScaleBy> create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;
    Ref<Action> reverse() const override;

  protected:
    float factorX_ = 1, factorY_ = 1;
    float startX_ = 1, startY_ = 1;
};

// Turns the shorter way round to `degrees` (at most 180 degrees either way) and ends on exactly
// `degrees`, whatever multiple of 360 the node started from.
class RotateTo : public IntervalAction {
  public:
    static Ref<RotateTo> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;

  protected:
    float end_ = 0;
    float start_ = 0;
    float diff_ = 0;
};

// Degrees, positive clockwise; any amount, several turns included.
class RotateBy : public IntervalAction {
  public:
    static Ref<RotateBy> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;
    Ref<Action> reverse() const override;

  protected:
    float angle_ = 0;
    float start_ = 0;
};

} // namespace vf
