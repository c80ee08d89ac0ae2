/*
 * Starts the game without a display under a fixed seed and steps it frame by frame until a fight
 * is running. The constructor prepares the saved values before launching the app, and entering a
 * round then depends on that launch. The fight layer is looked up afresh on the running stage each
 * time, never stored here.
 */
#include "bench/GameSession.h"

#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Log.h"
#include "game/combat/FightLayer.h"
#include "game/data/SavedKeys.h"
#include "game/harness/RoundWatcher.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace bench {

GameSession::GameSession(long seed, vf::Size window, bool returningPlayer) {
    vf::setLogLevel(vf::LogLevel::Warn);
    vf::SessionSetup setup;
    setup.window = window;
    setup.clockStart = double(seed);
    setup.seed = seed;
    setup.assetRoot = VF_SOURCE_ASSETS;
    setup.chinese = false;
    setup.temporaryDataPrefix = "vfbench";
    setup.recordAudio = false; // as in a headless run
    session_ = std::make_unique<vf::HeadlessSession>(setup);
    if (returningPlayer) {
        saved::write(saved::kIsFirstInGame, false);
        saved::write(saved::kIsUsedProp, true);
        saved::write(saved::kIsFirstDied, false);
        saved::write(saved::kIsFirstToFighterScene, false);
        saved::write(saved::kLaunchCount, 5);
        vf::KeyValueStore::shared().flush();
    }
    launched_ = session_->launch(app_);
    // One frame of the splash, as a player sees it: its entrance preloads the sound effects.
    if (launched_) backend().stepFrame();
}

GameSession::~GameSession() {
    // Members are destroyed in reverse order, so app_ would go first; this ends the session while
    // the app it launched still exists.
    session_.reset();
}

FightLayer* GameSession::fightLayer() {
    return const_cast<FightLayer*>(findFightLayer(vf::Stage::instance().screens()));
}

FightLayer* GameSession::enterRound(int fighter) {
    startRoundDirectly(fighter);
    for (int frame = 0; frame < 600; ++frame) {
        backend().stepFrame();
        if (FightLayer* layer = fightLayer()) {
            backend().run(1.0);
            // The round may end or be replaced during that second, so the pointer is returned only
            // if a new lookup still finds it.
            return fightLayer() == layer ? layer : nullptr;
        }
    }
    return nullptr;
}

long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The 6 skips "VmRSS:", and strtol passes the blanks and stops at the unit: "VmRSS:  1234 kB"
    // gives 1234.
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

} // namespace bench
