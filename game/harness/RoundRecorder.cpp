/*
 * Builds one tape per round and hands its text to the shelf. afterFrame() drives the work: start()
 * opens tape_ while a scene with a loading screen is pending, the input and window hooks append
 * events to it, and file() writes it out once the results scene is up. An empty tape_ means
 * nothing is being recorded, and each hook then returns at once. All frames on a tape count from
 * startFrame_, so events and checksums share one scale.
 */
#include "game/harness/RoundRecorder.h"

#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/services/Clock.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Language.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "game/app/GameVersion.h"
#include "game/data/RoundRecords.h"
#include "game/data/UserDataManager.h"
#include "game/data/WatchHooks.h"
#include "game/harness/ReplayShelf.h"
#include "game/harness/StateHash.h"
#include "game/play/GameEndScene.h"
#include "game/play/LoadingScene.h"

#include <sstream>
#include <utility>

namespace {

// Looks at the direct children alone; a loading screen nested deeper does not start a tape.
bool holdsLoadingScreen(const vf::Scene* scene) {
    if (!scene) return false;
    for (const auto& child : scene->getChildren())
        if (dynamic_cast<const LoadingScene*>(child.get())) return true;
    return false;
}

} // namespace

void putBackRoundStart(const Tape& tape) {
    vf::KeyValueStore& store = vf::KeyValueStore::shared();
    // Empties the store first, because a key that the tape does not name would otherwise survive
    // into the replay and change its state hash.
    for (const auto& [key, value] : store.entries()) store.remove(key);
    for (const auto& [key, value] : tape.saved) store.setText(key, value);
    UserDataManager::getInstance()->takeSnapshot();
    if (!tape.midRun) return;
    vf::Clock::useVirtual(tape.midRun->clock);
    vf::randomRestore(tape.midRun->generator);
}

RoundRecorder::RoundRecorder(std::string dataDir) : dataDir_(std::move(dataDir)) {}

uint64_t RoundRecorder::roundFrame() const { return vf::Stage::instance().getFrameCount() - startFrame_; }

void RoundRecorder::onInput(const vf::InputEvent& event) {
    if (!tape_) return;
    TapeEvent e;
    e.frame = roundFrame();
    e.input = event;
    tape_->events.push_back(e);
    checkBound();
}

void RoundRecorder::onFocusLost() {
    if (!tape_) return;
    TapeEvent e;
    // This comes between two frames, so it is booked on the frame about to run, hence the added
    // one.
    e.frame = roundFrame() + 1;
    e.kind = TapeEvent::Kind::FocusLost;
    tape_->events.push_back(e);
    checkBound();
}

void RoundRecorder::onClockSkip(double seconds) {
    // Written as a negation so that a NaN is turned away together with zero and negative jumps;
    // Tape::read() refuses a skip that is not above zero.
    if (!tape_ || !(seconds > 0)) return;
    TapeEvent e;
    e.frame = roundFrame() + 1;
    e.kind = TapeEvent::Kind::ClockSkip;
    e.seconds = std::min(seconds, kMaxClockSkip);
    tape_->events.push_back(e);
    checkBound();
}

// May empty tape_, so a caller has to test it again before touching the tape, as afterFrame()
// does.
void RoundRecorder::checkBound() {
    if (fitsReplay(*tape_)) return;
    vf::logInfo("the round is too long for a replay: it keeps none");
    tape_.reset();
}

void RoundRecorder::afterFrame() {
    // A replay on show is no round of the player's.
    if (watching::isWatching()) {
        tape_.reset();
        return;
    }
    vf::Stage& stage = vf::Stage::instance();
    rounds_.observe(stage.screens());
    if (holdsLoadingScreen(stage.getPendingScene())) start();
    if (!tape_) return;
    const uint64_t frame = roundFrame();
    framesRecorded_ = frame;
    // start() makes the current frame number 0, which gets no checksum: Tape::read() expects the
    // first one at kTapeChecksumEvery.
    if (frame > 0 && frame % kTapeChecksumEvery == 0) {
        tape_->checksums.emplace_back(frame, computeStateHash());
        checkBound();
        if (!tape_) return;
    }
    // A fight layer must have appeared since start(); without that test a results scene still on
    // show from the round before would file the new tape at once.
    if (rounds_.roundsStarted() > roundsAtStart_ && stage.screens().find<GameEndScene>()) file();
}

void RoundRecorder::start() {
    vf::Stage& stage = vf::Stage::instance();
    // A clock past what a replay's clock can start at would replay another day.
    if (vf::Clock::now() > double(vf::kLatestVirtualStart)) {
        tape_.reset();
        return;
    }
    Tape t;
    t.programVersion = gameVersion();
    t.clockStart = vf::Clock::now();
    t.midRun = Tape::MidRun{vf::Clock::now(), vf::randomState()};
    t.windowWidth = int(stage.getFrameSize().width);
    t.windowHeight = int(stage.getFrameSize().height);
    t.chinese = vf::deviceLanguageIsChinese();
    t.round = true;
    t.fighter = 0; // the saved choice, which the saved values hold
    t.saved = vf::KeyValueStore::shared().entries();
    tape_ = std::move(t);
    startFrame_ = stage.getFrameCount();
    framesRecorded_ = 0;
    roundsAtStart_ = rounds_.roundsStarted();
}

void RoundRecorder::file() {
    Tape tape = std::move(*tape_);
    // A moved-from optional still holds a value, so it is emptied by hand to stop the recording.
    tape_.reset();
    // A data folder that took no save takes no replay either.
    if (vf::KeyValueStore::shared().cannotSave() || rounds_.rounds().empty()) return;
    // Uses the count afterFrame() last saw: a later one could pass a checksum that was not taken,
    // and Tape::read() would refuse the end record.
    tape.frames = framesRecorded_;
    std::ostringstream text;
    tape.write(text);
    lastFiled_ = text.str();
    const RoundReport& round = rounds_.rounds().back();
    std::string error;
    if (!ReplayShelf(dataDir_).fileRound(lastFiled_, int(round.points), int(round.distance), RoundRecords::load(),
                                         error))
        vf::logWarn("%s", error.c_str());
}

void RoundRecorder::finish() {
    if (tape_ && rounds_.roundsStarted() > roundsAtStart_) file();
    tape_.reset();
}
