#pragma once
// Timed actions. Each frame an action advances by the frame's time; when a step finishes part-way
// through a frame it hands the rest of that time back (step's result), so a sequence passes it on
// and long chains do not drift with the frame rate.
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace vf {

class Node;

class Action : public RefCounted {
public:
    // Called once before the first step. Overrides must call the base.
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Advances by dt seconds and returns the part of dt not used (0 while still running).
    virtual float step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Called once when the action ends or is stopped. Overrides must call the base.
    virtual void stop() { target_ = nullptr; }
    virtual Ref<Action> clone() const = 0;
    // The opposite action; actions without one return a clone.
    virtual Ref<Action> reverse() const { return clone(); }

    Node* getTarget() const { return target_; }
    // For a target being destroyed: forget it without calling stop().
    void detachTarget() { target_ = nullptr; }
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;
    int tag_ = -1;
};

// Something with a known duration (instant actions have 0).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }

protected:
    float duration_ = 0;
};

// Runs over `duration` and receives its progress 0..1 in update(). Subclasses implement update().
class IntervalAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return done_; }
    // Progress 0..1 (eased actions pass values outside it).
    virtual void update(float t) = 0;

protected:
    double elapsed_ = 0;
    bool done_ = false;
};

// Happens at once: update(1) in its first step, all of dt handed on.
class InstantAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        done_ = false;
    }
    float step(float dt) override;
    bool isDone() const override { return done_; }
    virtual void execute() = 0;

protected:
    bool done_ = false;
};

// Runs the actions of every node on the stage. Safe to add and stop actions (including all of
// a node's, from inside one of its own actions) while stepping. Stopping is immediate: the
// action's stop() runs at once, so composite actions check getTarget() after stepping a child
// and return when it has become null.
//
// Each node's entries are chained through the list (the node keeps the first and last), so
// finding or stopping a node's actions costs what that node has, not what the stage has.
class ActionManager {
public:
    Action* add(const Ref<Action>& action, Node* target);
    void removeAll(Node* target);
    // The target is being destroyed: drop its actions without calling their stop().
    void forget(Node* target);
    void remove(Action* action);
    void removeByTag(Node* target, int tag);
    Action* getByTag(const Node* target, int tag) const;
    size_t countFor(const Node* target) const;
    size_t count() const;

    void beginFrame(uint64_t frame) { frame_ = frame; }
    void step(float dt);
    void clear();

private:
    static constexpr uint32_t kNone = 0xffffffffu;
    struct Entry {
        Ref<Action> action;
        Node* target;
        uint64_t addedFrame;
        uint32_t next; // the target's next entry, or kNone
        bool removed;
    };
    // A crowded stage's actions and nodes do not fit in the cache: each step asks for the
    // memory of the entry this far ahead, so that it has arrived when that entry's turn comes.
    static constexpr size_t kAhead = 8;
    static void prefetch(const Entry& e);
    void compact();
    void link(uint32_t index);
    void markRemoved(size_t i);
    void stopEntry(size_t i);
    std::vector<Entry> entries_;
    uint64_t frame_ = 0;
    bool dirty_ = false;
};

} // namespace vf
