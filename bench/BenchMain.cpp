// The benchmark program. With no arguments (or Google Benchmark's own) it runs the engine's
// micro-benchmarks; "--report json" measures the game and prints every figure as one JSON
// object.
#include "bench/BenchReport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    // Only the first argument selects the mode; a later --report is left to Google Benchmark's
    // parser.
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--report") {
        bench::ReportOptions options;
        char self[4096];
        const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
        // The path is needed to find the programs built beside this one. readlink() gives a length
        // and no terminator, so the string is built from that length.
        options.program = length > 0 ? std::string(self, size_t(length)) : std::string(argv[0]);
        // Starts at --report itself, so the loop also checks that "json" follows it; otherwise the
        // usage text is printed and the exit status is 2.
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            const bool hasValue = i + 1 < argc;
            if (a == "--report" && hasValue && std::string(argv[i + 1]) == "json") {
                ++i;
            } else if (a == "--repetitions" && hasValue) {
                // atoi() gives 0 for text that is no number, which the lower bound turns into 1.
                options.repetitions = std::max(1, std::atoi(argv[++i]));
            } else if (a == "--sim-seconds" && hasValue) {
                options.simSeconds = std::max(10.0, std::atof(argv[++i]));
            } else if (a == "--update-only") {
                options.updateOnly = true;
            } else if (a == "--soak-seconds" && hasValue) {
                // Short requests are raised: "--soak-seconds 60" runs 360.
                options.soakSeconds = std::max(360.0, std::atof(argv[++i]));
            } else {
                std::fprintf(stderr,
                             "vantaflux_bench: usage: vantaflux_bench --report json "
                             "[--repetitions N] [--sim-seconds S] [--soak-seconds S] [--update-only]\n");
                return 2;
            }
        }
        return bench::runReport(options);
    }
    // Initialize() removes the flags it knows from argv, so what remains can be reported as
    // unrecognized.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
