#pragma once
// Watching a round's replay in the game's own screens. The round plays again from its loading
// screen on the saved values it recorded, held in a folder of their own (the player's stay as
// they are, and nothing the replay does is saved), with the watch's controls over it
// (WatchLayer). It checks itself against the tape's checksums and stops at the first
// difference; a tape of another program version, or a file that is no round's replay, is
// refused.
//
// The frame loop drives it (the window's, or a test's): stepsFor() before the steps of a
// display frame (none while paused, more at 2x and 4x), beforeStep() and afterStep() around
// each one.
#include "engine/core/Ref.h"
#include "game/harness/Tape.h"

#include <cstdint>
#include <string>

class WatchLayer;

class WatchSession {
  public:
    enum class Refusal { None, Unreadable, OtherVersion };
    // What leaving does: back to the home screen, or the end of the program (--watch FILE).
    enum class Afterwards { Home, EndProgram };

    // Starts watching the replay in `path` over the running game, between two frames (its
    // first step is the replay's first frame); the refusal, with a line in `why`, when it cannot
    // be watched. The picture that says so on screen: refusalPicture().
    static Refusal begin(const std::string& path, Afterwards afterwards, std::string& why);
    static const char* refusalPicture(Refusal refusal);
    // The watch on show, or null.
    static WatchSession* active();

    int stepsFor(int due);
    void beforeStep();
    void afterStep();

    void togglePause();
    void setSpeed(int speed);
    // Leaves at the next stepsFor(): the player's saved values, clock and generator come back.
    void leave();
    // Leaves now (the program is quitting); the session is gone afterwards.
    void endNow() { end(); }

    bool isPaused() const { return paused_ || over_ || stopped_; }
    int speed() const { return speed_; }
    bool isOver() const { return over_; }
    // Stopped at a checksum that differs from the tape's.
    bool hasStopped() const { return stopped_; }
    uint64_t framesPlayed() const { return played_; }
    uint64_t framesInTape() const { return tape_.frames; }
    WatchLayer* controls() const { return controls_.get(); }

    ~WatchSession();

  private:
    WatchSession(Tape tape, Afterwards afterwards);
    bool start();
    void end();
    void showState();
    // Keeps the controls over whatever scene is up or coming.
    void carryControls();

    Tape tape_;
    Afterwards afterwards_;
    vf::Ref<WatchLayer> controls_;
    std::string folder_;     // the replay's saved values
    std::string playerDir_;  // the player's, opened again afterwards (empty: none was open)
    double clockBefore_ = 0;
    uint64_t generatorBefore_ = 0;
    size_t nextEvent_ = 0, nextCheck_ = 0;
    uint64_t played_ = 0;
    int speed_ = 1;
    bool paused_ = false, over_ = false, stopped_ = false, leaving_ = false;
};
