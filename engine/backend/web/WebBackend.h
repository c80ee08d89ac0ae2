#pragma once
// The browser program: a canvas, the fixed-step frame loop on the page's animation frames,
// input, sound through the browser and the saved values in the browser's storage. The page
// (web/) and this backend's JavaScript side (WebLibrary.js) do the browser's half.
#include <functional>
#include <string>

namespace vf {

class Application;

struct WebOptions {
    // Called before every step of the game (a demo pilot looks and presses here).
    std::function<void()> beforeStep;
    // Called for every press of a pointer or key by the person at the page, before the press
    // reaches the game.
    std::function<void()> onPlayerPress;
    // Answers the game's leaderboard request (the game's own records panel); unset, the
    // request is only logged.
    std::function<void()> showLeaderboard;
    // Called with every scene right after it entered.
    std::function<void()> onSceneEntered;
    // As the desktop's (DesktopOptions): how many steps to run of those due (a watch paused or
    // played faster), after every step, a lost focus, the game's clock caught up with the real
    // one after a hidden spell, and whether a replay is on show (its clock is the tape's).
    std::function<int(int due)> stepsToRun;
    std::function<void()> afterStep;
    std::function<void()> onFocusLost;
    std::function<void(double seconds)> onClockCaughtUp;
    std::function<bool()> replaying;
};

// Launches the game and hands the frame loop to the browser: returns false when the game
// cannot start, otherwise never returns to the caller (the page keeps running the frames).
// `app` and whatever `options` refers to must live for the rest of the program.
bool runWeb(Application& app, const WebOptions& options);

// The canvas pixel size the game draws at now (the last one the page reported).
struct WebCanvas {
    int width = 0, height = 0;
};
WebCanvas webCanvasSize();

} // namespace vf
