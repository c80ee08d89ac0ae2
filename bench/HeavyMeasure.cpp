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

} // namespace

HeavyFigures measureHeavyScene(const HeavyOptions& options) {
    HeavyFigures figures;
    GameSession session(options.seed, kWindow, true);
    if (!session.launched()) return figures;
    FightLayer* layer = session.enterRound(0);
    if (!layer) return figures;
    HeavyScene heavy(*layer, session.backend());
    heavy.start();
    for (int i = 0; i < options.warmupFrames; ++i)
        heavy.step();

    FrameRenderers renderers(kWindow);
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
        figures.updateMicros.push_back(sample.updateMicros);
        figures.allocations += sample.allocations;
        ++figures.frames;
        if (sample.quiet) {
            figures.quietAllocations += sample.allocations;
            ++figures.quietFrames;
        }
        enemies += double(heavy.enemyCount());
        bullets += double(heavy.enemyBulletCount());
        if (renderers.ready() && i % captureEvery == captureEvery - 1 &&
            int(captured.size()) < options.drawnFrames) {
            captured.emplace_back();
            vf::Stage::instance().render(captured.back());
        }
    }
    if (options.traceQuiet) AllocationCounter::setTracing(false);
    figures.enemiesMean = enemies / std::max(1, figures.frames);
    figures.enemyBulletsMean = bullets / std::max(1, figures.frames);
    figures.crashed = heavy.crashed();

    // Every texture gets its SDL copy before anything is timed.
    for (const vf::DrawList& list : captured) {
        renderers.drawEngine(list);
        renderers.drawRaw(list);
    }
    for (const vf::DrawList& list : captured) {
        std::vector<double> engine, raw;
        for (int k = 0; k < options.drawings; ++k) {
            // Alternate which goes first, so neither always finds the caches warm.
            if (k % 2 == 0) {
                engine.push_back(renderers.drawEngine(list));
                raw.push_back(renderers.drawRaw(list));
            } else {
                raw.push_back(renderers.drawRaw(list));
                engine.push_back(renderers.drawEngine(list));
            }
        }
        figures.renderEngineMicros.push_back(median(engine));
        figures.renderRawMicros.push_back(median(raw));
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
