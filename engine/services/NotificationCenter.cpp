/*
 * Keeps a list of observers, each a target, a name and a handler, and calls the matching ones in
 * registration order when a name is posted. Observers are shared between the list and any running
 * post, and their removed flag carries a removal into that post. Targets are only compared by
 * address, never dereferenced.
 */
#include "engine/services/NotificationCenter.h"

#include "engine/services/ProcessReset.h"

#include <algorithm>

namespace vf {

NotificationCenter& NotificationCenter::instance() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const void* target, const std::string& name,
                                     std::function<void()> handler) {
    // Keeps target and name unique. The replacement goes to the end of the list, so it also moves
    // to last in calling order.
    removeObserver(target, name);
    auto observer = std::make_shared<Observer>();
    observer->target = target;
    observer->name = name;
    observer->handler = std::move(handler);
    observers_.push_back(std::move(observer));
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    std::erase_if(observers_, [&](const std::shared_ptr<Observer>& observer) {
        if (observer->target != target || observer->name != name) return false;
        // Erasing from the list does not reach the snapshot of a running post; this flag does.
        observer->removed = true;
        return true;
    });
}

void NotificationCenter::removeAllObservers(const void* target) {
    std::erase_if(observers_, [&](const std::shared_ptr<Observer>& observer) {
        if (observer->target != target) return false;
        observer->removed = true;
        return true;
    });
}

void NotificationCenter::post(const std::string& name) {
    // Recorded before any handler runs, so nested posts appear after the one that caused them, and
    // a name without observers is recorded too.
    if (recording_) posted_.push_back(name);
    // Handlers may change the list; walk a snapshot that keeps each observer (and its handler)
    // alive while it runs, and skip the ones removed meanwhile.
    std::vector<std::shared_ptr<Observer>> snapshot;
    for (const auto& observer : observers_) {
        if (observer->name == name) snapshot.push_back(observer);
    }
    for (const auto& observer : snapshot) {
        if (!observer->removed) observer->handler();
    }
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<size_t>(std::count_if(
        observers_.begin(), observers_.end(),
        [&](const std::shared_ptr<Observer>& observer) { return observer->name == name; }));
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const {
    return std::any_of(observers_.begin(), observers_.end(),
                       [&](const std::shared_ptr<Observer>& observer) {
                           return observer->target == target && observer->name == name;
                       });
}

void NotificationCenter::reset() {
    // Flagged before the list is cleared, so a reset from inside a handler also stops the rest of
    // that post. Whether recording is on is left unchanged.
    for (const auto& observer : observers_)
        observer->removed = true;
    observers_.clear();
    posted_.clear();
}

namespace {
const ResetRegistration kReset{"notifications", ResetStep::Services,
                               [] { NotificationCenter::instance().reset(); }};
} // namespace

} // namespace vf
