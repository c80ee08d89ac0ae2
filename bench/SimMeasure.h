#pragma once
// Simulation speed: a fresh game session plays rounds back to back for a stretch of simulated
// time, without drawing; only the frames' own time is counted. The resident memory at the middle
// and at the end of the stretch gives the growth rate.
namespace bench {

struct SimFigures {
    double simSeconds = 0;
    double wallSeconds = 0;
    int rounds = 0;
    long residentMiddleKiB = 0;
    long residentEndKiB = 0;
    bool ok = false;
};

SimFigures measureSimSpeed(long seed, double simSeconds);

} // namespace bench
