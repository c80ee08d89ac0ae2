/*
 * Measures update, drawing, allocation, start-up, speed and memory figures and turns them into
 * JSON text. The heavy scene and the idle rounds run inside this process, while start-ups,
 * autopilot runs and the soak launch programs that lie beside this one. Repetitions add samples to
 * a set of vectors, and a start or speed run that fails adds none; after the last repetition
 * runReport reduces the vectors to medians, maxima and ratios. The results are printed in one go
 * at the end, so standard output stays empty while measuring and progress goes to standard error.
 */
#include "bench/BenchReport.h"

#include "bench/AllocationCounter.h"
#include "bench/HeavyMeasure.h"
#include "bench/SimMeasure.h"
#include "bench/SoakMeasure.h"
#include "bench/StartupMeasure.h"
#include "bench/VirtualDisplay.h"
#include "bench/Stats.h"
#include "engine/services/TempFolder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/utsname.h>
#include <thread>
#include <unistd.h>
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

// %f writes no exponent, so the text can stand unquoted in the JSON: number(12.36, 1) gives 12.4.
std::string number(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Takes the first line that begins with "model name"; rfind with position 0 tests the start of the
// line alone instead of searching through it. A system without such a line or file gives
// "unknown".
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
    // Zeroed first, so that a failed uname leaves empty names instead of stray bytes.
    utsname u{};
    uname(&u);
    return cpuName() + ", " + std::to_string(std::thread::hardware_concurrency()) + " threads, " +
           u.sysname + " " + u.release;
}

// Clang is asked about first because it defines __GNUC__ as well and would otherwise be reported
// as g++.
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
    // /opt/b/vantaflux_bench with the name vantaflux gives /opt/b/vantaflux. A path without a
    // slash gives ./vantaflux, looked up in the current directory.
    const size_t slash = self.find_last_of('/');
    return (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) + "/" + name;
}

// A plain text search, not a parser: it finds the first "key": in the report, at whatever depth,
// with no space before the colon. The offset skips the key, its two quotes and the colon, 14
// characters for sim_seconds; atof then skips blanks. A missing key reads as 0, the same as a real
// 0, and speedOf relies on that.
double jsonNumber(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\":");
    return at == std::string::npos ? 0 : std::atof(json.c_str() + at + key.size() + 3);
}

// Where the timed headless runs keep their data folders and tapes: a memory file system when
// there is one, since every save of the store waits for the disk and a shared machine's disk
// makes the speed figures a measure of its sync latency. sim_speed_disk_x keeps the disk's.
std::string memoryFolderBase() {
    // With an error code, a failed lookup answers false instead of throwing, and /tmp is used.
    std::error_code ignored;
    return std::filesystem::is_directory("/dev/shm", ignored) && access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
}

// A new folder under `base`; "" when it cannot be made.
std::string newFolder(const std::string& base, const std::string& name) {
    return vf::makeTemporaryFolder("vfbench-" + name, base);
}

// Runs the game program headless with `arguments` and a fresh data folder under `base`; its
// report, or "" when it fails.
std::string runHeadless(const std::string& program, const std::string& arguments,
                        const std::string& base = memoryFolderBase()) {
    // A new folder for each run keeps the saves of one run out of the next. It is removed below
    // whether the run succeeded or not.
    const std::string folder = newFolder(base, "pilot");
    if (folder.empty()) return "";
    // TMPDIR: a replay's own folder for the tape's saved values goes there too.
    const std::string command = "TMPDIR='" + base + "' '" + program + "' --headless " + arguments + " --data-dir " +
                                folder + " --report json 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        // The output is read to its end before pclose, since the program would stall on a full
        // pipe if nobody emptied it.
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        // pclose gives the exit status, so the report of a run that ended badly is dropped even if
        // it was printed.
        if (pclose(pipe) != 0) out.clear();
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return out;
}

// Simulated over wall-clock seconds of a run's report, launch included; 0 when it failed.
double speedOf(const std::string& report) {
    // An empty report reads as wall time 0 and so gives speed 0 without a division. 600 simulated
    // seconds in 2 s of wall time give 300.
    const double wall = jsonNumber(report, "wall_seconds");
    return wall > 0 ? jsonNumber(report, "sim_seconds") / wall : 0;
}

// The length is cut to whole seconds: 600.9 asks for 600.
std::string autopilotArguments(long seed, double seconds) {
    return "--autoplay --seconds " + std::to_string(int(seconds)) + " --seed " + std::to_string(seed);
}

// The game alone: the autopilot's run recorded on a tape (not timed), then replayed without it.
double gameSpeed(const std::string& program, long seed, double seconds) {
    // The tape needs a folder apart from the data folder, since runHeadless deletes its own before
    // it returns and the replay still has to read the tape.
    const std::string folder = newFolder(memoryFolderBase(), "tape");
    if (folder.empty()) return 0;
    const std::string tape = folder + "/run.tape";
    double speed = 0;
    // The recording's report counts just as a sign of success; the speed comes from the replay's
    // report. If the recording fails, speed stays 0 and the caller stores no sample.
    if (!runHeadless(program, autopilotArguments(seed, seconds) + " --record '" + tape + "'").empty())
        speed = speedOf(runHeadless(program, "--replay '" + tape + "'"));
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return speed;
}

// One member of the printed object. The value is already JSON text and is printed as it stands, so
// a string must bring its own quotes.
struct Line {
    std::string key, value;
};

std::string sizeName(vf::Size s) {
    return std::to_string(int(s.width)) + "x" + std::to_string(int(s.height));
}

// {"623x922": 1.0, ...} from figures kept per window size, in the order of the sizes.
std::string bySize(const std::vector<vf::Size>& sizes, const std::vector<std::vector<double>>& values,
                   int decimals) {
    std::string out = "{";
    bool any = false;
    for (size_t i = 0; i < sizes.size() && i < values.size(); ++i) {
        // A size without samples is left out, so the comma depends on whether an entry was written
        // and not on the index. If no size has samples, the result is null instead of an empty
        // object.
        if (values[i].empty()) continue;
        out += std::string(any ? ", " : "") + "\"" + sizeName(sizes[i]) + "\": " + number(median(values[i]), decimals);
        any = true;
    }
    return any ? out + "}" : "null";
}

// Everything measured at one load of the heavy scene, over all repetitions.
struct LoadFigures {
    // These hold one value per repetition, except for all, which gathers the update times of the
    // single frames so that the worst of the whole run can be found.
    std::vector<double> medians, p99s, worsts, all;
    std::vector<double> drawListMedians, drawListP99s, nodes;
};

} // namespace

// Each pair is one start of the game and one of the bare program: 16 starts a repetition, and 32
// when there is a display and the window pass runs too.
constexpr int kStartupPairsPerRepetition = 8;
// runReport reads loads[0], loads[1] and loads[2] as the 1x, 4x and 16x figures, so the order here
// is fixed. Load 1 must stay in the list, since drawing, allocations and the scene's counts are
// taken at that load alone.
constexpr int kLoads[] = {1, 4, 16};

// Returns 1, with nothing on standard output, when a heavy scene does not start, and 0 otherwise.
// Failed game runs are no error: their speed figures become null or fall back to the idle rounds.
// With updateOnly the drawing, start-up, speed and soak parts are skipped, but their keys are
// still printed.
int runReport(const ReportOptions& o) {
    const VirtualDisplay display;
    const std::vector<vf::Size> sizes = HeavyOptions{}.windows;
    std::vector<vf::Size> windowSizes = sizes; // the software window path draws the large ones too
    // The loop's reference to the member keeps the whole temporary HeavyOptions alive until the
    // loop ends.
    for (const vf::Size s : HeavyOptions{}.largeWindows)
        windowSizes.push_back(s);
    // The scale figures and render_engine_us, render_raw_us and render_worst_us depend on this
    // position, so reordering the windows there means changing it here.
    const size_t designIndex = 1; // 768x1136 in HeavyOptions::windows
    LoadFigures loads[std::size(kLoads)];
    // Samples of the design size alone. The nested vectors below keep one list per window size, at
    // the index the size has in sizes, or in windowSizes for the two window lists.
    std::vector<double> renderEngine, renderRaw, renderWorst;
    std::vector<std::vector<double>> software(sizes.size()), softwareScale(sizes.size()), raw(sizes.size()),
        ratio(sizes.size()),
        rawCopies(sizes.size()), rawGeometry(sizes.size()), accelerated(sizes.size()),
        acceleratedBare(sizes.size()), windowSoftware(windowSizes.size()), windowSoftwareBare(windowSizes.size());
    std::vector<double> allocationsPerFrame, allocationsPerQuietFrame, simSpeed, rssGrowth;
    std::vector<double> startup, startupBare, startupWindow, startupWindowBare, enemies, bullets, pilotSpeed,
        playSpeed, diskSpeed;
    std::string acceleratedName;
    int quietFrames = 0, frames = 0, rounds = 0, crashedRepetitions = 0;
    std::vector<std::string> crashes;
    const std::string bare = siblingProgram(o.program, "vantaflux_bare_sdl");
    const std::string game = siblingProgram(o.program, "vantaflux");

    for (int rep = 0; rep < o.repetitions; ++rep) {
        std::fprintf(stderr, "vantaflux_bench: repetition %d of %d\n", rep + 1, o.repetitions);
        // The loads take turns going first.
        for (size_t turn = 0; turn < std::size(kLoads); ++turn) {
            // Repetition 1 runs loads 1, 4, 16, repetition 2 runs 4, 16, 1 and repetition 3 runs
            // 16, 1, 4, so a slow drift of the machine does not keep falling on the same load.
            const size_t which = (turn + size_t(rep)) % std::size(kLoads);
            HeavyOptions heavyOptions;
            // The three loads of a repetition share a seed; the next repetition takes another.
            heavyOptions.seed = 1000 + rep;
            heavyOptions.load = kLoads[which];
            const bool first = kLoads[which] == 1;
            // The larger loads supply update and draw list times, so they draw nothing.
            if (!first) heavyOptions.drawnFrames = 0;
            heavyOptions.accelerated = first && display.available() && !o.updateOnly;
            if (o.updateOnly) heavyOptions.drawnFrames = 0;
            const HeavyFigures heavy = measureHeavyScene(heavyOptions);
            if (!heavy.ok) {
                std::fprintf(stderr, "vantaflux_bench: the heavy scene did not start\n");
                return 1;
            }
            // Indexed by load and not by turn, so that the rotation above does not mix the
            // samples.
            LoadFigures& load = loads[which];
            if (!heavy.updateMicros.empty()) {
                // The times are reduced twice, here to one median per repetition and at the end to
                // the median of those, so one disturbed repetition moves the result little.
                // Medians of 100, 180 and 102 report 102.
                load.medians.push_back(median(heavy.updateMicros));
                load.p99s.push_back(percentile(heavy.updateMicros, 0.99));
                load.worsts.push_back(worst(heavy.updateMicros));
                load.all.insert(load.all.end(), heavy.updateMicros.begin(), heavy.updateMicros.end());
                load.drawListMedians.push_back(median(heavy.drawListMicros));
                load.drawListP99s.push_back(percentile(heavy.drawListMicros, 0.99));
                load.nodes.push_back(heavy.nodesMean);
            }
            if (heavy.crashed)
                crashes.push_back("{\"load\": " + std::to_string(kLoads[which]) + ", \"repetition\": " +
                                  std::to_string(rep + 1) + ", \"frame\": " + std::to_string(heavy.crashFrame) + "}");
            if (!first) continue;

            // Filled by size index first and compared in a second loop, because the design size
            // need not come first in the list.
            std::vector<std::vector<double>> engineDrawings(sizes.size());
            for (const RenderFigures& r : heavy.software) {
                // For an unknown window find returns the end, so i equals sizes.size() and the
                // entry is skipped.
                const size_t i = size_t(std::find(sizes.begin(), sizes.end(), r.window) - sizes.begin());
                if (i >= sizes.size() || r.engine.empty()) continue;
                software[i].push_back(median(r.engine));
                engineDrawings[i] = r.engineDrawings;
                raw[i].push_back(median(r.rawBest));
                // The ratio is taken within one repetition, where both sides met similar machine
                // conditions, and not from the medians of the whole run. The tiny floor avoids a
                // division by zero.
                ratio[i].push_back(median(r.engine) / std::max(1e-9, median(r.rawBest)));
                // Takes the cheaper of drawing straight to the output and by way of the canvas.
                // Without canvas samples 1e30 loses to the direct time: min(900, 1e30) is 900.
                rawCopies[i].push_back(std::min(median(r.rawCopies), r.rawCopiesCanvas.empty() ? 1e30 : median(r.rawCopiesCanvas)));
                rawGeometry[i].push_back(std::min(median(r.rawGeometry), r.rawGeometryCanvas.empty() ? 1e30 : median(r.rawGeometryCanvas)));
                if (i == designIndex) {
                    renderEngine.push_back(median(r.engine));
                    renderRaw.push_back(median(r.rawBest));
                    renderWorst.push_back(worst(r.engine));
                }
            }
            // Each size's drawings over the design size's of the same rounds.
            for (size_t i = 0; i < sizes.size(); ++i) {
                const std::vector<double>& at = engineDrawings[i];
                const std::vector<double>& base = engineDrawings[designIndex];
                // Entries are paired by round, so both lists must have the same length. Rounds of
                // 300 and 360 over 200 and 240 give 1.5 twice, though the second round was slower.
                if (at.empty() || at.size() != base.size()) continue;
                std::vector<double> ratios;
                for (size_t k = 0; k < at.size(); ++k)
                    ratios.push_back(at[k] / std::max(1e-9, base[k]));
                softwareScale[i].push_back(median(ratios));
            }
            for (const RenderFigures& r : heavy.accelerated) {
                const size_t i = size_t(std::find(sizes.begin(), sizes.end(), r.window) - sizes.begin());
                if (i >= sizes.size() || r.engine.empty()) continue;
                accelerated[i].push_back(median(r.engine));
                if (!r.bare.empty()) acceleratedBare[i].push_back(median(r.bare));
                acceleratedName = r.renderer;
            }
            for (const RenderFigures& r : heavy.windowSoftware) {
                // Searched in windowSizes, which also holds the large windows, so an index past
                // the end of sizes is valid here.
                const size_t i = size_t(std::find(windowSizes.begin(), windowSizes.end(), r.window) - windowSizes.begin());
                if (i >= windowSizes.size() || r.engine.empty()) continue;
                windowSoftware[i].push_back(median(r.engine));
                if (!r.bare.empty()) windowSoftwareBare[i].push_back(median(r.bare));
            }
            allocationsPerFrame.push_back(double(heavy.allocations) / std::max(1, heavy.frames));
            // A repetition without quiet frames adds no sample, since a 0 would read as frames
            // that allocate nothing.
            if (heavy.quietFrames > 0)
                allocationsPerQuietFrame.push_back(double(heavy.quietAllocations) / heavy.quietFrames);
            quietFrames += heavy.quietFrames;
            frames += heavy.frames;
            enemies.push_back(heavy.enemiesMean);
            bullets.push_back(heavy.enemyBulletsMean);
            // Counts crashes at load 1 alone, because the other loads have left through the
            // continue above; the crash list holds those of all three loads.
            crashedRepetitions += heavy.crashed ? 1 : 0;
        }
        if (o.updateOnly) continue;

        // Start-up pairs alternate their order; a start takes a few milliseconds and the machine's
        // noise is as large, so each repetition times several. The game starts as a player's would
        // the first time: a new data folder, sound on (the dummy device). In a real window too
        // when there is a display, against the bare program asking for the game's renderer.
        for (int window = 0; window < (display.available() ? 2 : 1); ++window)
            for (int k = 0; k < 2 * kStartupPairsPerRepetition; ++k) {
                // The game goes first in a pair when rep + k / 2 is even. In the first repetition
                // k = 0 to 3 starts game, bare, bare, game; the next repetition begins with bare.
                const bool isGame = (k % 2 == 0) == ((rep + k / 2) % 2 == 0);
                std::optional<double> ms;
                if (isGame) {
                    // Made before the measuring call and removed after it, so neither is part of
                    // the start-up time.
                    const std::string folder = vf::makeTemporaryFolder("vfstartup");
                    if (folder.empty()) continue;
                    ms = measureStartup(game, {"--window", "384x568", "--data-dir", folder}, true, window == 1);
                    std::error_code ignored;
                    std::filesystem::remove_all(folder, ignored);
                } else {
                    ms = window == 1 ? measureStartup(bare, {"--like-game"}, false, true) : measureStartup(bare, {}, false);
                }
                // A start that gave no time leaves no sample, so the game's list and the bare
                // program's may differ in length.
                if (!ms) continue;
                if (window == 1) (isGame ? startupWindow : startupWindowBare).push_back(*ms);
                else (isGame ? startup : startupBare).push_back(*ms);
            }

        // A speed of 0 means that the run failed and is not stored. The three runs share a seed
        // and differ in who plays, autopilot or tape, and in where the data lies. Without a
        // writable /dev/shm the first and the third use the same place.
        if (const double speed = speedOf(runHeadless(game, autopilotArguments(3000 + rep, o.simSeconds))))
            pilotSpeed.push_back(speed);
        if (const double speed = gameSpeed(game, 3000 + rep, o.simSeconds)) playSpeed.push_back(speed);
        if (const double speed = speedOf(runHeadless(game, autopilotArguments(3000 + rep, o.simSeconds), "/tmp")))
            diskSpeed.push_back(speed);
        const SimFigures sim = measureSimSpeed(2000 + rep, o.simSeconds);
        if (sim.ok && sim.wallSeconds > 0) {
            simSpeed.push_back(sim.simSeconds / sim.wallSeconds);
            // The hours in the second half of the run, between the middle and the end reading;
            // growth before the middle is left out. At 600 s this is 300 s or 0.0833 h, so 100 KiB
            // more at the end gives 0.0977 / 0.0833 = 1.17 MiB per hour.
            const double halfHours = sim.simSeconds / 2 / 3600;
            rssGrowth.push_back(double(sim.residentEndKiB - sim.residentMiddleKiB) / 1024 / halfHours);
            rounds += sim.rounds;
        }
    }

    // One soak: long enough to mean something, short enough for a bench run.
    const std::optional<SoakFigures> soak = o.updateOnly ? std::nullopt : measureSoak(game, 4000, o.soakSeconds);

    // Where quiet frames allocate, from a traced run of its own (its times are not used).
    std::vector<std::string> sites;
    // Comes after the timed work, so that tracing slows none of it, and is skipped when the median
    // quiet frame allocates nothing. The sites are asked for once the traced run is over.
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

    // Growth of one median over another: 440 over 100 gives 4.4. A base median of 0 gives 0
    // instead of a division by zero.
    const auto scale = [](const std::vector<double>& at, const std::vector<double>& base) {
        return median(base) > 0 ? median(at) / median(base) : 0;
    };
    double softwareScaleMax = 0, ratioMax = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        // The design size is measured against itself and gives 1, so counting it would hide that
        // the other sizes stay below: with 0.8 and 0.9 the maximum is 0.9.
        if (i != designIndex && !softwareScale[i].empty())
            softwareScaleMax = std::max(softwareScaleMax, median(softwareScale[i]));
        if (!ratio[i].empty()) ratioMax = std::max(ratioMax, median(ratio[i]));
    }
    // The entries are JSON objects already, so joining them is enough; without crashes the text is
    // [].
    std::string crashList = "[";
    for (size_t i = 0; i < crashes.size(); ++i)
        crashList += (i ? ", " : "") + crashes[i];
    crashList += "]";

    // Lets the report tell null, when allocations cannot be counted, from a measured 0.
    const bool counted = AllocationCounter::available();
    const LoadFigures& one = loads[0];
    const LoadFigures& four = loads[1];
    const LoadFigures& sixteen = loads[2];
    // The order here is the printed order. update_us_worst is the slowest single frame of the run,
    // update_us_median_of_worsts the typical slowest frame of a repetition. For the growth per
    // node, updates going from 100 to 440 and nodes from 50 to 200 give 4.4 / 4 = 1.1. A fallback
    // and its source line must test the same list: an empty pilotSpeed switches both sim_speed_x
    // and sim_speed_source to the idle rounds.
    std::vector<Line> lines = {
        {"update_us_median", number(median(one.medians), 1)},
        {"update_us_p99", number(median(one.p99s), 1)},
        {"update_us_worst", number(worst(one.all), 1)},
        {"update_us_median_of_worsts", number(median(one.worsts), 1)},
        {"update_us_median_4x", number(median(four.medians), 1)},
        {"update_us_p99_4x", number(median(four.p99s), 1)},
        {"update_us_median_16x", number(median(sixteen.medians), 1)},
        {"update_us_p99_16x", number(median(sixteen.p99s), 1)},
        {"update_scale_4x", number(scale(four.medians, one.medians), 2)},
        {"update_scale_16x", number(scale(sixteen.medians, one.medians), 2)},
        {"heavy_nodes_mean", number(median(one.nodes), 1)},
        {"heavy_nodes_mean_4x", number(median(four.nodes), 1)},
        {"heavy_nodes_mean_16x", number(median(sixteen.nodes), 1)},
        // The growth per node: the update's growth over the tree's (linear cost: 1).
        {"update_scale_by_nodes_4x", number(scale(four.nodes, one.nodes) > 0 ? scale(four.medians, one.medians) / scale(four.nodes, one.nodes) : 0, 2)},
        {"update_scale_by_nodes_16x", number(scale(sixteen.nodes, one.nodes) > 0 ? scale(sixteen.medians, one.medians) / scale(sixteen.nodes, one.nodes) : 0, 2)},
        {"draw_list_us_median", number(median(one.drawListMedians), 1)},
        {"draw_list_us_p99", number(median(one.drawListP99s), 1)},
        {"draw_list_us_median_4x", number(median(four.drawListMedians), 1)},
        {"draw_list_us_median_16x", number(median(sixteen.drawListMedians), 1)},
        {"render_engine_us", number(median(renderEngine), 1)},
        {"render_raw_us", number(median(renderRaw), 1)},
        {"render_ratio", number(ratioMax, 3)},
        {"render_ratio_by_size", bySize(sizes, ratio, 3)},
        {"render_worst_us", number(median(renderWorst), 1)},
        {"render_software_us", bySize(sizes, software, 1)},
        {"render_software_scale_max", number(softwareScaleMax, 3)},
        {"render_raw_best_us", bySize(sizes, raw, 1)},
        {"render_raw_copies_us", bySize(sizes, rawCopies, 1)},
        {"render_raw_geometry_us", bySize(sizes, rawGeometry, 1)},
        {"render_accelerated_us", bySize(sizes, accelerated, 1)},
        {"render_accelerated_renderer", acceleratedName.empty() ? "null" : jsonString(acceleratedName)},
        {"render_accelerated_bare_us", bySize(sizes, acceleratedBare, 1)},
        {"render_window_software_us", bySize(windowSizes, windowSoftware, 1)},
        {"render_window_software_bare_us", bySize(windowSizes, windowSoftwareBare, 1)},
        {"allocations_per_frame", counted ? number(median(allocationsPerFrame), 2) : "null"},
        {"allocations_per_quiet_frame", counted ? number(median(allocationsPerQuietFrame), 2) : "null"},
        // The autopilot's own run when the program is there; else rounds with an idle fighter.
        {"sim_speed_x", number(pilotSpeed.empty() ? median(simSpeed) : median(pilotSpeed), 1)},
        {"sim_speed_source", pilotSpeed.empty() ? "\"idle rounds in the bench\"" : "\"vantaflux --headless --autoplay\""},
        {"sim_speed_game_x", playSpeed.empty() ? "null" : number(median(playSpeed), 1)},
        {"sim_speed_idle_rounds_x", number(median(simSpeed), 1)},
        {"sim_speed_disk_x", diskSpeed.empty() ? "null" : number(median(diskSpeed), 1)},
        {"sim_data_folder", jsonString(memoryFolderBase())},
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
        {"startup_window_ms", startupWindow.empty() ? "null" : number(median(startupWindow), 1)},
        {"startup_window_bare_ms", startupWindowBare.empty() ? "null" : number(median(startupWindowBare), 1)},
        {"startup_window_ratio", startupWindow.empty() || startupWindowBare.empty()
                                     ? "null"
                                     : number(median(startupWindow) / median(startupWindowBare), 2)},
        {"display", jsonString(display.source())},
        {"repetitions", std::to_string(o.repetitions)},
        {"heavy_frames", std::to_string(frames)},
        {"heavy_quiet_frames", std::to_string(quietFrames)},
        {"heavy_enemies_mean", number(median(enemies), 1)},
        {"heavy_enemy_bullets_mean", number(median(bullets), 1)},
        {"heavy_repetitions_with_crash", std::to_string(crashedRepetitions)},
        {"heavy_crashes", crashList},
        {"sim_seconds_per_run", number(o.simSeconds, 0)},
        {"sim_rounds", std::to_string(rounds)},
        {"machine", jsonString(machine())},
        {"compiler", jsonString(compiler())},
    };
    // Site texts are escaped one by one; the list is empty when the traced run was skipped.
    std::ostringstream sitesJson;
    sitesJson << "[";
    for (size_t i = 0; i < sites.size(); ++i)
        sitesJson << (i ? ", " : "") << jsonString(sites[i]);
    sitesJson << "]";
    lines.push_back({"quiet_allocation_sites", sitesJson.str()});

    std::printf("{\n");
    // The comma follows each member but the last, as JSON allows none before the closing brace.
    for (size_t i = 0; i < lines.size(); ++i)
        std::printf("  \"%s\": %s%s\n", lines[i].key.c_str(), lines[i].value.c_str(),
                    i + 1 < lines.size() ? "," : "");
    std::printf("}\n");
    return 0;
}

} // namespace bench
