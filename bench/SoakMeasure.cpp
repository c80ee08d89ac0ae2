/*
 * Runs a program headless in a child process, samples its resident memory until it exits, and
 * reduces the samples to three figures. The parent stamps each reading with wall time, which is
 * later scaled to simulated time to find minute 5. A failed fork, a nonzero exit or fewer than ten
 * samples gives nullopt.
 */
#include "bench/SoakMeasure.h"

#include "engine/services/TempFolder.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace bench {

namespace {

long residentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    // Without that line, as for a zombie, the caller drops the -1.
    return -1;
}

struct Sample {
    double wall;
    long kib;
};

} // namespace

std::optional<SoakFigures> measureSoak(const std::string& program, long seed, double seconds) {
    if (seconds < 360) return std::nullopt;
    const std::string folder = vf::makeTemporaryFolder("vfbench-soak");
    if (folder.empty()) return std::nullopt;
    const std::string secondsText = std::to_string(int(seconds)), seedText = std::to_string(seed);
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execl(program.c_str(), program.c_str(), "--headless", "--autoplay", "--seconds",
              secondsText.c_str(), "--seed", seedText.c_str(), "--data-dir", folder.c_str(), nullptr);
        // _exit skips the exit handlers and stdio buffers copied from the parent; 127 fails the
        // status check below.
        _exit(127);
    }
    std::vector<Sample> samples;
    int status = 0;
    const auto start = std::chrono::steady_clock::now();
    if (child > 0) {
        while (waitpid(child, &status, WNOHANG) == 0) {
            const long kib = residentKiB(child);
            const double wall =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (kib > 0) samples.push_back({wall, kib});
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (child <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || samples.size() < 10)
        return std::nullopt;
    // A headless run goes at an even pace, so simulated minute 5 is that share of the wall time.
    const double mark = samples.back().wall * 300 / seconds;
    // With 600 simulated seconds in 20 s of wall time, mark is 10 s; the first sample at or past
    // it counts.
    size_t at = 0;
    while (at + 1 < samples.size() && samples[at].wall < mark) ++at;
    SoakFigures f;
    f.minute5MiB = double(samples[at].kib) / 1024;
    f.endMiB = double(samples.back().kib) / 1024;
    // Over 600 s the span is a twelfth of an hour, so a 2 MiB rise reads 24 MiB per hour.
    f.growthMiBPerHour = (f.endMiB - f.minute5MiB) / ((seconds - 300) / 3600);
    return f;
}

} // namespace bench
