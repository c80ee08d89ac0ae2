#include "game/harness/HeadlessRun.h"

#include "engine/assets/MissingAssets.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/headless/MonkeyInput.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/services/Clock.h"
#include "engine/services/Log.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/Random.h"
#include "game/app/AppDelegate.h"
#include "game/harness/Report.h"
#include "game/harness/RoundWatcher.h"
#include "game/harness/ScreenTracker.h"
#include "game/harness/StateHash.h"

#include <chrono>
#include <cstdio>
#include <iostream>

int runHeadless(const CommandLine& o, const std::string& dataDir) {
    (void)dataDir;
    const long seed = o.seed ? *o.seed : long(vf::Clock::nowSeconds());
    const vf::Size window = o.window ? vf::Size(float(o.window->width), float(o.window->height)) : vf::Size(768, 1136);
    const auto wallStart = std::chrono::steady_clock::now();

    vf::HeadlessBackend backend(window, double(seed));
    vf::randomSeed(seed);
    ScreenTracker screens;
    RoundWatcher rounds;
    vf::Stage::instance().onSceneEntered = [&](vf::Scene* s) { screens.observe(s); };

    AppDelegate app;
    if (!backend.launch(app)) {
        vf::logError("the game refused to start");
        return 1;
    }
    if (o.round) startRoundDirectly(o.fighter);

    bool shot = false;
    auto takeShot = [&] {
        shot = true;
        if (!backend.screenshot(o.screenshotFile)) std::fprintf(stderr, "vantaflux: cannot write %s\n", o.screenshotFile.c_str());
    };
    auto perFrame = [&]() -> bool {
        const uint64_t f = backend.frames();
        if (f % 10 == 0) screens.observe(vf::Stage::instance().getRunningScene());
        rounds.observe(vf::Stage::instance().getRunningScene());
        if (!shot && !o.screenshotFile.empty() && o.screenshotAt >= 0 && backend.simSeconds() + 1e-9 >= o.screenshotAt)
            takeShot();
        if (o.secondsGiven || o.monkey == 0) return backend.simSeconds() + 1e-9 < o.seconds;
        return true;
    };

    if (o.monkey > 0) {
        vf::MonkeyInput monkey(seed);
        monkey.onFocusChange = [](bool hasFocus) {
            if (!hasFocus) vf::NotificationCenter::instance().post("applicationWillResignActive");
        };
        monkey.run(backend, int(o.monkey), perFrame);
        monkey.finish(backend);
    } else {
        backend.run(o.seconds, perFrame);
    }
    if (!shot && !o.screenshotFile.empty()) takeShot();
    screens.observe(vf::Stage::instance().getRunningScene());
    rounds.observe(vf::Stage::instance().getRunningScene());

    if (o.reportJson) {
        RunReport r;
        r.seed = seed;
        r.simSeconds = backend.simSeconds();
        r.frames = backend.frames();
        r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        r.rounds = rounds.rounds();
        r.screens = screens.screens();
        r.missingAssets = vf::missingAssets();
        r.stateHash = computeStateHash();
        std::cout << r.toJson() << std::endl;
    }
    return 0;
}
