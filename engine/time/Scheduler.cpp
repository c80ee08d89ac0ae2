/*
 * Keeps one plain process-wide pointer to the current window, null until one is installed.
 */
#include "engine/time/Scheduler.h"

#include "engine/core/Node.h"

#include <algorithm>

namespace vf {

namespace {
// Slack in seconds: an elapsed sum that rounding leaves a hair under the due time still fires in
// this frame, not the next.
constexpr double kEpsilon = 1e-7;
}

void Scheduler::scheduleUpdate(Node* target) {
    // Entries marked removed do not count, so a target unscheduled and scheduled again gets a new
    // entry with a new frame stamp.
    for (auto& u : updates_)
        if (u.target == target && !u.removed) return;
    updates_.push_back({target, frame_, false});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto& u : updates_)
        if (u.target == target && !u.removed) {
            u.removed = true;
            dirty_ = true;
        }
}

Scheduler::Timer* Scheduler::find(const Node* target, const std::string& name) {
    for (auto& t : timers_)
        if (!t.removed && t.target == target && t.name == name) return &t;
    return nullptr;
}

const Scheduler::Timer* Scheduler::find(const Node* target, const std::string& name) const {
    return const_cast<Scheduler*>(this)->find(target, name);
}

void Scheduler::schedule(Node* target, const std::string& name, std::function<void(float)> fn,
                         float interval, unsigned repeat, float delay) {
    // Elapsed time is kept and the due time moves by the difference in intervals. With 0.7 s
    // elapsed of a first 1 s interval, a change to 0.5 s moves nextFire from 1.0 to 0.5, so the
    // timer is due at its next run. The new repeat and delay are ignored.
    if (Timer* t = find(target, name)) {
        // Scheduling a running name only changes its interval.
        t->nextFire += double(std::max(interval, 0.0f)) - t->interval;
        t->interval = std::max(interval, 0.0f);
        t->fn = std::make_shared<const std::function<void(float)>>(std::move(fn));
        return;
    }
    Timer t;
    t.target = target;
    t.name = name;
    t.fn = std::make_shared<const std::function<void(float)>>(std::move(fn));
    t.interval = std::max(interval, 0.0f);
    t.delay = std::max(delay, 0.0f);
    t.elapsed = 0;
    // A positive delay replaces the first interval instead of adding to it: delay 2 and interval 1
    // fire at 2, 3 and 4 s.
    t.nextFire = delay > 0 ? t.delay : t.interval;
    t.repeat = repeat;
    t.fired = 0;
    t.addedFrame = frame_;
    t.removed = false;
    timers_.push_back(std::move(t));
}

void Scheduler::unschedule(Node* target, const std::string& name) {
    if (Timer* t = find(target, name)) {
        t->removed = true;
        dirty_ = true;
    }
}

void Scheduler::unscheduleAllTimers(Node* target) {
    for (auto& t : timers_)
        if (t.target == target && !t.removed) {
            t.removed = true;
            dirty_ = true;
        }
}

bool Scheduler::isScheduled(const Node* target, const std::string& name) const {
    return find(target, name) != nullptr;
}

void Scheduler::runUpdates(float dt) {
    if (dirty_) compact();
    const size_t n = updates_.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy, because update() may schedule another node and make the vector reallocate.
        UpdateEntry e = updates_[i];
        if (e.removed || e.addedFrame == frame_ || !e.target->isActive()) continue;
        // Holds the node until its update returns, even if that update drops the last other
        // reference to it.
        Ref<Node> keep = share(e.target);
        e.target->update(dt);
    }
}

void Scheduler::runTimers(float dt) {
    if (dirty_) compact();
    inTimers_ = true;
    const size_t n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        if (timers_[i].removed || timers_[i].addedFrame == frame_ || !timers_[i].target->isActive())
            continue;
        Ref<Node> keep = share(timers_[i].target);
        // The vector may grow while callbacks run, so always index afresh.
        timers_[i].elapsed += dt;
        // Catches up after a long frame: a new 0.1 s timer given a dt of 0.35 fires three times,
        // each call receiving 0.1 and not the frame's dt.
        while (!timers_[i].removed && timers_[i].elapsed + kEpsilon >= timers_[i].nextFire) {
            const bool everyFrame = timers_[i].interval <= 0;
            const auto fn = timers_[i].fn; // the callback may replace or remove its own entry
            const float arg = everyFrame ? dt : float(timers_[i].interval);
            timers_[i].fired++;
            // repeat counts the calls after the first, so with repeat 2 the third call is the
            // last.
            const bool last = timers_[i].repeat != kRepeatForever && timers_[i].fired > timers_[i].repeat;
            if (last) {
                // Marked before the call, so find() skips this entry and the callback can schedule
                // the same name afresh.
                timers_[i].removed = true;
                dirty_ = true;
            } else {
                // An every-frame timer leaves nextFire where it is and so stays due on each later
                // frame.
                timers_[i].nextFire += everyFrame ? 0.0 : timers_[i].interval;
            }
            (*fn)(arg);
            if (everyFrame) break; // once per frame at most
        }
    }
    inTimers_ = false;
}

void Scheduler::compact() {
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(),
                                  [](const UpdateEntry& u) { return u.removed; }),
                   updates_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.removed; }),
                  timers_.end());
    dirty_ = false;
}

void Scheduler::clear() {
    updates_.clear();
    timers_.clear();
    dirty_ = false;
}

} // namespace vf
