#include "game/harness/HeadlessRun.h"

#include "engine/assets/MissingAssets.h"
#include "engine/assets/Texture.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/core/SteppedSession.h"
#include "engine/services/Clock.h"
#include "engine/services/FileOps.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Language.h"
#include "engine/services/Log.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/Random.h"
#include "engine/services/StopSignals.h"
#include "game/app/AppDelegate.h"
#include "game/app/GameVersion.h"
#include "game/data/UserDataManager.h"
#include "game/harness/Autopilot.h"
#include "game/harness/RoundRecorder.h"
#include "game/harness/Report.h"
#include "game/harness/RoundWatcher.h"
#include "game/harness/RunChecks.h"
#include "game/harness/ScreenTracker.h"
#include "game/harness/StateHash.h"
#include "game/harness/Tape.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <iostream>

namespace {

void postFocus(bool hasFocus) {
    if (hasFocus) return;
    // Keys held as the window lost focus would never see their release.
    vf::Stage::instance().events().releaseHeldInput();
    vf::NotificationCenter::instance().post("applicationWillResignActive");
}

// The saved values a tape starts from, in the session's folder of its own so the player's are
// untouched.
void restoreSavedValues(const Tape& tape) {
    vf::KeyValueStore& store = vf::KeyValueStore::shared();
    for (const auto& [key, value] : tape.saved) store.setText(key, value);
    UserDataManager::destroyInstance();
}

vf::MonkeyHands monkeyHandsOf(const std::string& name) {
    if (name == "keys") return vf::MonkeyHands::Keyboard;
    if (name == "controller") return vf::MonkeyHands::Controller;
    return vf::MonkeyHands::All;
}

// After a checksum differs: the first node of the scene tree that differs from the tape's
// outline there, a clue to where the game went another way.
std::string nodeClue(const Tape& tape, uint64_t frame) {
    for (const auto& [at, text] : tape.outlines) {
        if (at != frame) continue;
        const std::string node = firstDifferingNode(vf::Stage::instance().getRunningScene(), outlineFromText(text));
        return node.empty() ? "the node tree is the same as the tape's there: only the game state differs"
                            : "first node that differs from the tape: " + node;
    }
    return "the tape keeps no node outline there";
}

// One line for every asset the run found missing.
std::string missingAssetsLine(const std::vector<std::string>& names) {
    constexpr size_t kNamed = 3;
    std::string line = names.size() == 1 ? "missing asset " : std::to_string(names.size()) + " missing assets: ";
    for (size_t i = 0; i < names.size() && i < kNamed; ++i) line += (i ? ", " : "") + names[i];
    if (names.size() > kNamed) line += " and " + std::to_string(names.size() - kNamed) + " more";
    return line + " (vantaflux --check-assets names every one)";
}

} // namespace

int runHeadless(const CommandLine& o, const std::string& dataDir, const vf::SessionMaker& makeSession) {
    // The store is already open on the data folder; its replays folder is beside the save.
    // An output with nowhere to go fails now, not after the whole run.
    for (const std::string* output : {&o.recordFile, &o.screenshotFile}) {
        if (output->empty()) continue;
        const std::filesystem::path folder = std::filesystem::path(*output).parent_path();
        std::error_code ec;
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
            std::fprintf(stderr, "vantaflux: cannot write %s: no folder %s\n", output->c_str(), folder.c_str());
            return 1;
        }
    }
    std::optional<Tape> replay;
    if (!o.replayFile.empty()) {
        std::string error;
        replay = Tape::load(o.replayFile, error);
        if (!replay) {
            std::fprintf(stderr, "vantaflux: %s: %s\n", o.replayFile.c_str(), error.c_str());
            return 1;
        }
        // A player's replay plays only on the rules it was made with.
        if (o.watch && replay->programVersion != gameVersion()) {
            std::fprintf(stderr,
                         "vantaflux: %s was made by vantaflux %s; this is vantaflux %s, whose rules may differ: "
                         "it cannot be watched\n",
                         o.replayFile.c_str(), replay->programVersion.c_str(), gameVersion());
            return 1;
        }
    }

    const long seed = replay ? replay->seed : o.seed ? *o.seed : long(vf::Clock::nowSeconds());
    const double clockStart = replay ? replay->clockStart : double(seed);
    const vf::Size window = replay ? vf::Size(float(replay->windowWidth), float(replay->windowHeight))
                            : o.window ? vf::Size(float(o.window->width), float(o.window->height))
                                       : vf::Size(768, 1136);
    const bool round = replay ? replay->round : o.round;
    const int fighter = replay ? replay->fighter : o.fighter;

    // --record keeps the whole run; every run that plays (not a replay) keeps its rounds'
    // replays in the replays folder.
    Tape recording;
    const bool recordingOn = !replay && !o.recordFile.empty();
    std::optional<RoundRecorder> recorder;
    if (!replay) recorder.emplace(dataDir);
    if (recordingOn) {
        recording.programVersion = gameVersion();
        recording.seed = seed;
        recording.clockStart = clockStart;
        recording.windowWidth = int(window.width);
        recording.windowHeight = int(window.height);
        recording.chinese = vf::deviceLanguageIsChinese();
        recording.round = round;
        recording.fighter = fighter;
        recording.saved = vf::KeyValueStore::shared().entries();
    }

    const auto wallStart = std::chrono::steady_clock::now();
    vf::SessionSetup setup;
    setup.window = window;
    setup.clockStart = clockStart;
    setup.seed = seed;
    setup.resetFirst = false; // the program's start-up opened the store on the data folder
    setup.recordAudio = false; // nothing reads a run's sounds, and they never end
    if (replay) {
        setup.chinese = replay->chinese;
        // Under TMPDIR when it is set (a benchmark keeps its timed runs in memory).
        setup.temporaryDataPrefix = "vantaflux-replay";
    }
    const std::unique_ptr<vf::SteppedSession> session = makeSession(setup);
    if (!session) {
        std::fprintf(stderr, "vantaflux: cannot prepare a folder for the replay's saved values\n");
        return 1;
    }
    if (replay) restoreSavedValues(*replay);
    ScreenTracker screens;
    RoundWatcher rounds(o.reportJson); // only the report lists each round
    vf::Stage& stage = vf::Stage::instance();
    stage.onSceneEntered = [&](vf::Scene*) { screens.observe(stage.screens()); };
    if (recorder)
        stage.onInputDelivered = [&](const vf::InputEvent& e) {
            recorder->onInput(e);
            if (!recordingOn) return;
            TapeEvent t;
            t.frame = stage.getFrameCount();
            t.input = e;
            recording.events.push_back(t);
        };

    AppDelegate app;
    if (!session->launch(app)) {
        vf::logError("the game refused to start");
        return 1;
    }
    if (round) startRoundDirectly(fighter);
    if (replay && replay->midRun) putBackRoundStart(*replay);
    if (recorder) recorder->afterFrame();

    // Replays feed each frame's recorded input just before that frame runs.
    size_t nextEvent = 0;
    auto feedReplay = [&] {
        if (!replay) return;
        const uint64_t frame = stage.getFrameCount() + 1;
        for (; nextEvent < replay->events.size() && replay->events[nextEvent].frame <= frame; ++nextEvent) {
            const TapeEvent& e = replay->events[nextEvent];
            if (e.kind == TapeEvent::Kind::Input) stage.queueInput(e.input);
            else if (e.kind == TapeEvent::Kind::ClockSkip) vf::Clock::advance(e.seconds);
            else postFocus(e.kind == TapeEvent::Kind::FocusGained);
        }
    };
    size_t nextCheck = 0;
    uint64_t desyncFrame = 0;
    std::string desyncClue;

    bool shot = false, outputFailed = false;
    auto takeShot = [&] {
        shot = true;
        // The picture's writer says which file and why.
        if (!session->screenshot(o.screenshotFile)) outputFailed = true;
    };
    const double seconds = replay ? double(replay->frames) * vf::SteppedSession::kFrameSeconds : o.seconds;
    // The pilot flies only runs of its own; a replay already holds its input.
    std::optional<Autopilot> pilot;
    if (o.autoplay && !replay && o.monkey == 0) pilot.emplace();
    RunChecks checks;
    // SIGINT, SIGTERM and SIGHUP end the run after the frame they arrive in, as they end a
    // window's session: the round in flight is settled and saved below.
    vf::StopSignals stopSignals;
    auto perFrame = [&]() -> bool {
        if (vf::StopSignals::pending()) return false;
        const uint64_t f = stage.getFrameCount();
        if (f % 10 == 0) screens.observe(stage.screens());
        rounds.observe(stage.screens());
        checks.afterFrame(session->frames());
        if (pilot) pilot->act();
        if (!shot && !o.screenshotFile.empty() && o.screenshotAt >= 0 && session->simSeconds() + 1e-9 >= o.screenshotAt)
            takeShot();
        // Only a tape, written or checked, needs the state's checksum along the way.
        if ((recordingOn || replay) && session->frames() % kTapeChecksumEvery == 0) {
            const uint64_t hash = computeStateHash();
            if (recordingOn) {
                recording.checksums.emplace_back(session->frames(), hash);
                recording.outlines.emplace_back(session->frames(), outlineText(nodeOutline(stage.getRunningScene())));
            }
            if (replay) {
                while (nextCheck < replay->checksums.size() && replay->checksums[nextCheck].first < session->frames())
                    ++nextCheck;
                if (nextCheck < replay->checksums.size() && replay->checksums[nextCheck].first == session->frames() &&
                    replay->checksums[nextCheck].second != hash) {
                    desyncFrame = session->frames();
                    desyncClue = nodeClue(*replay, desyncFrame);
                    return false;
                }
            }
        }
        if (recorder) recorder->afterFrame();
        if (replay) {
            if (session->frames() >= replay->frames) return false;
            feedReplay();
            return true;
        }
        if (o.secondsGiven || o.monkey == 0) return session->simSeconds() + 1e-9 < seconds;
        return true;
    };

    if (o.monkey > 0 && !replay) {
        vf::MonkeyPlan monkey;
        monkey.seed = seed;
        monkey.gestures = int(o.monkey);
        monkey.hands = monkeyHandsOf(o.monkeyHands);
        monkey.onFocusChange = [&](bool hasFocus) {
            if (recordingOn) {
                TapeEvent t;
                t.frame = stage.getFrameCount() + 1;
                t.kind = hasFocus ? TapeEvent::Kind::FocusGained : TapeEvent::Kind::FocusLost;
                recording.events.push_back(t);
            }
            if (!hasFocus) recorder->onFocusLost();
            postFocus(hasFocus);
        };
        session->runMonkey(monkey, perFrame);
    } else {
        feedReplay();
        session->run(seconds, perFrame);
    }
    const int stoppedBy = vf::StopSignals::pending();
    if (stoppedBy) vf::logInfo("stopping on signal %d", stoppedBy);
    if (!shot && !o.screenshotFile.empty()) takeShot();
    screens.observe(stage.screens());
    rounds.observe(stage.screens());
    const uint64_t finalHash = computeStateHash();
    // Only a picture's header is read at load; one cut off after it, or with a damaged chunk,
    // would pass unnoticed without a screenshot. Every picture the run used is decoded now, so
    // it is named missing and fails the run (a few milliseconds).
    vf::TextureCache::instance().checkDecodes();

    std::ostringstream tapeText;
    if (recordingOn) {
        recording.frames = session->frames();
        recording.write(tapeText);
    }
    if (!o.recordFile.empty()) {
        if (int error = vf::writeWholeFile(o.recordFile, tapeText.str())) {
            std::fprintf(stderr, "vantaflux: cannot write the tape %s: %s\n", o.recordFile.c_str(),
                         vf::fileErrorText(error).c_str());
            outputFailed = true;
        }
    }
    if (o.reportJson) {
        RunReport r;
        r.seed = seed;
        r.simSeconds = session->simSeconds();
        r.frames = session->frames();
        r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        r.windowWidth = int(window.width);
        r.windowHeight = int(window.height);
        r.rounds = rounds.rounds();
        r.screens = screens.screens();
        r.missingAssets = vf::missingAssets();
        r.stateHash = finalHash;
        r.coinBalance = UserDataManager::getInstance()->getUserCoinCounts();
        std::cout << r.toJson() << std::endl;
        if (!std::cout) {
            std::fprintf(stderr, "vantaflux: cannot write the report to standard output\n");
            outputFailed = true;
        }
    }
    // Quitting, when the seconds are over or a stop signal came, ends the round in flight and
    // saves what the game set without saving, as it does in a window.
    if (!replay) app.applicationWillTerminate();
    if (recorder) recorder->finish();
    // A run whose saves never reached the disk did not do what it was asked (a replay saves
    // only into a folder of its own).
    const bool savedNothing = !replay && vf::KeyValueStore::shared().cannotSave();
    const std::vector<std::string> missing = vf::missingAssets();
    // The run leaves nothing behind in the process: the scenes go first, while the services
    // their destructors talk to still exist, and the store is closed before its folder goes.
    const uint64_t framesRun = session->frames();
    session->end();
    for (const std::string& problem : checks.problems())
        std::fprintf(stderr, "vantaflux: %s\n", problem.c_str());
    if (!missing.empty()) std::fprintf(stderr, "vantaflux: %s\n", missingAssetsLine(missing).c_str());
    // The store's own line has said which file or folder and why.
    if (savedNothing) std::fprintf(stderr, "vantaflux: the run saved nothing\n");
    if (!checks.problems().empty() || !missing.empty() || savedNothing || outputFailed) return 1;
    if (desyncFrame) {
        std::fprintf(stderr, "vantaflux: replay differs from the tape at frame %llu\n", (unsigned long long)desyncFrame);
        std::fprintf(stderr, "vantaflux: %s\n", desyncClue.c_str());
        return 1;
    }
    if (replay && framesRun < replay->frames) {
        std::fprintf(stderr, "vantaflux: replay ended early at frame %llu\n", (unsigned long long)framesRun);
        return 1;
    }
    return 0;
}
