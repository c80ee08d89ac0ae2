#pragma once
// The soak in small: the game's headless autopilot as a child process, its resident memory
// sampled while it runs, the growth from simulated minute 5 to the end scaled to an hour.
// tools/soak does the same for long runs.
#include <optional>
#include <string>

namespace bench {

struct SoakFigures {
    double minute5MiB = 0, endMiB = 0;
    double growthMiBPerHour = 0;
};

// `seconds` of simulated play (at least six minutes); nothing when the program cannot run.
std::optional<SoakFigures> measureSoak(const std::string& program, long seed, double seconds);

} // namespace bench
