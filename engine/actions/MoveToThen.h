#pragma once
// A move that calls a member of its owner in the frame it arrives. Made once and aimed again
// before each run, it lets pooled objects fly over and over without allocating.
#include "engine/actions/Motion.h"

namespace vf {

template <class Owner> class MoveToThen : public MoveTo {
  public:
    MoveToThen(Owner& owner, void (Owner::*arrived)()) : owner_(owner), arrived_(arrived) {}
    void aim(float duration, Vec2 end) {
        setDuration(duration);
        end_ = end;
    }
    void update(float t) override {
        MoveTo::update(t);
        if (t >= 1) (owner_.*arrived_)();
    }
    Ref<Action> clone() const override {
        auto copy = make<MoveToThen>(owner_, arrived_);
        copy->aim(getDuration(), end_);
        return copy;
    }

  private:
    Owner& owner_;
    void (Owner::*arrived_)();
};

} // namespace vf
