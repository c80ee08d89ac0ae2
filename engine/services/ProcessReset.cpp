#include "engine/services/ProcessReset.h"

#include <map>
#include <string>
#include <utility>

namespace vf {

namespace {

using Resets = std::map<std::pair<ResetStep, std::string>, std::function<void()>>;

// Built on first use, so registrations from any file's start-up find it ready.
Resets& resets() {
    static Resets all;
    return all;
}

} // namespace

void registerReset(const char* name, ResetStep step, std::function<void()> reset) {
    resets()[{step, name}] = std::move(reset);
}

void resetProcess() {
    for (const auto& [key, reset] : resets())
        reset();
}

} // namespace vf
