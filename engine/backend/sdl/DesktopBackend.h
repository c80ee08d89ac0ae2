#pragma once
// The desktop program: a window, the fixed-step frame loop, input, sound and host services.
// This header does not include SDL, so the program's entry point can stay SDL-free.
#include <functional>
#include <optional>
#include <string>

namespace vf {

class Application;

struct DesktopSize {
    int width = 0, height = 0;
    bool operator==(const DesktopSize&) const = default;
};

// auto: OpenGL on a real GPU, the game's own software renderer where OpenGL is itself a software
// rasteriser; the others force one.
enum class RendererPreference { Auto, OpenGl, Software };

struct DesktopOptions {
    // Window size in screen points; unset: the size remembered from last time, else a portrait
    // window that fits the screen.
    std::optional<DesktopSize> window;
    bool fullscreen = false;
    // Whether presents wait for the display, where the renderer lets them choose.
    bool vsync = true;
    bool noSound = false;
    RendererPreference renderer = RendererPreference::Auto;
    // Each frame's times and a summary at the end go to this file (FrameLog.h); empty: none.
    std::string frameLog;
    // Where "window.txt" (the remembered size) and F12 screenshots go. Empty: the store's
    // folder when it is open, else desktopDataDirectory().
    std::string dataDir;
    // Empty: the title the game gave its view, else "Vantaflux".
    std::string title;
    // Answers the game's leaderboard request (the game's own records panel); unset, the
    // request is only logged.
    std::function<void()> showLeaderboard;
    // Answers the game's exit confirmation and Ctrl+Q (the game's own leave question, whose
    // Leave ends the stage); unset, the request is only logged and the game stays.
    std::function<void()> askToLeave;
    // Called before every step of the game (a demo pilot looks and presses here).
    std::function<void()> beforeStep;
    // How many of the steps due to run now (a watched replay paused runs none, one played faster
    // runs more); unset, all of them. Frames that run other than the steps due are drawn at the
    // last step, not blended.
    std::function<int(int due)> stepsToRun;
    // Called after every step of the game (a recorder looks here).
    std::function<void()> afterStep;
    // Called when the window loses the focus, before the game hears of it (its held keys let
    // go, a round pauses).
    std::function<void()> onFocusLost;
    // Called when the game's clock, which moves by steps, jumped ahead by these seconds to the
    // real time after a while without steps (a minimised window).
    std::function<void(double)> onClockCaughtUp;
    // True while the game plays a replay: the window's focus and a minimised spell reach none of
    // it (its held keys stay, no round pauses) and its clock does not catch up.
    std::function<bool()> replaying;
    // Called for every press of a mouse button, finger, key or controller button by the person
    // at the window, before the press reaches the game.
    std::function<void()> onPlayerPress;
    // Called when the window goes fullscreen or back, by F11 or Alt+Enter or by the game
    // (WindowDisplay), with the state asked for: the owner remembers it for the next launch.
    std::function<void(bool)> onFullscreenChanged;
    // Called once, right after the first frame is on screen (start-up measurements).
    std::function<void()> onFirstFrameShown;
};

// Runs the application in a window until it is closed, the game ends itself (the player's
// Leave), or SIGINT / SIGTERM / SIGHUP arrives; every way ends the same: the application's
// applicationWillTerminate (the round in flight settled), the store flushed, 0 returned (1 when
// the flush failed). 1 (after one line suggesting --headless) when there is no display, when the
// one named cannot be reached (a driver that shows nothing is taken only when SDL_VIDEODRIVER
// names it), or when the window or the game cannot start.
//
// Environment: VANTAFLUX_NO_DIALOGS=1 makes every dialog answer its default at once;
// VANTAFLUX_SELFTEST=1 drives a short scripted session (a click and the Back key after ~1 s,
// "selftest.png" of the window in the data folder after ~2 s, closing after ~3 s).
int runDesktop(Application& app, const DesktopOptions& options);

// A video driver that draws into memory only (SDL's fallbacks when no display answers).
bool videoDriverShowsNothing(const char* driver);

// SDL's preference path for the program ($XDG_DATA_HOME/vantaflux/, usually
// ~/.local/share/vantaflux/), created if missing; empty when there is none.
std::string desktopDataDirectory();

} // namespace vf
