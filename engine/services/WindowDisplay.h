#pragma once
// What the window the game is shown in lets the game change while it runs. The desktop session
// installs its window here for as long as it runs; without one (a headless run, the browser
// page, which has its own full-screen button) there is nothing to change.
namespace vf {

class WindowDisplay {
  public:
    virtual ~WindowDisplay() = default;

    virtual bool isFullscreen() const = 0;
    // Takes effect at once; the window's owner hears of it as it does of F11.
    virtual void setFullscreen(bool on) = 0;
    // Whether presents can be made to wait for the display or not (a renderer presenting
    // through the window's own surface never waits).
    virtual bool canChooseVsync() const = 0;
    virtual bool hasVsync() const = 0;
    // Ignored where the choice is not available.
    virtual void setVsync(bool on) = 0;

    // Null when no window is shown.
    static WindowDisplay* current();
    // The session's window, or null when it goes.
    static void install(WindowDisplay* display);
};

} // namespace vf
