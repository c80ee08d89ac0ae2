#include "bench/BenchReport.h"

#include "bench/AllocationCounter.h"
#include "bench/HeavyMeasure.h"
#include "bench/SimMeasure.h"
#include "bench/SoakMeasure.h"
#include "bench/StartupMeasure.h"
#include "bench/Stats.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/utsname.h>
#include <thread>
#include <vector>

namespace bench {

namespace {

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string number(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string cpuName() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("model name", 0) == 0) {
            const size_t colon = line.find(':');
            if (colon != std::string::npos) return line.substr(colon + 2);
        }
    return "unknown";
}

std::string machine() {
    utsname u{};
    uname(&u);
    return cpuName() + ", " + std::to_string(std::thread::hardware_concurrency()) + " threads, " +
           u.sysname + " " + u.release;
}

std::string compiler() {
#if defined(__clang__)
    return std::string("clang ") + __clang_version__;
#elif defined(__GNUC__)
    return "g++ " + std::to_string(__GNUC__) + "." + std::to_string(__GNUC_MINOR__);
#else
    return "unknown";
#endif
}

// The directory of this program, where the bare SDL program is built too.
std::string siblingProgram(const std::string& self, const std::string& name) {
    const size_t slash = self.find_last_of('/');
    return (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) + "/" + name;
}

double jsonNumber(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\":");
    return at == std::string::npos ? 0 : std::atof(json.c_str() + at + key.size() + 3);
}

// The game program's own headless autopilot run: simulated over wall-clock seconds, launch
// included. 0 when the program is missing or fails.
double autopilotSpeed(const std::string& program, long seed, double seconds) {
    char folder[] = "/tmp/vfbench-pilot-XXXXXX";
    if (!mkdtemp(folder)) return 0;
    const std::string command = "'" + program + "' --headless --autoplay --seconds " +
                                std::to_string(int(seconds)) + " --seed " + std::to_string(seed) +
                                " --data-dir " + folder + " --report json 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        if (pclose(pipe) != 0) out.clear();
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    const double wall = jsonNumber(out, "wall_seconds");
    return wall > 0 ? jsonNumber(out, "sim_seconds") / wall : 0;
}

struct Line {
    std::string key, value;
};

} // namespace

constexpr int kStartupPairsPerRepetition = 8;

int runReport(const ReportOptions& o) {
    std::vector<double> updateMedian, updateWorst, renderEngine, renderRaw, renderWorst;
    std::vector<double> allocationsPerFrame, allocationsPerQuietFrame, simSpeed, rssGrowth;
    std::vector<double> startup, startupBare, enemies, bullets, pilotSpeed;
    int quietFrames = 0, frames = 0, rounds = 0, crashedRepetitions = 0;
    const std::string bare = siblingProgram(o.program, "vantaflux_bare_sdl");
    const std::string game = siblingProgram(o.program, "vantaflux");

    for (int rep = 0; rep < o.repetitions; ++rep) {
        std::fprintf(stderr, "vantaflux_bench: repetition %d of %d\n", rep + 1, o.repetitions);
        HeavyOptions heavyOptions;
        heavyOptions.seed = 1000 + rep;
        const HeavyFigures heavy = measureHeavyScene(heavyOptions);
        if (!heavy.ok) {
            std::fprintf(stderr, "vantaflux_bench: the heavy scene did not start\n");
            return 1;
        }
        updateMedian.push_back(median(heavy.updateMicros));
        updateWorst.push_back(worst(heavy.updateMicros));
        if (!heavy.renderEngineMicros.empty()) {
            renderEngine.push_back(median(heavy.renderEngineMicros));
            renderRaw.push_back(median(heavy.renderRawMicros));
            renderWorst.push_back(worst(heavy.renderEngineMicros));
        }
        allocationsPerFrame.push_back(double(heavy.allocations) / std::max(1, heavy.frames));
        if (heavy.quietFrames > 0)
            allocationsPerQuietFrame.push_back(double(heavy.quietAllocations) / heavy.quietFrames);
        quietFrames += heavy.quietFrames;
        frames += heavy.frames;
        enemies.push_back(heavy.enemiesMean);
        bullets.push_back(heavy.enemyBulletsMean);
        crashedRepetitions += heavy.crashed ? 1 : 0;

        // Start-up pairs alternate their order; a start takes a few milliseconds and the machine's
        // noise is as large, so each repetition times several. The game starts as a player's would
        // the first time: a new data folder, sound on (the dummy device).
        for (int k = 0; k < 2 * kStartupPairsPerRepetition; ++k) {
            const bool isGame = (k % 2 == 0) == ((rep + k / 2) % 2 == 0);
            std::optional<double> ms;
            if (isGame) {
                char folder[] = "/tmp/vfstartup-XXXXXX";
                if (!mkdtemp(folder)) continue;
                ms = measureStartup(game, {"--window", "384x568", "--data-dir", folder}, true);
                std::error_code ignored;
                std::filesystem::remove_all(folder, ignored);
            } else {
                ms = measureStartup(bare, {}, false);
            }
            if (ms) (isGame ? startup : startupBare).push_back(*ms);
        }

        if (const double speed = autopilotSpeed(game, 3000 + rep, o.simSeconds)) pilotSpeed.push_back(speed);
        const SimFigures sim = measureSimSpeed(2000 + rep, o.simSeconds);
        if (sim.ok && sim.wallSeconds > 0) {
            simSpeed.push_back(sim.simSeconds / sim.wallSeconds);
            const double halfHours = sim.simSeconds / 2 / 3600;
            rssGrowth.push_back(double(sim.residentEndKiB - sim.residentMiddleKiB) / 1024 / halfHours);
            rounds += sim.rounds;
        }
    }

    // One soak: long enough to mean something, short enough for a bench run.
    const std::optional<SoakFigures> soak = measureSoak(game, 4000, o.soakSeconds);

    // Where quiet frames allocate, from a traced run of its own (its times are not used).
    std::vector<std::string> sites;
    if (AllocationCounter::available() && !allocationsPerQuietFrame.empty() &&
        median(allocationsPerQuietFrame) > 0) {
        HeavyOptions traced;
        traced.seed = 999;
        traced.measuredFrames = 120;
        traced.drawnFrames = 0;
        traced.traceQuiet = true;
        measureHeavyScene(traced);
        sites = quietAllocationSites(8);
    }

    const bool counted = AllocationCounter::available();
    std::vector<Line> lines = {
        {"update_us_median", number(median(updateMedian), 1)},
        {"update_us_worst", number(median(updateWorst), 1)},
        {"render_engine_us", number(median(renderEngine), 1)},
        {"render_raw_us", number(median(renderRaw), 1)},
        {"render_ratio", number(median(renderRaw) > 0 ? median(renderEngine) / median(renderRaw) : 0, 3)},
        {"render_worst_us", number(median(renderWorst), 1)},
        {"allocations_per_frame", counted ? number(median(allocationsPerFrame), 2) : "null"},
        {"allocations_per_quiet_frame", counted ? number(median(allocationsPerQuietFrame), 2) : "null"},
        // The autopilot's own run when the program is there; else rounds with an idle fighter.
        {"sim_speed_x", number(pilotSpeed.empty() ? median(simSpeed) : median(pilotSpeed), 1)},
        {"sim_speed_source", pilotSpeed.empty() ? "\"idle rounds in the bench\"" : "\"vantaflux --headless --autoplay\""},
        {"sim_speed_idle_rounds_x", number(median(simSpeed), 1)},
        // The autopilot's soak when the program is there; else the idle rounds'.
        {"rss_growth_mib_per_hour", number(soak ? soak->growthMiBPerHour : median(rssGrowth), 3)},
        {"rss_growth_source", soak ? "\"vantaflux --headless --autoplay, " + std::to_string(int(o.soakSeconds)) + " s\""
                                   : std::string("\"idle rounds in the bench\"")},
        {"rss_growth_idle_rounds_mib_per_hour", number(median(rssGrowth), 2)},
        {"rss_soak_minute5_mib", soak ? number(soak->minute5MiB, 2) : "null"},
        {"rss_soak_end_mib", soak ? number(soak->endMiB, 2) : "null"},
        {"startup_ms", number(median(startup), 1)},
        {"startup_bare_ms", number(median(startupBare), 1)},
        {"startup_ratio", number(median(startupBare) > 0 ? median(startup) / median(startupBare) : 0, 2)},
        {"repetitions", std::to_string(o.repetitions)},
        {"heavy_frames", std::to_string(frames)},
        {"heavy_quiet_frames", std::to_string(quietFrames)},
        {"heavy_enemies_mean", number(median(enemies), 1)},
        {"heavy_enemy_bullets_mean", number(median(bullets), 1)},
        {"heavy_repetitions_with_crash", std::to_string(crashedRepetitions)},
        {"sim_seconds_per_run", number(o.simSeconds, 0)},
        {"sim_rounds", std::to_string(rounds)},
        {"machine", jsonString(machine())},
        {"compiler", jsonString(compiler())},
    };
    std::ostringstream sitesJson;
    sitesJson << "[";
    for (size_t i = 0; i < sites.size(); ++i)
        sitesJson << (i ? ", " : "") << jsonString(sites[i]);
    sitesJson << "]";
    lines.push_back({"quiet_allocation_sites", sitesJson.str()});

    std::printf("{\n");
    for (size_t i = 0; i < lines.size(); ++i)
        std::printf("  \"%s\": %s%s\n", lines[i].key.c_str(), lines[i].value.c_str(),
                    i + 1 < lines.size() ? "," : "");
    std::printf("}\n");
    return 0;
}

} // namespace bench
