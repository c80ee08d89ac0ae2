#pragma once
// Per-frame updates and named timers, owned by the stage. Timers count elapsed time in double
// precision from the frame after they were scheduled, so whole intervals land on the frame
// they should and a fast timer catches up instead of dropping calls.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vf {

class Node;

class Scheduler {
public:
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);

    void schedule(Node* target, const std::string& name, std::function<void(float)> fn,
                  float interval, unsigned repeat, float delay);
    void unschedule(Node* target, const std::string& name);
    void unscheduleAllTimers(Node* target);
    bool isScheduled(const Node* target, const std::string& name) const;
    void unscheduleAll(Node* target) {
        unscheduleUpdate(target);
        unscheduleAllTimers(target);
    }

    // Entries made during frame N start counting in frame N + 1.
    void beginFrame(uint64_t frame) { frame_ = frame; }
    // The two phases of a frame: per-frame updates (before actions) and timers (after).
    void runUpdates(float dt);
    void runTimers(float dt);

    void clear();

private:
    struct UpdateEntry {
        Node* target;
        uint64_t addedFrame;
        bool removed;
    };
    struct Timer {
        Node* target;
        std::string name;
        // Shared so that a call can hold on to it cheaply while it replaces its own entry.
        std::shared_ptr<const std::function<void(float)>> fn;
        double interval;
        double delay;
        double elapsed;   // since scheduling, while the target was active
        double nextFire;  // elapsed time of the next call
        unsigned repeat;  // kRepeatForever or the number of calls after the first
        unsigned fired;
        uint64_t addedFrame;
        bool removed;
    };
    Timer* find(const Node* target, const std::string& name);
    const Timer* find(const Node* target, const std::string& name) const;
    void compact();

    std::vector<UpdateEntry> updates_;
    std::vector<Timer> timers_;
    uint64_t frame_ = 0;
    bool inTimers_ = false;
    bool dirty_ = false;
};

} // namespace vf
