#pragma once
// Waiting and actions made of other actions. Time that a child does not use when it ends goes on
// to what comes after it in the same frame, so chains of any length end on the frame their total
// duration says, and a call after a timed step runs in the frame in which that step ends.
#include "engine/actions/Action.h"

#include <initializer_list>
#include <vector>

namespace vf {

// clone() and reverse() return plain actions; these give them back the type that sequences,
// spawns, repeats and eases take (null when the action is not of that kind).
inline Ref<FiniteTimeAction> asFinite(const Ref<Action>& a) {
    return refCast<FiniteTimeAction>(a);
}

class DelayTime : public IntervalAction {
  public:
    static Ref<DelayTime> create(float duration);
    void update(float) override {}
    Ref<Action> clone() const override;
};

// Base of the interval actions that run children. They advance by step(), handing leftover time
// from child to child. When an ease drives one by progress through update(), it seeks forward to
// that point in time (progress going backwards, as an overshooting ease does, holds it where it
// is); progress 1 runs every child to its end.
class CompositeAction : public IntervalAction {
  public:
    void update(float t) override;
};

// One child after the other; its duration is the sum. Null children are left out.
class Sequence : public CompositeAction {
  public:
    static Ref<Sequence> create(std::initializer_list<Ref<FiniteTimeAction>> actions);
    static Ref<Sequence> create(const std::vector<Ref<FiniteTimeAction>>& actions);
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void stop() override;
    Ref<Action> clone() const override;
    // The children reversed, in reverse order.
    Ref<Action> reverse() const override;

  protected:
    std::vector<Ref<FiniteTimeAction>> actions_;
    size_t index_ = 0;
    bool childRunning_ = false;
};

// All children at once, each started when the spawn starts; its duration is the longest child's.
// Null children are left out.
class Spawn : public CompositeAction {
  public:
    static Ref<Spawn> create(std::initializer_list<Ref<FiniteTimeAction>> actions);
    static Ref<Spawn> create(const std::vector<Ref<FiniteTimeAction>>& actions);
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void stop() override;
    Ref<Action> clone() const override;
    Ref<Action> reverse() const override;

  protected:
    std::vector<Ref<FiniteTimeAction>> actions_;
    std::vector<bool> running_;
};

// Runs a child `times` times in a row (0 times: finishes at once). Each run restarts the child
// from the node's state at that moment, so a MoveBy repeated 3 times moves three times as far.
// Cycles of a child without duration all run in the same frame.
class Repeat : public CompositeAction {
  public:
    // Null when `action` is null.
    static Ref<Repeat> create(const Ref<FiniteTimeAction>& action, unsigned times);
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void stop() override;
    Ref<Action> clone() const override;
    Ref<Action> reverse() const override;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

  protected:
    Ref<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned cycles_ = 0;
    bool innerRunning_ = false;
};

// Runs a child again and again until stopped; never done. A child without duration (a call, an
// instant) runs once per frame.
class RepeatForever : public Action {
  public:
    // Null when `action` is null.
    static Ref<RepeatForever> create(const Ref<FiniteTimeAction>& action);
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    Ref<Action> clone() const override;
    Ref<Action> reverse() const override;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

  protected:
    Ref<FiniteTimeAction> inner_;
    bool innerRunning_ = false;
    double cycleTime_ = 0;
};

} // namespace vf
