#pragma once
// One repetition over the heavy scene (HeavyScene.h) in a fresh game session: warm-up frames,
// then measured frames with their update times and allocations, and a few of those frames
// drawn at several window sizes with the engine's renderer and the raw SDL loops, alternately.
#include "engine/core/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// What one window size's drawings took, per drawn frame (the median of its drawings).
struct RenderFigures {
    vf::Size window;
    std::string renderer;         // SDL's name for the renderer
    std::vector<double> engine;   // the engine's SdlRenderer
    // Every timed drawing of the engine's, in order: the n-th of each size was drawn in the same
    // round as the n-th of every other size.
    std::vector<double> engineDrawings;
    std::vector<double> rawBest;  // the fastest raw loop for that frame
    std::vector<double> rawCopies, rawGeometry; // straight at the output's size
    std::vector<double> rawCopiesCanvas, rawGeometryCanvas; // at design scale, stretched once
    std::vector<double> bare; // frames that only clear and present, in the same window
};

struct HeavyFigures {
    std::vector<double> updateMicros; // every measured frame before a crash (spawning included)
    std::vector<double> drawListMicros; // walking the tree into the draw list, each measured frame
    double nodesMean = 0;             // nodes in the running scene's tree, over the measured frames
    uint64_t allocations = 0;
    uint64_t quietAllocations = 0;
    int frames = 0;
    int quietFrames = 0;
    std::vector<RenderFigures> software;    // one per size of HeavyOptions::windows
    std::vector<RenderFigures> accelerated; // the same where a window's renderer could be made
    std::vector<RenderFigures> windowSoftware; // in a window with the software renderer, present included
    double enemiesMean = 0, enemyBulletsMean = 0;
    bool crashed = false;
    int crashFrame = -1; // the measured frame in which the fighter crashed
    bool ok = false;
};

struct HeavyOptions {
    long seed = 1;
    int load = 1;          // times the heavy scene's enemies and enemy bullets
    int warmupFrames = 180;
    int measuredFrames = 240;
    int drawnFrames = 8;   // frames captured for drawing, spread over the measured ones
    int drawings = 5;      // drawings of each captured frame with each renderer
    std::vector<vf::Size> windows{{623, 922}, {768, 1136}, {1080, 1597}};
    // Drawn only in a window with the software renderer, the path the game takes at such sizes
    // without a graphics card: the largest screen the frame goals name (a 4K screen upright).
    std::vector<vf::Size> largeWindows{{2160, 3840}};
    bool accelerated = false; // also draw in windows (needs a display)
    bool traceQuiet = false;  // record where quiet frames allocate (slow; time is meaningless)
};

HeavyFigures measureHeavyScene(const HeavyOptions& options);

// "count  function (file:line) < caller ..." for the allocation sites recorded by the last
// measureHeavyScene with traceQuiet, most frequent first.
std::vector<std::string> quietAllocationSites(size_t count);

} // namespace bench
