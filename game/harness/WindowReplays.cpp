#include "game/harness/WindowReplays.h"

#include "engine/core/Stage.h"
#include "engine/services/Log.h"
#include "game/data/WatchHooks.h"
#include "game/harness/ReplayShelf.h"
#include "game/play/RefusedReplayLayer.h"

#include <utility>

WindowReplays::WindowReplays(std::string dataDir) : dataDir_(dataDir), recorder_(std::move(dataDir)) {}

WindowReplays::~WindowReplays() { watching::install({}); }

void WindowReplays::installHooks() {
    watching::Hooks hooks;
    hooks.hasReplay = [this](const RoundRecord& place) { return !ReplayShelf(dataDir_).replayFor(place).empty(); };
    hooks.watchPlace = [this](const RoundRecord& place) { watchAfterThisFrame(ReplayShelf(dataDir_).replayFor(place)); };
    hooks.hasLastRound = [this] { return !ReplayShelf(dataDir_).lastRound().empty(); };
    hooks.watchLastRound = [this] { watchAfterThisFrame(ReplayShelf(dataDir_).lastRound()); };
    hooks.stopWatching = [] {
        if (WatchSession* session = WatchSession::active()) session->endNow();
    };
    watching::install(std::move(hooks));
}

void WindowReplays::watchAtStart(std::string path) { watchAtStart_ = std::move(path); }

void WindowReplays::watchAfterThisFrame(std::string path) {
    // An empty path (no replay after all) is refused as a damaged one.
    watchNext_ = path.empty() ? std::string("/") : std::move(path);
}

void WindowReplays::watch(const std::string& path, WatchSession::Afterwards afterwards) {
    std::string why;
    const WatchSession::Refusal refusal = WatchSession::begin(path, afterwards, why);
    if (refusal == WatchSession::Refusal::None) return;
    vf::logWarn("%s", why.c_str());
    const char* line = WatchSession::refusalPicture(refusal);
    if (afterwards == WatchSession::Afterwards::Home) {
        RefusedReplayLayer::showOverRunningScene(line);
        return;
    }
    // The command line's replay: the line on a screen of its own, instead of the game going on
    // to its menus on saved values that are no one's; closing it ends the program.
    auto scene = vf::Scene::create();
    vf::Stage::instance().replaceScene(scene);
    RefusedReplayLayer::showOver(scene.get(), line, [] { vf::Stage::instance().end(); });
}

int WindowReplays::stepsToRun(int due) {
    WatchSession* session = WatchSession::active();
    return session ? session->stepsFor(due) : due;
}

bool WindowReplays::beforeStep() {
    WatchSession* session = WatchSession::active();
    if (!session) return true;
    session->beforeStep();
    return false;
}

void WindowReplays::afterStep() {
    if (WatchSession* session = WatchSession::active()) session->afterStep();
    recorder_.afterFrame();
    // The command line's replay starts once the launch screen is up; one asked for by a button
    // after the frame of the press, whose rest ran on the player's game.
    if (!watchAtStart_.empty() && vf::Stage::instance().getRunningScene())
        watch(std::exchange(watchAtStart_, {}), WatchSession::Afterwards::EndProgram);
    if (!watchNext_.empty()) watch(std::exchange(watchNext_, {}), WatchSession::Afterwards::Home);
}

void WindowReplays::onInput(const vf::InputEvent& event) { recorder_.onInput(event); }

void WindowReplays::onFocusLost() {
    recorder_.onFocusLost();
    // Watching pauses while the window is away.
    if (WatchSession* session = WatchSession::active(); session && !session->isPaused()) session->togglePause();
}

void WindowReplays::onClockSkip(double seconds) { recorder_.onClockSkip(seconds); }

bool WindowReplays::replaying() const { return WatchSession::active() != nullptr; }

bool WindowReplays::leaveWatch() {
    WatchSession* session = WatchSession::active();
    if (!session) return false;
    session->leave();
    return true;
}

void WindowReplays::finish() {
    if (WatchSession* session = WatchSession::active()) session->endNow();
    recorder_.finish();
}
