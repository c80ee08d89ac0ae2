/*
 * Plays a recorded round inside the running game and afterwards puts the player's own state back.
 * begin() vets the tape, and start() sets aside the store's folder, the clock and the random
 * generator before loading the tape's values. Each step is then bracketed by beforeStep(), which
 * feeds in the tape's events, and afterStep(), which counts the frame and compares checksums. The
 * controls' callbacks only change flags and speed, and stepsFor() acts on them before the next
 * batch. end() undoes what start() did and frees the session.
 */
#include "game/harness/WatchSession.h"

#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/services/Clock.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Language.h"
#include "engine/services/Log.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/Random.h"
#include "engine/services/TempFolder.h"
#include "game/app/GameVersion.h"
#include "game/app/HomeScene.h"
#include "game/data/LanguageChoice.h"
#include "game/data/UserDataManager.h"
#include "game/data/WatchHooks.h"
#include "game/harness/RoundRecorder.h"
#include "game/harness/RoundWatcher.h"
#include "game/harness/StateHash.h"
#include "game/play/WatchLayer.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>

namespace {

// Owns the one session on show. It is filled only after start() has succeeded, and end() empties
// it.
std::unique_ptr<WatchSession> current;

} // namespace

WatchSession* WatchSession::active() { return current.get(); }

// Anything but OtherVersion gets the damaged picture, None included, so ask only after a real
// refusal.
const char* WatchSession::refusalPicture(Refusal refusal) {
    return refusal == Refusal::OtherVersion ? "watch_refused.png" : "watch_damaged.png";
}

WatchSession::Refusal WatchSession::begin(const std::string& path, Afterwards afterwards, std::string& why) {
    if (current) {
        why = "a replay is on show already";
        return Refusal::Unreadable;
    }
    std::optional<Tape> tape = Tape::load(path, why);
    if (!tape) {
        why = path + ": " + why;
        return Refusal::Unreadable;
    }
    // Only a round's replay starts where the game can put itself (at the round's loading screen).
    if (!tape->midRun) {
        why = path + " is no round's replay";
        return Refusal::Unreadable;
    }
    // The match is exact: any difference in the version text refuses the tape.
    if (tape->programVersion != gameVersion()) {
        why = path + " was made by vantaflux " + tape->programVersion + "; this is vantaflux " + gameVersion() +
              ", whose rules may differ: it cannot be watched";
        return Refusal::OtherVersion;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<WatchSession> session(new WatchSession(std::move(*tape), afterwards));
    if (!session->start()) {
        why = "cannot prepare a folder for the replay's saved values";
        return Refusal::Unreadable;
    }
    current = std::move(session);
    return Refusal::None;
}

WatchSession::WatchSession(Tape tape, Afterwards afterwards) : tape_(std::move(tape)), afterwards_(afterwards) {}

WatchSession::~WatchSession() = default;

bool WatchSession::start() {
    const std::string folder = vf::makeTemporaryFolder("vantaflux-watch");
    if (folder.empty()) return false;
    folder_ = folder;
    vf::KeyValueStore& store = vf::KeyValueStore::shared();
    playerDir_ = store.directory();
    // What the player has so far is on disk before the store turns to the replay's values.
    if (store.isOpen()) store.flush();
    store.close();
    if (!store.open(folder_)) return false;
    // Must be read before the round's start is put back below; end() restores the player's game
    // from these two values.
    clockBefore_ = vf::Clock::now();
    generatorBefore_ = vf::randomState();
    watching::setWatching(true);
    vf::setLanguageOverride(tape_.chinese);
    vf::Stage::instance().setLayoutShape(vf::Size(float(tape_.windowWidth), float(tape_.windowHeight)));
    // As the replay's own run did: the loading screen asked for, then the values of that moment.
    startRoundDirectly(0);
    putBackRoundStart(tape_);
    controls_ = WatchLayer::create({[this] { togglePause(); }, [this](int speed) { setSpeed(speed); },
                                    [this] { leave(); }});
    if (controls_) {
        vf::Stage::instance().screens().setWatchControls(controls_.get());
        carryControls();
    }
    vf::logInfo("watching a replay of %llu frames", (unsigned long long)tape_.frames);
    return true;
}

// Called after every step, so it returns early when the controls already sit on the right scene.
// The reference in controls_ keeps them alive between leaving one parent and joining the next.
void WatchSession::carryControls() {
    if (!controls_) return;
    vf::Stage& stage = vf::Stage::instance();
    // A scene about to replace the running one takes the controls along; the old one's clean-up
    // must not reach them.
    vf::Scene* target = stage.hasPendingScene() ? stage.getPendingScene() : stage.getRunningScene();
    if (!target || controls_->getParent() == target) return;
    if (controls_->getParent()) controls_->removeFromParent(false);
    target->addChild(controls_, WatchLayer::kZOrder);
}

void WatchSession::togglePause() {
    // A replay that has ended or stopped counts as paused for good; the button cannot set it going
    // again.
    if (over_ || stopped_) return;
    paused_ = !paused_;
    showState();
}

void WatchSession::setSpeed(int speed) {
    speed_ = std::clamp(speed, 1, 4);
    showState();
}

// Only a flag, because the call comes from the controls' own callback: ending here would free the
// session and drop the controls while they are still running it.
void WatchSession::leave() { leaving_ = true; }

void WatchSession::showState() {
    if (!controls_) return;
    controls_->showState(isPaused(), speed_);
    // Both flags can be set by the same step, when the last frame's checksum differs; the mismatch
    // is then the notice shown.
    controls_->showNotice(stopped_ ? "watch_desync.png" : over_ ? "watch_over.png" : "");
}

int WatchSession::stepsFor(int due) {
    if (leaving_) {
        // end() destroys this object, so nothing of it may be touched before returning.
        end();
        return 0;
    }
    if (isPaused()) {
        // No step runs, but the controls hear the player.
        vf::Stage::instance().deliverInput();
        return 0;
    }
    // Both counts are unsigned; the test keeps the difference from wrapping round once played_ has
    // reached the length.
    const uint64_t left = tape_.frames > played_ ? tape_.frames - played_ : 0;
    // With due 2 at speed 4 this asks for 8 steps, or 5 if only 5 frames remain. A negative due
    // counts as 0.
    return int(std::min<uint64_t>(uint64_t(std::max(due, 0)) * uint64_t(speed_), left));
}

void WatchSession::beforeStep() {
    if (isPaused()) return;
    vf::Stage& stage = vf::Stage::instance();
    // played_ counts finished steps, so the first step delivers the events of frame 1.
    const uint64_t frame = played_ + 1;
    // Relies on the events being in frame order: nextEvent_ only moves forward, and each event is
    // consumed once. FocusGained is passed over without any action.
    for (; nextEvent_ < tape_.events.size() && tape_.events[nextEvent_].frame <= frame; ++nextEvent_) {
        const TapeEvent& e = tape_.events[nextEvent_];
        if (e.kind == TapeEvent::Kind::Input) {
            stage.queueReplayedInput(e.input);
        } else if (e.kind == TapeEvent::Kind::ClockSkip) {
            vf::Clock::advance(e.seconds);
        } else if (e.kind == TapeEvent::Kind::FocusLost) {
            stage.events().releaseHeldInput();
            vf::NotificationCenter::instance().post("applicationWillResignActive");
        }
    }
}

void WatchSession::afterStep() {
    if (leaving_) return;
    ++played_;
    carryControls();
    if (played_ % kTapeChecksumEvery == 0) {
        while (nextCheck_ < tape_.checksums.size() && tape_.checksums[nextCheck_].first < played_) ++nextCheck_;
        // At frame 120, entries before 120 have been skipped and only one for exactly 120 is
        // compared; with no such entry the frame goes unchecked. A matched entry stays in place
        // until the next check skips it.
        if (nextCheck_ < tape_.checksums.size() && tape_.checksums[nextCheck_].first == played_ &&
            tape_.checksums[nextCheck_].second != computeStateHash()) {
            vf::logWarn("the replay differs from its tape at frame %llu: it stops there", (unsigned long long)played_);
            stopped_ = true;
        }
    }
    if (played_ >= tape_.frames) over_ = true;
    if (stopped_ || over_) showState();
}

void WatchSession::end() {
    // From here active() returns null, while the members stay usable until self goes out of scope.
    std::unique_ptr<WatchSession> self = std::move(current); // freed at the end of this call
    vf::Stage& stage = vf::Stage::instance();
    // The stage was given a plain pointer, so it is cleared before the last reference held here is
    // dropped.
    stage.screens().setWatchControls(nullptr);
    if (controls_) controls_->removeFromParent(true);
    controls_ = nullptr;
    // A round of the replay still in flight ends with the scene, unsaved: the folder goes.
    vf::KeyValueStore& store = vf::KeyValueStore::shared();
    store.close();
    // With an error code the removal does not throw; a folder that cannot be deleted is left
    // behind and the restoring goes on.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    watching::setWatching(false);
    stage.setLayoutShape(std::nullopt);
    // The player's clock moves on by the frames played at 60 a second, whatever the speed: 600
    // frames add 10 seconds. The tape's clock skips are not counted.
    vf::Clock::useVirtual(clockBefore_ + double(played_) * (1.0 / 60));
    vf::randomRestore(generatorBefore_);
    if (!playerDir_.empty()) {
        store.open(playerDir_);
        // Snapshot and language come after the player's folder is open again, so that they are
        // taken from the player's values and not the replay's.
        UserDataManager::getInstance()->takeSnapshot();
        language::applySavedChoice();
    }
    // With no player folder to return to, the program ends even if Home was asked for.
    if (afterwards_ == Afterwards::EndProgram || playerDir_.empty())
        stage.end();
    else
        stage.replaceScene(HomeScene::createScene());
}
