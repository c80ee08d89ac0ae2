#pragma once
// Counts the C++ heap allocations of the bench process: the bench replaces the global operator
// new and delete (AllocationCounter.cpp), so every allocation of the engine, the game and the
// standard library passes here. Counting is off until a window opens; windows do not nest.
//
// With tracing on, each counted allocation also records its call stack, so a report can say
// where the allocations of quiet frames come from. Builds with AddressSanitizer keep the
// sanitizer's own operator new; counting is then unavailable.
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

class AllocationCounter {
  public:
    static bool available();

    // Starts counting from zero.
    static void begin();
    // Stops counting; returns the allocations since begin().
    static uint64_t end();
    // Allocations counted since begin(), without stopping.
    static uint64_t current();

    // Call stacks of the allocations counted while tracing is on.
    static void setTracing(bool on);
    struct Site {
        uint64_t count = 0;
        std::vector<void*> frames; // innermost first
    };
    static std::vector<Site> sites();
    static void clearSites();
    // "function (file:line)" for the stack frames of a site, innermost first, skipping the
    // allocator's own frames.
    static std::vector<std::string> describe(const Site& site, size_t depth);
};

} // namespace bench
