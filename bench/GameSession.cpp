#include "bench/GameSession.h"

#include "engine/assets/FileSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/services/Audio.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Language.h"
#include "engine/services/Log.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/ProcessReset.h"
#include "engine/services/Random.h"
#include "engine/services/TempFolder.h"
#include "game/combat/FightLayer.h"
#include "game/data/SavedKeys.h"
#include "game/harness/RoundWatcher.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace bench {

namespace {

std::string makeTempDir() {
    return vf::makeTemporaryFolder("vfbench");
}

} // namespace

GameSession::GameSession(long seed, vf::Size window, bool returningPlayer) {
    vf::resetProcess();
    vf::FileSystem::instance().setSearchPaths({VF_SOURCE_ASSETS});
    vf::setLanguageOverride(false);
    vf::setLogLevel(vf::LogLevel::Warn);
    vf::randomSeed(seed);
    dataDir_ = makeTempDir();
    vf::KeyValueStore& store = vf::KeyValueStore::shared();
    store.open(dataDir_);
    if (returningPlayer) {
        saved::write(saved::kIsFirstInGame, false);
        saved::write(saved::kIsUsedProp, true);
        saved::write(saved::kIsFirstDied, false);
        saved::write(saved::kIsFirstToFighterScene, false);
        saved::write(saved::kLaunchCount, 5);
        store.flush();
    }
    backend_ = std::make_unique<vf::HeadlessBackend>(window, double(seed));
    backend_->audio().setRecording(false); // as in a headless run
    launched_ = backend_->launch(app_);
    // One frame of the splash, as a player sees it: its entrance preloads the sound effects.
    if (launched_) backend_->stepFrame();
}

GameSession::~GameSession() {
    vf::Stage::instance().reset();
    backend_.reset();
    vf::resetProcess();
    vf::setLanguageOverride(std::nullopt);
    std::error_code ignored;
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ignored);
}

FightLayer* GameSession::fightLayer() {
    return const_cast<FightLayer*>(findFightLayer(vf::Stage::instance().screens()));
}

FightLayer* GameSession::enterRound(int fighter) {
    startRoundDirectly(fighter);
    for (int frame = 0; frame < 600; ++frame) {
        backend_->stepFrame();
        if (FightLayer* layer = fightLayer()) {
            backend_->run(1.0);
            return fightLayer() == layer ? layer : nullptr;
        }
    }
    return nullptr;
}

long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

} // namespace bench
