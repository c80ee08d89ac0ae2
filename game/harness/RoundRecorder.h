#pragma once
// Records each round as it is played, in a window or headless, and files its replay on the
// shelf when its results are up: a tape that starts at the frame the round's loading screen
// enters (the clock, the generator and the saved values in memory as they were then) and ends
// at its results. Recording is appending: the input as the stage delivers it, and every
// kTapeChecksumEvery frames of the round the state's checksum.
#include "game/harness/RoundWatcher.h"
#include "game/harness/Tape.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vf {
struct InputEvent;
}

// For a tape that starts at a round (Tape::midRun), once the launch and the round's loading
// screen asked for have done what they do: the saved values, the clock and the generator as
// the round's first frame found them.
void putBackRoundStart(const Tape& tape);

class RoundRecorder {
  public:
    // `dataDir`: the shelf's data folder.
    explicit RoundRecorder(std::string dataDir);

    // Stage::onInputDelivered.
    void onInput(const vf::InputEvent& event);
    // Between two frames: the window lost the focus, or the clock jumped ahead.
    void onFocusLost();
    void onClockSkip(double seconds);
    // After every frame (and once after the launch, for a run that starts straight into a
    // round): starts a round's tape when a loading screen is about to enter, checks the state,
    // and files the tape once the round's results are up.
    void afterFrame();
    // After the quit ended the round in flight: files it as far as it went (the scenes may be
    // gone by then).
    void finish();

    bool recording() const { return tape_.has_value(); }
    // The text of the last tape filed (empty before any), for a window's "watch the last round".
    const std::string& lastFiled() const { return lastFiled_; }

  private:
    void start();
    void file();
    uint64_t roundFrame() const;
    // The tape's events and checksums are within the bound of a replay; past it the round
    // keeps none.
    void checkBound();

    std::string dataDir_;
    RoundWatcher rounds_{false};
    std::optional<Tape> tape_;
    uint64_t startFrame_ = 0;
    uint64_t framesRecorded_ = 0; // the round's frames as the last afterFrame() saw them
    uint64_t roundsAtStart_ = 0;
    std::string lastFiled_;
};
