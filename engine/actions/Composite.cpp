/*
 * Runs child actions by giving them frame time through step() and passing on what a child leaves
 * over. A parent starts a child, steps it until isDone(), then stops it, and keeps a running flag
 * so that its own stop() ends just the children still under way. A child may stop its parent from
 * inside these calls, so step() looks at target_ after them before it touches more state. An ease
 * drives the interval composites through update(), which turns progress into a time step.
 */
#include "engine/actions/Composite.h"

#include <algorithm>

namespace vf {

namespace {

// A cycle of a repeat-forever that used no more time than this ran for a child without
// duration; the next one waits for the next frame.
constexpr double kNoTime = 1e-6;

Ref<FiniteTimeAction> cloneOf(const Ref<FiniteTimeAction>& a) {
    return refCast<FiniteTimeAction>(a->clone());
}

Ref<FiniteTimeAction> reverseOf(const Ref<FiniteTimeAction>& a) {
    return refCast<FiniteTimeAction>(a->reverse());
}

std::vector<Ref<FiniteTimeAction>> withoutNulls(const std::vector<Ref<FiniteTimeAction>>& in) {
    std::vector<Ref<FiniteTimeAction>> out;
    for (const auto& a : in)
        if (a) out.push_back(a);
    return out;
}

} // namespace

// ---- DelayTime ----

Ref<DelayTime> DelayTime::create(float duration) {
    auto a = make<DelayTime>();
    a->setDuration(duration);
    return a;
}

Ref<Action> DelayTime::clone() const {
    return create(duration_);
}

// ---- CompositeAction ----

void CompositeAction::update(float t) {
    if (done_ || !target_) return;
    // Past the end by a whole second, so that every child reaches its own end exactly.
    const double goal = t >= 1 ? double(duration_) + 1.0 : double(t) * duration_;
    // With duration 2 and 0.6 elapsed, t = 0.5 makes the goal 1 and the step 0.4. A goal at or
    // behind elapsed_ does nothing, since children cannot be stepped back.
    if (goal > elapsed_) step(float(goal - elapsed_));
}

// ---- Sequence ----

Ref<Sequence> Sequence::create(std::initializer_list<Ref<FiniteTimeAction>> actions) {
    return create(std::vector<Ref<FiniteTimeAction>>(actions));
}

Ref<Sequence> Sequence::create(const std::vector<Ref<FiniteTimeAction>>& actions) {
    auto s = make<Sequence>();
    // Nulls go first, because the sum below and the later loops use the entries unchecked.
    s->actions_ = withoutNulls(actions);
    float total = 0;
    for (const auto& a : s->actions_)
        total += a->getDuration();
    s->setDuration(total);
    return s;
}

void Sequence::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    index_ = 0;
    childRunning_ = false;
    if (!actions_.empty()) {
        childRunning_ = true;
        actions_[0]->startWithTarget(target);
    }
}

// With children of 0.2 and 1 second and dt = 0.5, the first returns 0.3 and the second gets it in
// the same call. An empty sequence is done at once and hands back all of dt.
float Sequence::step(float dt) {
    if (done_) return dt;
    elapsed_ += dt;
    float left = dt;
    // Every return on a null target: a child stopped this sequence (and maybe all the node's
    // actions, or removed the node); nothing more may run.
    while (index_ < actions_.size()) {
        FiniteTimeAction* a = actions_[index_].get();
        if (!childRunning_) {
            childRunning_ = true;
            a->startWithTarget(target_);
            if (!target_) return 0;
        }
        left = a->step(left);
        if (!target_) return 0;
        if (!a->isDone()) return 0;
        // Cleared before the child's stop(), so that a stop() of this sequence from inside it does
        // not stop the child a second time.
        childRunning_ = false;
        a->stop();
        if (!target_) return 0;
        ++index_;
    }
    done_ = true;
    // The whole dt was added above; taking off the unused part leaves the time really spent.
    elapsed_ -= left;
    return left;
}

void Sequence::stop() {
    if (childRunning_) {
        childRunning_ = false;
        FiniteTimeAction* a = actions_[index_].get();
        // A child without a target has been stopped already.
        if (a->getTarget()) a->stop();
    }
    IntervalAction::stop();
}

// Copies the children as well, because a child holds the state of its own run and cannot serve two
// sequences at once.
Ref<Action> Sequence::clone() const {
    std::vector<Ref<FiniteTimeAction>> copies;
    for (const auto& a : actions_)
        copies.push_back(cloneOf(a));
    return create(copies);
}

Ref<Action> Sequence::reverse() const {
    std::vector<Ref<FiniteTimeAction>> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it)
        reversed.push_back(reverseOf(*it));
    return create(reversed);
}

// ---- Spawn ----

Ref<Spawn> Spawn::create(std::initializer_list<Ref<FiniteTimeAction>> actions) {
    return create(std::vector<Ref<FiniteTimeAction>>(actions));
}

Ref<Spawn> Spawn::create(const std::vector<Ref<FiniteTimeAction>>& actions) {
    auto s = make<Spawn>();
    s->actions_ = withoutNulls(actions);
    // Sized now, so that starting later (inside a sequence, mid-round) allocates nothing.
    s->running_.assign(s->actions_.size(), false);
    float longest = 0;
    for (const auto& a : s->actions_)
        longest = std::max(longest, a->getDuration());
    s->setDuration(longest);
    return s;
}

void Spawn::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    running_.assign(actions_.size(), false);
    for (size_t i = 0; i < actions_.size(); ++i) {
        running_[i] = true;
        actions_[i]->startWithTarget(target);
        // The start of a child stopped the spawn. The remaining children must stay unstarted,
        // because nothing would stop them later.
        if (!target_) return;
    }
}

// Running children all get the full dt. With dt = 0.5 and children that have 0.2 and 0.4 seconds
// to go, 0.3 and 0.1 come back; the smaller belongs to the one that ended last, so 0.1 is passed
// on. Children that ended in an earlier frame are skipped and have no say in it.
float Spawn::step(float dt) {
    if (done_) return dt;
    elapsed_ += dt;
    bool anyRunning = false;
    // The child that ends last this frame decides what is left over.
    float left = dt;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!running_[i]) continue;
        FiniteTimeAction* a = actions_[i].get();
        const float l = a->step(dt);
        if (!target_) return 0;
        if (!a->isDone()) {
            anyRunning = true;
            continue;
        }
        running_[i] = false;
        left = std::min(left, l);
        a->stop();
        if (!target_) return 0;
    }
    if (anyRunning) return 0;
    done_ = true;
    elapsed_ -= left;
    return left;
}

void Spawn::stop() {
    for (size_t i = 0; i < running_.size(); ++i) {
        if (!running_[i]) continue;
        running_[i] = false;
        if (actions_[i]->getTarget()) actions_[i]->stop();
    }
    IntervalAction::stop();
}

Ref<Action> Spawn::clone() const {
    std::vector<Ref<FiniteTimeAction>> copies;
    for (const auto& a : actions_)
        copies.push_back(cloneOf(a));
    return create(copies);
}

// The list order stays, since the children start together.
Ref<Action> Spawn::reverse() const {
    std::vector<Ref<FiniteTimeAction>> reversed;
    for (const auto& a : actions_)
        reversed.push_back(reverseOf(a));
    return create(reversed);
}

// ---- Repeat ----

Ref<Repeat> Repeat::create(const Ref<FiniteTimeAction>& action, unsigned times) {
    if (!action) return nullptr;
    auto r = make<Repeat>();
    r->inner_ = action;
    r->times_ = times;
    r->setDuration(action->getDuration() * float(times));
    return r;
}

void Repeat::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    cycles_ = 0;
    innerRunning_ = false;
    if (times_ > 0) {
        innerRunning_ = true;
        inner_->startWithTarget(target);
    }
}

// One inner object serves all cycles, so it is stopped before it is started again. With an inner
// action of 0.2 seconds, 3 times and dt = 0.5, two cycles end in this call and the third gets the
// last 0.1.
float Repeat::step(float dt) {
    if (done_) return dt;
    elapsed_ += dt;
    float left = dt;
    while (cycles_ < times_) {
        if (!innerRunning_) {
            innerRunning_ = true;
            inner_->startWithTarget(target_);
            if (!target_) return 0;
        }
        left = inner_->step(left);
        if (!target_) return 0;
        if (!inner_->isDone()) return 0;
        innerRunning_ = false;
        inner_->stop();
        if (!target_) return 0;
        ++cycles_;
    }
    done_ = true;
    elapsed_ -= left;
    return left;
}

void Repeat::stop() {
    if (innerRunning_) {
        innerRunning_ = false;
        if (inner_->getTarget()) inner_->stop();
    }
    IntervalAction::stop();
}

Ref<Action> Repeat::clone() const {
    return create(cloneOf(inner_), times_);
}
Ref<Action> Repeat::reverse() const {
    return create(reverseOf(inner_), times_);
}

// ---- RepeatForever ----

Ref<RepeatForever> RepeatForever::create(const Ref<FiniteTimeAction>& action) {
    if (!action) return nullptr;
    auto r = make<RepeatForever>();
    r->inner_ = action;
    return r;
}

void RepeatForever::startWithTarget(Node* target) {
    // The plain Action start: there is no duration and no end to keep track of.
    Action::startWithTarget(target);
    innerRunning_ = true;
    cycleTime_ = 0;
    inner_->startWithTarget(target);
}

float RepeatForever::step(float dt) {
    float left = dt;
    for (;;) {
        if (!innerRunning_) {
            innerRunning_ = true;
            cycleTime_ = 0;
            inner_->startWithTarget(target_);
            if (!target_) return 0;
        }
        const float before = left;
        left = inner_->step(left);
        if (!target_) return 0;
        // Summed over the whole cycle, across frames. A cycle that spent its time in earlier
        // frames and just ends now, with left untouched, still counts as timed, so the next one
        // starts at once.
        cycleTime_ += double(before) - double(left);
        if (!inner_->isDone()) return 0;
        innerRunning_ = false;
        inner_->stop();
        if (!target_) return 0;
        // Without this a child that uses no time would keep the loop going forever, as left would
        // not shrink.
        if (cycleTime_ <= kNoTime) return 0;
    }
}

void RepeatForever::stop() {
    if (innerRunning_) {
        innerRunning_ = false;
        if (inner_->getTarget()) inner_->stop();
    }
    Action::stop();
}

Ref<Action> RepeatForever::clone() const {
    return create(cloneOf(inner_));
}
Ref<Action> RepeatForever::reverse() const {
    return create(reverseOf(inner_));
}

} // namespace vf
