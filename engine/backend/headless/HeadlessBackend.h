#pragma once
// No window, virtual time, injected input, recorded audio and software screenshots: what
// tests, benchmarks, the autopilot and replays run on. The game cannot tell it from a window.
//
// Time moves only when the caller steps it: every frame is exactly 1/60 s of virtual clock
// and stage time. Input is given at design coordinates and reaches listeners at the start of
// the next frame, as a real backend delivers the events gathered between two frames.
#include "engine/core/Geometry.h"
#include "engine/core/SteppedSession.h"
#include "engine/input/Touch.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vf {

class Application;
class Image;
class RecordingAudioDevice;

class HeadlessBackend {
  public:
    static constexpr double kFrameSeconds = SteppedSession::kFrameSeconds;

    // Sets the stage's frame size (any size), switches the clock to virtual time starting at
    // `clockStart` (seconds since the epoch) and installs a recording audio device.
    HeadlessBackend(Size windowPixels, double clockStart);
    // Back to the real clock and the silent audio device.
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    // Calls the game's launch entry point; false when the game refuses to start.
    bool launch(Application& app);
    Application* application() const { return app_; }

    // One frame: the virtual clock moves 1/60 s, then the stage runs its frame.
    void stepFrame();
    // Runs whole frames until at least `seconds` have passed (1.5 s is 90 frames, 0.01 s is
    // one). Stops early after a frame in which the stage was asked to end or `perFrame`
    // returned false. Returns the number of frames run.
    int run(double seconds, const std::function<bool()>& perFrame = {});
    // Frames stepped by this backend, and the virtual seconds they make.
    uint64_t frames() const { return frames_; }
    double simSeconds() const { return double(frames_) * kFrameSeconds; }

    // The application going to the background and coming back: the frame loop stops and
    // starts and the game's entry points are called, as the desktop backend does.
    void enterBackground();
    void enterForeground();

    // ---- input at design coordinates, delivered at the start of the next frame ----
    void touchDown(int id, Vec2 p);
    void touchMove(int id, Vec2 p);
    void touchUp(int id, Vec2 p);
    void touchCancel(int id, Vec2 p);
    void keyPress(KeyCode key);
    void keyRelease(KeyCode key);
    // A controller's left stick (-1..1, y upwards), the mouse wheel at a point, a controller
    // unplugged.
    void stick(GamepadAxis axis, float value);
    void wheel(Vec2 p, float dy);
    void gamepadRemoved();

    RecordingAudioDevice& audio() { return *audio_; }
    Size windowSize() const { return window_; }

    // The current scene drawn at the window's pixel size.
    Image renderImage() const;
    // The same, written as a PNG; false (one log line) when it cannot be written.
    bool screenshot(const std::string& pngPath) const;

  private:
    Size window_;
    Application* app_ = nullptr;
    std::shared_ptr<RecordingAudioDevice> audio_;
    uint64_t frames_ = 0;
};

} // namespace vf
