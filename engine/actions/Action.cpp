#include "engine/actions/Action.h"

#include "engine/core/Node.h"

#include <algorithm>

namespace vf {

namespace {
// Accumulated frame times never sum to a duration exactly; this decides "finished".
constexpr double kEpsilon = 1e-6;
} // namespace

void IntervalAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

float IntervalAction::step(float dt) {
    if (done_) return dt;
    elapsed_ += dt;
    if (duration_ <= 0 || elapsed_ + kEpsilon >= duration_) {
        done_ = true;
        update(1.0f);
        return float(std::max(0.0, elapsed_ - std::max(0.0f, duration_)));
    }
    update(float(elapsed_ / duration_));
    return 0;
}

float InstantAction::step(float dt) {
    if (!done_) {
        done_ = true;
        execute();
    }
    return dt;
}

Action* ActionManager::add(const Ref<Action>& action, Node* target) {
    if (!action || !target) return nullptr;
    entries_.push_back({action, target, frame_, false});
    action->startWithTarget(target);
    return action.get();
}

void ActionManager::stopEntry(size_t i) {
    entries_[i].removed = true;
    dirty_ = true;
    Ref<Action> action = entries_[i].action;
    if (action->getTarget()) action->stop();
}

void ActionManager::removeAll(Node* target) {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].target == target && !entries_[i].removed) stopEntry(i);
}

void ActionManager::forget(Node* target) {
    for (auto& e : entries_)
        if (e.target == target && !e.removed) {
            e.removed = true;
            dirty_ = true;
            e.action->detachTarget();
        }
}

void ActionManager::remove(Action* action) {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].action.get() == action && !entries_[i].removed) stopEntry(i);
}

void ActionManager::removeByTag(Node* target, int tag) {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].target == target && !entries_[i].removed && entries_[i].action->getTag() == tag) {
            stopEntry(i);
            return;
        }
}

Action* ActionManager::getByTag(const Node* target, int tag) const {
    for (auto& e : entries_)
        if (e.target == target && !e.removed && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

size_t ActionManager::countFor(const Node* target) const {
    return size_t(std::count_if(entries_.begin(), entries_.end(),
                                [&](const Entry& e) { return e.target == target && !e.removed; }));
}

size_t ActionManager::count() const {
    return size_t(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
}

void ActionManager::step(float dt) {
    if (dirty_) compact();
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        if (entries_[i].removed || entries_[i].addedFrame == frame_) continue;
        Node* target = entries_[i].target;
        if (!target->isActive()) continue;
        Ref<Node> keepTarget = share(target);
        Ref<Action> action = entries_[i].action;
        action->step(dt);
        // The step may have stopped this action (or all of the node's) already.
        if (!entries_[i].removed && action->isDone()) {
            entries_[i].removed = true;
            dirty_ = true;
            action->stop();
        }
    }
    if (dirty_) compact();
}

void ActionManager::compact() {
    // Removed entries were stopped when they were removed.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
                   entries_.end());
    dirty_ = false;
}

void ActionManager::clear() {
    auto old = std::move(entries_);
    entries_.clear();
    dirty_ = false;
    for (auto& e : old)
        if (e.action->getTarget()) e.action->stop();
}

} // namespace vf
