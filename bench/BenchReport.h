#pragma once
// `vantaflux_bench --report json`: every figure of the benchmark, measured side by side in one
// run (interleaved repetitions, medians), printed as one JSON object on standard output.
#include <string>

namespace bench {

struct ReportOptions {
    std::string program;  // this executable, for the start-up probe
    int repetitions = 5;
    double simSeconds = 600; // length of each simulation-speed run
    double soakSeconds = 3600; // simulated length of the soak run
    bool updateOnly = false; // only the heavy scene's update figures (for instruction counts)
};

int runReport(const ReportOptions& options);

} // namespace bench
