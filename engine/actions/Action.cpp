#include "engine/actions/Action.h"

#include "engine/core/Node.h"

#include <algorithm>

namespace vf {

namespace {
// Accumulated frame times never sum to a duration exactly; this decides "finished".
constexpr double kEpsilon = 1e-6;
} // namespace

void ActionManager::prefetch(const Entry& e) {
    // The first lines of the action and of its node hold all that a plain step reads and
    // writes. Only addresses are worked out, as numbers: a removed entry's node may be gone
    // already, and a small action ends before its second line.
    const auto ask = [](const void* object) {
        const uintptr_t at = reinterpret_cast<uintptr_t>(object);
        __builtin_prefetch(reinterpret_cast<const void*>(at));
        __builtin_prefetch(reinterpret_cast<const void*>(at + 64));
    };
    ask(e.action.get());
    ask(e.target);
}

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
    entries_.push_back({action, target, frame_, kNone, false});
    link(uint32_t(entries_.size() - 1));
    action->startWithTarget(target);
    return action.get();
}

void ActionManager::link(uint32_t index) {
    Node* target = entries_[index].target;
    if (target->actionCount_++ == 0) target->firstAction_ = index;
    else entries_[target->lastAction_].next = index;
    target->lastAction_ = index;
}

void ActionManager::markRemoved(size_t i) {
    Entry& e = entries_[i];
    e.removed = true;
    dirty_ = true;
    if (--e.target->actionCount_ == 0) e.target->firstAction_ = e.target->lastAction_ = kNone;
}

void ActionManager::stopEntry(size_t i) {
    markRemoved(i);
    Ref<Action> action = entries_[i].action;
    if (action->getTarget()) action->stop();
}

void ActionManager::removeAll(Node* target) {
    // A stop() that runs a new action on the node starts a chain of its own; that one goes too.
    while (target->actionCount_ > 0)
        for (uint32_t i = target->firstAction_; i != kNone; i = entries_[i].next)
            if (!entries_[i].removed) stopEntry(i);
}

void ActionManager::forget(Node* target) {
    for (uint32_t i = target->firstAction_; i != kNone; i = entries_[i].next)
        if (!entries_[i].removed) {
            markRemoved(i);
            entries_[i].action->detachTarget();
        }
}

void ActionManager::remove(Action* action) {
    if (!action) return;
    if (Node* target = action->getTarget()) {
        for (uint32_t i = target->firstAction_; i != kNone; i = entries_[i].next)
            if (!entries_[i].removed && entries_[i].action.get() == action) stopEntry(i);
        return;
    }
    // Stopped outside the manager: its entry can only be found by looking.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].action.get() == action && !entries_[i].removed) stopEntry(i);
}

void ActionManager::removeByTag(Node* target, int tag) {
    for (uint32_t i = target->firstAction_; i != kNone; i = entries_[i].next)
        if (!entries_[i].removed && entries_[i].action->getTag() == tag) {
            stopEntry(i);
            return;
        }
}

Action* ActionManager::getByTag(const Node* target, int tag) const {
    for (uint32_t i = target->firstAction_; i != kNone; i = entries_[i].next)
        if (!entries_[i].removed && entries_[i].action->getTag() == tag) return entries_[i].action.get();
    return nullptr;
}

size_t ActionManager::countFor(const Node* target) const {
    return target->actionCount_;
}

size_t ActionManager::count() const {
    return size_t(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
}

void ActionManager::step(float dt) {
    if (dirty_) compact();
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) prefetch(entries_[i + kAhead]);
        if (entries_[i].removed || entries_[i].addedFrame == frame_) continue;
        Node* target = entries_[i].target;
        if (!target->isActive()) continue;
        Ref<Node> keepTarget = share(target);
        Ref<Action> action = entries_[i].action;
        action->step(dt);
        // The step may have stopped this action (or all of the node's) already.
        if (!entries_[i].removed && action->isDone()) {
            markRemoved(i);
            action->stop();
        }
    }
    if (dirty_) compact();
}

void ActionManager::compact() {
    // Removed entries were stopped when they were removed; their targets may be gone, so only
    // the live entries' targets are touched. Their chains are made again in the new order.
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].removed) continue;
        Node* target = entries_[i].target;
        target->actionCount_ = 0;
        target->firstAction_ = target->lastAction_ = kNone;
    }
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].removed) continue;
        if (kept != i) entries_[kept] = std::move(entries_[i]);
        entries_[kept].next = kNone;
        link(uint32_t(kept));
        ++kept;
    }
    entries_.erase(entries_.begin() + long(kept), entries_.end());
    dirty_ = false;
}

void ActionManager::clear() {
    auto old = std::move(entries_);
    entries_.clear();
    dirty_ = false;
    for (auto& e : old)
        if (!e.removed) {
            e.target->actionCount_ = 0;
            e.target->firstAction_ = e.target->lastAction_ = kNone;
        }
    for (auto& e : old)
        if (e.action->getTarget()) e.action->stop();
}

} // namespace vf
