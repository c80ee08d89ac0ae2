// The one executable: desktop play and the headless command line.
#include "engine/assets/FileSystem.h"
#include "engine/backend/headless/HeadlessSession.h"
#include "engine/services/FolderLock.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Language.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/services/TempFolder.h"
#include "game/app/GameVersion.h"
#include "game/data/LanguageChoice.h"
#include "game/data/SavedValues.h"
#include "game/harness/AssetCheck.h"
#include "game/harness/CommandLine.h"
#include "game/harness/DataDir.h"
#include "game/harness/FirstFrameDescriptor.h"
#include "game/harness/HeadlessRun.h"
#include "game/harness/OutputPaths.h"
#include "game/harness/StandardOutput.h"

#ifdef VF_HAVE_SDL
#include "engine/backend/sdl/DesktopBackend.h"
#include "game/app/AppDelegate.h"
#include "game/app/LeaveLayer.h"
#include "game/data/UserDataManager.h"
#include "game/harness/Autopilot.h"
#include "game/harness/WindowReplays.h"
#include "game/meta/OptionsLayer.h"
#include "game/meta/RecordsLayer.h"
#include "engine/core/Stage.h"

#include <cstdlib>
#include <optional>
#include <unistd.h>
#endif

#ifdef VF_HAVE_WEB
#include "engine/backend/web/WebBackend.h"
#include "game/data/UserDataManager.h"
#include "game/app/AppDelegate.h"
#include "engine/core/Stage.h"
#include "game/harness/Autopilot.h"
#include "game/harness/PageProbe.h"
#include "game/data/WatchHooks.h"
#include "game/harness/WindowReplays.h"
#include "game/meta/RecordsLayer.h"

#include <emscripten/emscripten.h>
#include <optional>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#if defined(VF_HAVE_SDL) || defined(VF_HAVE_WEB)
namespace {

// The demo's pilot hands over at the first press of the person at the screen.
void handOver(std::optional<Autopilot>& pilot) {
    if (!pilot) return;
    pilot->release();
    pilot.reset();
    vf::logInfo("autoplay: the player has the controls");
}

} // namespace
#endif

#ifdef VF_HAVE_SDL
namespace {

int runDesktopGame(const CommandLine& o, const std::string& dataDir, const FirstFrameDescriptor& firstFrame) {
    vf::DesktopOptions d;
    if (o.window) d.window = vf::DesktopSize{o.window->width, o.window->height};
    // The window the player chose on the options board, unless --window or --fullscreen says.
    d.fullscreen = o.fullscreen || (!o.window && UserDataManager::getInstance()->getIsStartFullscreen());
    // F11 and the board's switch alike are the window the next launch opens with.
    d.onFullscreenChanged = [](bool on) { UserDataManager::getInstance()->setIsStartFullscreen(on); };
    d.vsync = UserDataManager::getInstance()->getIsVsync();
    OptionsLayer::offerDisplayOptions(true);
    d.noSound = o.noSound;
    d.renderer = o.renderer == "opengl"     ? vf::RendererPreference::OpenGl
                 : o.renderer == "software" ? vf::RendererPreference::Software
                                            : vf::RendererPreference::Auto;
    d.frameLog = o.frameLogFile;
    d.dataDir = dataDir;
    d.showLeaderboard = [] { RecordsLayer::showOverRunningScene(); };
    // Every round played in the window keeps its replay on the shelf; the records and the
    // results offer them, and --watch plays one.
    WindowReplays replays(dataDir);
    replays.installHooks();
    if (o.watch) replays.watchAtStart(o.replayFile);
    d.askToLeave = [&replays] {
        if (!replays.leaveWatch()) LeaveLayer::showOverRunningScene();
    };
    // The demo: the pilot plays until the person at the window touches or presses anything.
    std::optional<Autopilot> pilot;
    if (o.autoplay) pilot.emplace();
    d.beforeStep = [&pilot, &replays] {
        if (replays.beforeStep() && pilot) pilot->act();
    };
    d.onPlayerPress = [&pilot] { handOver(pilot); };
    vf::Stage::instance().onInputDelivered = [&replays](const vf::InputEvent& e) { replays.onInput(e); };
    d.stepsToRun = [&replays](int due) { return replays.stepsToRun(due); };
    d.afterStep = [&replays] { replays.afterStep(); };
    d.onFocusLost = [&replays] { replays.onFocusLost(); };
    d.onClockCaughtUp = [&replays](double seconds) { replays.onClockSkip(seconds); };
    d.replaying = [&replays] { return replays.replaying(); };
    // Start-up measurements: one byte to the given descriptor once the first frame is up.
    if (firstFrame.fd)
        d.onFirstFrameShown = [fd = *firstFrame.fd] {
            const char ready = '!';
            if (::write(fd, &ready, 1) != 1)
                vf::logWarn("VANTAFLUX_FIRST_FRAME_FD: cannot write to descriptor %d", fd);
        };
    // Once, from the clock: the slot machine's draws differ from one launch to the next even
    // before a round (which seeds again, as it always has) is played.
    vf::randomSeedFromClock();
    AppDelegate app;
    const int code = vf::runDesktop(app, d);
    // The quit ended the round in flight; its replay goes as far as it went.
    replays.finish();
    return code;
}

} // namespace
#endif

#ifdef VF_HAVE_WEB
namespace {

// The page's game lives for the rest of the program: main's stack is gone once the browser
// runs the frames.
PageProbe g_probe;
// The generator's state as the launch left it (the browser test compares it across loads).
double g_seedState = 0;

int runWebGame(const CommandLine& o, const std::string& dataDir) {
    static AppDelegate app;
    static std::optional<Autopilot> pilot;
    if (o.autoplay) pilot.emplace();
    // As in a window: every round keeps its replay on the shelf (in the data folder, kept in
    // the browser's storage), and the records and the results offer them.
    static WindowReplays replays(dataDir);
    replays.installHooks();
    vf::WebOptions w;
    w.showLeaderboard = [] { RecordsLayer::showOverRunningScene(); };
    w.beforeStep = [] {
        if (replays.beforeStep() && pilot) pilot->act();
        if (vf::Stage::instance().getFrameCount() % 15 == 0) g_probe.observe();
    };
    w.onPlayerPress = [] { handOver(pilot); };
    vf::Stage::instance().onInputDelivered = [](const vf::InputEvent& e) { replays.onInput(e); };
    w.stepsToRun = [](int due) { return replays.stepsToRun(due); };
    w.afterStep = [] { replays.afterStep(); };
    w.onFocusLost = [] { replays.onFocusLost(); };
    w.onClockCaughtUp = [](double seconds) { replays.onClockSkip(seconds); };
    w.replaying = [] { return replays.replaying(); };
    // As on the desktop: the slot machine's first draw differs from one page load to the next,
    // unless the page fixes the seed (?seed=N, for tests).
    if (o.seed)
        vf::randomSeed(*o.seed);
    else
        vf::randomSeedFromClock();
    g_seedState = double(vf::randomState());
    return vf::runWeb(app, w) ? 0 : 1;
}

} // namespace

// For the browser test: what the game shows and where to press (PageProbe).
extern "C" EMSCRIPTEN_KEEPALIVE const char* vf_probe() {
    static std::string text;
    text = g_probe.json();
    return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE double vf_probe_seed_state() { return g_seedState; }

// For the browser test: the last round watched, as the results' WATCH LAST ROUND does it.
extern "C" EMSCRIPTEN_KEEPALIVE void vf_probe_watch_last() {
    if (watching::hooks().watchLastRound) watching::hooks().watchLastRound();
}

// For the browser test: a payment's save (the coins set and flushed, as the shop does it).
extern "C" EMSCRIPTEN_KEEPALIVE void vf_probe_pay(int coins) {
    UserDataManager* data = UserDataManager::getInstance();
    data->setUserCoinCounts(coins);
    data->archiveUserData();
}
#endif

int main(int argc, char** argv) {
#ifdef VF_HAVE_SDL
    // Before anything opens a descriptor of its own.
    const FirstFrameDescriptor firstFrame = checkFirstFrameDescriptor(std::getenv("VANTAFLUX_FIRST_FRAME_FD"));
#endif
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "vantaflux: %s\n", parsed.error.c_str());
        return 2;
    }
    const CommandLine& o = parsed.options;
    StandardOutput standardOutput;
    if (o.help) {
        std::fputs(commandLineHelp(), stdout);
        return standardOutput.finish() ? 0 : 1;
    }
    if (o.version) {
        std::printf("vantaflux %s\n", gameVersion());
        return standardOutput.finish() ? 0 : 1;
    }
    const std::string dataDir = resolveDataDir(o.dataDir);
    // Something other than a folder in the data folder's place is a bad option, like a bad value.
    if (std::error_code e;
        std::filesystem::exists(dataDir, e) && !std::filesystem::is_directory(dataDir, e)) {
        std::fprintf(stderr, "vantaflux: the data folder %s is not a folder\n", dataDir.c_str());
        return 2;
    }
    if (const std::string refusal = storeFileRefusal(o, dataDir); !refusal.empty()) {
        std::fprintf(stderr, "vantaflux: %s\n", refusal.c_str());
        return 2;
    }

    const std::string assetRoot = vf::FileSystem::defaultAssetRoot();
    if (assetRoot.empty()) {
        if (const char* named = std::getenv("VANTAFLUX_ASSETS"); named && *named)
            std::fprintf(stderr, "vantaflux: the assets folder %s (VANTAFLUX_ASSETS) is not a folder\n", named);
        else
            std::fprintf(stderr, "vantaflux: cannot find the game's assets (set VANTAFLUX_ASSETS to the assets folder)\n");
        return 1;
    }
    vf::FileSystem::instance().setSearchPaths({assetRoot});
    if (o.chinese) vf::setLanguageOverride(*o.chinese);
    language::setCommandLineChoice(o.chinese);

    if (o.checkAssets) {
        const int code = runAssetCheck(vf::deviceLanguageIsChinese(), std::cout);
        return standardOutput.finish() ? code : 1;
    }

    vf::KeyValueStore& store = vf::KeyValueStore::shared();
    if (o.printSaved) {
        // Inspection: the folder is read and left byte for byte as it was.
        store.open(dataDir, vf::KeyValueStore::Access::ReadOnly);
        printSavedValues(std::cout);
        return standardOutput.finish() ? 0 : 1;
    }
    // A replay plays on its own copy of the saved values and never touches the player's.
    // A headless run says itself when its report could not be written; the file behind
    // standard output is cut back all the same.
    const auto headless = [&] {
        const int code = runHeadless(o, dataDir, vf::HeadlessSession::make);
        return standardOutput.finish(code == 0) ? code : 1;
    };
    if (!o.replayFile.empty() && (o.headless || !o.watch)) return headless();
#ifdef VF_HAVE_SDL
    if (o.watch) {
        // Watching in a window: the game starts on saved values of its own, and the player's
        // data folder is neither locked nor read (its screenshots and window size go there).
        const std::string launchFolder = vf::makeTemporaryFolder("vantaflux-watch-launch");
        if (launchFolder.empty() || !store.open(launchFolder)) {
            std::fprintf(stderr, "vantaflux: cannot prepare a folder for the replay's saved values\n");
            return 1;
        }
        const int code = runDesktopGame(o, dataDir, firstFrame);
        store.close();
        std::error_code ec;
        std::filesystem::remove_all(launchFolder, ec);
        return code;
    }
#endif

    vf::FolderLock lock;
    const vf::FolderLock::Result locked = lock.acquire(dataDir);
    if (locked == vf::FolderLock::Result::HeldElsewhere) {
        std::fprintf(stderr, "vantaflux: the game is already running with the data folder %s\n",
                     dataDir.c_str());
        return 1;
    }
    if (locked == vf::FolderLock::Result::Refused) {
        std::fprintf(stderr, "vantaflux: cannot lock the data folder: %s\n",
                     lock.problem().c_str());
        return 1;
    }
    store.open(dataDir);
    // The player's language, unless --lang named one for this run.
    language::applySavedChoice();
    if (o.headless) return headless();
#ifdef VF_HAVE_WEB
    return runWebGame(o, dataDir);
#elif defined(VF_HAVE_SDL)
    if (!firstFrame.refusal.empty()) vf::logWarn("%s", firstFrame.refusal.c_str());
    return runDesktopGame(o, dataDir, firstFrame);
#else
    std::fprintf(stderr, "vantaflux: built without the desktop backend; try --headless\n");
    return 1;
#endif
}
