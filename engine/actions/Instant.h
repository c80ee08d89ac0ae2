#pragma once
// Actions that happen at once, in the frame in which the step before them ends.
#include "engine/actions/Action.h"

#include <functional>

namespace vf {

// Calls a function. Stopping the node's actions (or removing the node) from inside it is safe:
// nothing after it in the same sequence runs.
class CallFunc : public InstantAction {
  public:
    static Ref<CallFunc> create(std::function<void()> fn);
    void execute() override;
    Ref<Action> clone() const override;

  protected:
    std::function<void()> fn_;
};

// Removes its target from its parent (with clean-up by default, which also stops this action).
class RemoveSelf : public InstantAction {
  public:
    static Ref<RemoveSelf> create(bool cleanup = true);
    void execute() override;
    Ref<Action> clone() const override;

  protected:
    bool cleanup_ = true;
};

class Show : public InstantAction {
  public:
    static Ref<Show> create();
    void execute() override;
    Ref<Action> clone() const override;
    Ref<Action> reverse() const override;
};

class Hide : public InstantAction {
  public:
    static Ref<Hide> create();
    void execute() override;
    Ref<Action> clone() const override;
    Ref<Action> reverse() const override;
};

} // namespace vf
