#pragma once
// The replays of a game played in a window (the desktop's or the page's): every round recorded
// and filed on the shelf, and watching one in the game's own screens: from the records panel
// (a place's replay), the results (the last round's) or the command line. The frame loop calls
// the step hooks; the screens reach it through the watch hooks it installs.
#include "game/harness/RoundRecorder.h"
#include "game/harness/WatchSession.h"

#include <string>

namespace vf {
struct InputEvent;
}

class WindowReplays {
  public:
    explicit WindowReplays(std::string dataDir);
    ~WindowReplays();

    // Offers the shelf's replays on the records panel and the results (watching::install).
    void installHooks();
    // Watches `path` once the game is up, and ends the program when the player leaves it;
    // a replay that cannot be watched is said on screen (and in the log), and closing that
    // ends the program too.
    void watchAtStart(std::string path);
    // Watches `path` after the frame in which it was asked for (a button's press), so the
    // replay's first frame is a whole frame of its own; back home afterwards.
    void watchAfterThisFrame(std::string path);

    // ---- the frame loop ----
    int stepsToRun(int due);
    // False when a watch plays the step: a demo pilot must not act then.
    bool beforeStep();
    void afterStep();
    void onInput(const vf::InputEvent& event);
    void onFocusLost();
    void onClockSkip(double seconds);
    // True while a replay is on show.
    bool replaying() const;
    // Ctrl+Q or the host's leave question while a replay is on show: the watch ends instead.
    bool leaveWatch();
    // After the program's quit ended the round in flight.
    void finish();

  private:
    void watch(const std::string& path, WatchSession::Afterwards afterwards);

    std::string dataDir_;
    RoundRecorder recorder_;
    std::string watchAtStart_, watchNext_;
};
