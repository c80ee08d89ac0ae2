#pragma once
// One repetition over the heavy scene (HeavyScene.h) in a fresh game session: warm-up frames,
// then measured frames with their update times and allocations, and a few of those frames
// drawn with the engine's renderer and the raw SDL loop, alternately.
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct HeavyFigures {
    std::vector<double> updateMicros; // every measured frame
    uint64_t allocations = 0;
    uint64_t quietAllocations = 0;
    int frames = 0;
    int quietFrames = 0;
    std::vector<double> renderEngineMicros; // per drawn frame (median of its drawings)
    std::vector<double> renderRawMicros;
    double enemiesMean = 0, enemyBulletsMean = 0;
    bool crashed = false;
    bool ok = false;
};

struct HeavyOptions {
    long seed = 1;
    int warmupFrames = 180;
    int measuredFrames = 240;
    int drawnFrames = 8;   // frames captured for drawing, spread over the measured ones
    int drawings = 5;      // drawings of each captured frame with each renderer
    bool traceQuiet = false; // record where quiet frames allocate (slow; time is meaningless)
};

HeavyFigures measureHeavyScene(const HeavyOptions& options);

// "count  function (file:line) < caller ..." for the allocation sites recorded by the last
// measureHeavyScene with traceQuiet, most frequent first.
std::vector<std::string> quietAllocationSites(size_t count);

} // namespace bench
