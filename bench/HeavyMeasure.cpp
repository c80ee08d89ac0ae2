/*
 * Plays a crowded fight in a new session, gathers per-frame times and allocation counts, then
 * times the drawing of a few captured frames. Simulation and drawing are separate phases: draw
 * lists are captured while the fight runs and replayed only after the last measured frame, so
 * rendering never falls between two measured steps. Medians are taken per captured frame, way of
 * drawing and window size. Allocation sites from traced runs go into a process-wide map, which is
 * read afterwards through a separate call.
 */
#include "bench/HeavyMeasure.h"

#include "bench/AllocationCounter.h"
#include "bench/FrameRenderers.h"
#include "bench/GameSession.h"
#include "bench/HeavyScene.h"
#include "bench/Stats.h"
#include "engine/core/DrawList.h"
#include "engine/core/Node.h"
#include "engine/core/Stage.h"

#include <algorithm>
#include <map>
#include <memory>

namespace bench {

namespace {

constexpr vf::Size kWindow{768, 1136};

// Sites of the quiet frames of the last traced measurement, by call stack.
std::map<std::vector<void*>, uint64_t>& tracedSites() {
    // Outlives the measurement so the sites can be read after it returns; only the next traced run
    // empties it.
    static std::map<std::vector<void*>, uint64_t> sites;
    return sites;
}

void keepQuietSites() {
    for (const AllocationCounter::Site& site : AllocationCounter::sites())
        tracedSites()[site.frames] += site.count;
}

// Draws every captured list `drawings` times with each way of drawing at each size. A way draws a
// list at every size in turn, one drawing each, before its next drawing: times taken milliseconds
// apart, so that a slow spell of a shared machine falls on all sizes alike, and each drawing
// follows another size's (other copies of the textures), so that none finds the caches warmer
// than the others. Every way first draws the list once at each size to make what it keeps.
// The ways and sizes take turns at going first.
std::vector<RenderFigures> drawAll(std::vector<std::unique_ptr<FrameRenderers>>& renderers,
                                   const std::vector<vf::DrawList>& captured, int drawings, bool rawToo) {
    using Raw = FrameRenderers::Raw;
    const size_t sizes = renderers.size();
    std::vector<RenderFigures> figures(sizes);
    int ways = 1;
    for (size_t r = 0; r < sizes; ++r) {
        figures[r].window = renderers[r]->window();
        figures[r].renderer = renderers[r]->rendererName();
        // Without raw loops only way 0, the engine, runs. One scaled size is enough to raise the
        // count to 5 for all, and draws() then skips ways 3 and 4 at the unscaled sizes.
        if (rawToo) ways = std::max(ways, renderers[r]->scaled() ? 5 : 3);
    }
    const auto drawOne = [](FrameRenderers& renderer, const vf::DrawList& list, int way) {
        switch (way) {
        case 0: return renderer.drawEngine(list);
        case 1: return renderer.drawRaw(list, Raw::Copies, false);
        case 2: return renderer.drawRaw(list, Raw::Geometry, false);
        case 3: return renderer.drawRaw(list, Raw::Copies, true);
        default: return renderer.drawRaw(list, Raw::Geometry, true);
        }
    };
    // The canvas ways mean something only at a scaled size.
    const auto draws = [&](size_t r, int way) { return way < 3 || renderers[r]->scaled(); };
    // Every texture gets its SDL copies before anything is timed.
    for (size_t r = 0; r < sizes; ++r)
        for (const vf::DrawList& list : captured)
            for (int way = 0; way < ways; ++way)
                if (draws(r, way)) drawOne(*renderers[r], list, way);
    for (size_t n = 0; n < captured.size(); ++n) {
        // Indexed by size, then way; each inner list holds one time per drawing of this captured
        // frame.
        std::vector<std::vector<std::vector<double>>> times(sizes, std::vector<std::vector<double>>(size_t(ways)));
        for (int k = 0; k < ways; ++k) {
            // Rotates the starting way with the frame: with 5 ways, frame 2 runs 2, 3, 4, 0, 1.
            const int way = int((size_t(k) + n) % size_t(ways));
            for (size_t r = 0; r < sizes; ++r)
                if (draws(r, way)) drawOne(*renderers[r], captured[n], way);
            for (int d = 0; d < drawings; ++d)
                for (size_t i = 0; i < sizes; ++i) {
                    // The starting size moves on with each drawing and frame: with 3 sizes and n =
                    // 0, drawing 0 goes 0, 1, 2 and drawing 1 goes 1, 2, 0.
                    const size_t r = (i + size_t(d) + n) % sizes;
                    if (!draws(r, way)) continue;
                    const double t = drawOne(*renderers[r], captured[n], way);
                    times[r][size_t(way)].push_back(t);
                    if (way == 0) figures[r].engineDrawings.push_back(t);
                }
        }
        for (size_t r = 0; r < sizes; ++r) {
            RenderFigures& f = figures[r];
            // The order must match the way numbers in drawOne, since way indexes this array.
            std::vector<double>* out[] = {&f.engine, &f.rawCopies, &f.rawGeometry, &f.rawCopiesCanvas,
                                          &f.rawGeometryCanvas};
            // Zero means no raw time yet. Way 0 is left out below, so the engine never counts as
            // its own raw rival.
            double best = 0;
            for (int way = 0; way < ways; ++way) {
                if (times[r][size_t(way)].empty()) continue;
                const double m = median(times[r][size_t(way)]);
                out[way]->push_back(m);
                if (way > 0 && (best == 0 || m < best)) best = m;
            }
            if (rawToo) f.rawBest.push_back(best);
        }
    }
    return figures;
}

} // namespace

HeavyFigures measureHeavyScene(const HeavyOptions& options) {
    HeavyFigures figures;
    GameSession session(options.seed, kWindow, true);
    // An early return here or after enterRound leaves ok false, which tells a run that never
    // started from one that crashed.
    if (!session.launched()) return figures;
    FightLayer* layer = session.enterRound(0);
    if (!layer) return figures;
    // Keeps references to the layer and the session's backend; being declared after session, it is
    // destroyed before it.
    HeavyScene heavy(*layer, session.backend(), options.load);
    heavy.start();
    for (int i = 0; i < options.warmupFrames; ++i)
        heavy.step();
    // A crash in warm-up still counts as a valid result. Its crashFrame is 0, as for a crash in
    // the first measured frame, but frames stays 0.
    if (heavy.crashed()) {
        figures.crashed = true;
        figures.crashFrame = 0;
        figures.ok = true;
        return figures;
    }

    std::vector<vf::DrawList> captured;
    // With 240 measured and 8 drawn frames this is 30, so frames 29, 59 and so on up to 239 are
    // captured. The inner max avoids dividing by zero, the outer one a zero modulus when more
    // frames are drawn than measured.
    const int captureEvery = std::max(1, options.measuredFrames / std::max(1, options.drawnFrames));
    if (options.traceQuiet) {
        tracedSites().clear();
        AllocationCounter::setTracing(true);
    }
    double enemies = 0, bullets = 0, nodes = 0;
    for (int i = 0; i < options.measuredFrames; ++i) {
        // Emptied before each step, so the sites kept after a quiet frame don't include those of
        // the noisy frames before it.
        if (options.traceQuiet) AllocationCounter::clearSites();
        const FrameSample sample = heavy.step();
        if (options.traceQuiet && sample.quiet) keepQuietSites();
        // The crash's own frame is a frame a player waits for; the ones after it fly nothing.
        figures.updateMicros.push_back(sample.updateMicros);
        figures.allocations += sample.allocations;
        ++figures.frames;
        if (sample.quiet) {
            figures.quietAllocations += sample.allocations;
            ++figures.quietFrames;
        }
        figures.drawListMicros.push_back(sample.drawListMicros);
        nodes += double(sample.nodes);
        enemies += double(heavy.enemyCount());
        bullets += double(heavy.enemyBulletCount());
        // Leaves after the frame's figures are added but before the capture, so the crash frame is
        // counted and never drawn.
        if (sample.crashed) {
            figures.crashed = true;
            figures.crashFrame = i;
            break;
        }
        if (options.drawnFrames > 0 && i % captureEvery == captureEvery - 1 &&
            int(captured.size()) < options.drawnFrames) {
            captured.emplace_back();
            vf::Stage::instance().render(captured.back());
        }
    }
    if (options.traceQuiet) AllocationCounter::setTracing(false);
    // A run of no frames divides by 1 and gives means of 0.
    figures.enemiesMean = enemies / std::max(1, figures.frames);
    figures.nodesMean = nodes / std::max(1, figures.frames);
    figures.enemyBulletsMean = bullets / std::max(1, figures.frames);

    if (!captured.empty()) {
        const auto drawAt = [&](FrameRenderers::Output output, bool rawToo) {
            std::vector<std::unique_ptr<FrameRenderers>> renderers;
            std::vector<vf::Size> windows = options.windows;
            if (output == FrameRenderers::Output::WindowSoftware)
                windows.insert(windows.end(), options.largeWindows.begin(), options.largeWindows.end());
            for (const vf::Size window : windows) {
                auto r = std::make_unique<FrameRenderers>(window, output);
                // Sizes whose renderer can't be made are dropped, so results may be fewer than the
                // windows asked for; match them by their window field, not by index.
                if (r->ready()) renderers.push_back(std::move(r));
            }
            std::vector<RenderFigures> figures = drawAll(renderers, captured, options.drawings, rawToo);
            // The floor is taken only for window outputs, after all list drawings, with four times
            // as many samples: 20 for 5 drawings.
            if (output != FrameRenderers::Output::Software)
                for (size_t r = 0; r < renderers.size(); ++r)
                    for (int k = 0; k < 4 * options.drawings; ++k)
                        figures[r].bare.push_back(renderers[r]->drawBare());
            return figures;
        };
        figures.software = drawAt(FrameRenderers::Output::Software, true);
        if (options.accelerated) {
            figures.accelerated = drawAt(FrameRenderers::Output::Accelerated, false);
            figures.windowSoftware = drawAt(FrameRenderers::Output::WindowSoftware, false);
        }
    }
    figures.ok = true;
    return figures;
}

std::vector<std::string> quietAllocationSites(size_t count) {
    std::vector<std::pair<uint64_t, std::vector<void*>>> sorted;
    for (const auto& [frames, n] : tracedSites())
        sorted.emplace_back(n, frames);
    // Sites with equal counts come out in no fixed order, as std::sort isn't stable.
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> out;
    for (size_t i = 0; i < sorted.size() && i < count; ++i) {
        AllocationCounter::Site site;
        site.count = sorted[i].first;
        site.frames = sorted[i].second;
        std::string line = std::to_string(site.count) + " ";
        // Callers are joined in the order describe gives them, so a count of 12 with callers a and
        // b reads "12 a < b".
        const std::vector<std::string> callers = AllocationCounter::describe(site, 4);
        for (size_t k = 0; k < callers.size(); ++k)
            line += (k ? " < " : "") + callers[k];
        out.push_back(line);
    }
    return out;
}

} // namespace bench
