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

namespace bench {

namespace {

constexpr vf::Size kWindow{768, 1136};

// Sites of the quiet frames of the last traced measurement, by call stack.
std::map<std::vector<void*>, uint64_t>& tracedSites() {
    static std::map<std::vector<void*>, uint64_t> sites;
    return sites;
}

void keepQuietSites() {
    for (const AllocationCounter::Site& site : AllocationCounter::sites())
        tracedSites()[site.frames] += site.count;
}

// Draws every captured list `drawings` times with each way of drawing, rotating which goes
// first so that none always finds the caches warm.
RenderFigures drawAll(FrameRenderers& renderers, vf::Size window, const std::vector<vf::DrawList>& captured,
                      int drawings, bool rawToo) {
    using Raw = FrameRenderers::Raw;
    RenderFigures figures;
    figures.window = window;
    figures.renderer = renderers.rendererName();
    const bool canvas = rawToo && renderers.scaled();
    const int ways = rawToo ? (canvas ? 5 : 3) : 1;
    const auto drawOne = [&](const vf::DrawList& list, int way) {
        switch (way) {
        case 0: return renderers.drawEngine(list);
        case 1: return renderers.drawRaw(list, Raw::Copies, false);
        case 2: return renderers.drawRaw(list, Raw::Geometry, false);
        case 3: return renderers.drawRaw(list, Raw::Copies, true);
        default: return renderers.drawRaw(list, Raw::Geometry, true);
        }
    };
    // Every texture gets its SDL copy before anything is timed.
    for (const vf::DrawList& list : captured)
        for (int way = 0; way < ways; ++way)
            drawOne(list, way);
    std::vector<std::vector<double>*> out = {&figures.engine, &figures.rawCopies, &figures.rawGeometry,
                                             &figures.rawCopiesCanvas, &figures.rawGeometryCanvas};
    for (const vf::DrawList& list : captured) {
        std::vector<std::vector<double>> times(static_cast<size_t>(ways));
        for (int k = 0; k < drawings; ++k)
            for (int i = 0; i < ways; ++i) {
                const int way = (i + k) % ways;
                times[size_t(way)].push_back(drawOne(list, way));
            }
        double best = 0;
        for (int way = 0; way < ways; ++way) {
            const double m = median(times[size_t(way)]);
            out[size_t(way)]->push_back(m);
            if (way > 0 && (best == 0 || m < best)) best = m;
        }
        if (rawToo) figures.rawBest.push_back(best);
    }
    return figures;
}

} // namespace

HeavyFigures measureHeavyScene(const HeavyOptions& options) {
    HeavyFigures figures;
    GameSession session(options.seed, kWindow, true);
    if (!session.launched()) return figures;
    FightLayer* layer = session.enterRound(0);
    if (!layer) return figures;
    HeavyScene heavy(*layer, session.backend(), options.load);
    heavy.start();
    for (int i = 0; i < options.warmupFrames; ++i)
        heavy.step();
    if (heavy.crashed()) {
        figures.crashed = true;
        figures.crashFrame = 0;
        figures.ok = true;
        return figures;
    }

    std::vector<vf::DrawList> captured;
    const int captureEvery = std::max(1, options.measuredFrames / std::max(1, options.drawnFrames));
    if (options.traceQuiet) {
        tracedSites().clear();
        AllocationCounter::setTracing(true);
    }
    double enemies = 0, bullets = 0;
    for (int i = 0; i < options.measuredFrames; ++i) {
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
        enemies += double(heavy.enemyCount());
        bullets += double(heavy.enemyBulletCount());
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
    figures.enemiesMean = enemies / std::max(1, figures.frames);
    figures.enemyBulletsMean = bullets / std::max(1, figures.frames);

    if (!captured.empty()) {
        for (const vf::Size window : options.windows) {
            FrameRenderers software(window, FrameRenderers::Output::Software);
            if (software.ready())
                figures.software.push_back(drawAll(software, window, captured, options.drawings, true));
        }
        if (options.accelerated)
            for (const vf::Size window : options.windows) {
                FrameRenderers accelerated(window, FrameRenderers::Output::Accelerated);
                if (accelerated.ready())
                    figures.accelerated.push_back(drawAll(accelerated, window, captured, options.drawings, false));
            }
    }
    figures.ok = true;
    return figures;
}

std::vector<std::string> quietAllocationSites(size_t count) {
    std::vector<std::pair<uint64_t, std::vector<void*>>> sorted;
    for (const auto& [frames, n] : tracedSites())
        sorted.emplace_back(n, frames);
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> out;
    for (size_t i = 0; i < sorted.size() && i < count; ++i) {
        AllocationCounter::Site site;
        site.count = sorted[i].first;
        site.frames = sorted[i].second;
        std::string line = std::to_string(site.count) + " ";
        const std::vector<std::string> callers = AllocationCounter::describe(site, 4);
        for (size_t k = 0; k < callers.size(); ++k)
            line += (k ? " < " : "") + callers[k];
        out.push_back(line);
    }
    return out;
}

} // namespace bench
