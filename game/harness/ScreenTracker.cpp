/*
 * Goes through the registry's entries, skips hidden ones and appends a name only when a linear
 * search misses it.
 */
#include "game/harness/ScreenTracker.h"

#include "engine/core/ScreenRegistry.h"

#include <algorithm>

void ScreenTracker::observe(const vf::ScreenRegistry& registry) {
    for (const vf::ScreenRegistry::Entry& e : registry.entries()) {
        if (!vf::ScreenRegistry::isShown(e.screen)) continue;
        if (std::find(screens_.begin(), screens_.end(), e.name) == screens_.end())
            screens_.push_back(e.name);
    }
}
