/*
 * Keeps callbacks in a table keyed by name and signature and runs them on request. call records
 * the attempt in a bounded queue before the method runs, so the record is there even if the method
 * makes calls of its own. The process reset empties both table and queue.
 */
#include "engine/services/HostBridge.h"

#include "engine/services/ProcessReset.h"

namespace vf {

HostBridge& HostBridge::instance() {
    static HostBridge bridge;
    return bridge;
}

void HostBridge::registerMethod(const std::string& name, const std::string& signature,
                                Method method) {
    methods_[{name, signature}] = std::move(method);
}

void HostBridge::unregisterAll() {
    methods_.clear();
}

bool HostBridge::has(const std::string& name, const std::string& signature) const {
    return methods_.count({name, signature}) > 0;
}

bool HostBridge::call(const std::string& name, const std::string& signature,
                      const std::vector<double>& args) {
    auto found = methods_.find({name, signature});
    // An empty std::function counts as not found, since invoking it would throw.
    bool ok = found != methods_.end() && found->second;
    calls_.push_back({name, signature, args, ok});
    // The 257th record pushes out the oldest.
    if (calls_.size() > kKeptCalls) calls_.pop_front();
    if (!ok) return false;
    // A copy, so that a method may re-register or unregister methods while it runs.
    Method method = found->second;
    method(args);
    return true;
}

namespace {
const ResetRegistration kReset{"host bridge", ResetStep::Services, [] {
                                   HostBridge::instance().unregisterAll();
                                   HostBridge::instance().clearCalls();
                               }};
} // namespace

} // namespace vf
