#pragma once
// One run of the game in a window: start-up, the fixed-step frame loop and an orderly end.
#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/backend/sdl/ScreenshotNotice.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/core/DrawList.h"
#include "engine/services/FrameLog.h"
#include "engine/services/WindowDisplay.h"
#include "engine/time/FramePacer.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace vf {

class Application;
class DesktopHost;
class DesktopSelfTest;
class SdlRenderer;
class SdlWindow;

class DesktopSession : public WindowDisplay {
  public:
    static constexpr double kStep = FramePacer::kStep;

    DesktopSession(Application& app, const DesktopOptions& options);
    ~DesktopSession() override;
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // SDL's video must be initialised. The exit code.
    int run();

    // The window as the game may change it (the options board); F11 goes the same way.
    bool isFullscreen() const override;
    void setFullscreen(bool on) override;
    bool canChooseVsync() const override;
    bool hasVsync() const override;
    void setVsync(bool on) override;

  private:
    bool start();
    void loop();
    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    // A press or a move of the player's: its picture is owed (frame log).
    void noteInputArrived();
    void enterBackground();
    void enterForeground();
    void updateGeometry();
    // Draws the frame `blend` of the way from the step before the last to the last, and presents it.
    void render(float blend, FrameTimes& times);
    // The display's frame period as SDL tells it (1/60 s when it does not).
    double displayPeriod() const;
    // Shows or hides the mouse cursor as the game asks.
    void applyCursor();
    // Sound and game controllers: started once the first frame is on screen.
    void startLateServices();
    // Makes textures of pictures prepared ahead for a few milliseconds; the time it took.
    double prepareAhead();
    bool finish();
    DesktopSize initialWindowSize() const;

    Application& app_;
    DesktopOptions options_;
    std::string dataDir_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::shared_ptr<DesktopHost> host_;
    std::unique_ptr<DesktopSelfTest> selftest_;
    SdlInput input_;
    DrawList list_;
    ScreenshotNotice notice_;
    DesktopSize pixels_;
    FramePacer pacer_;
    FrameLog frameLog_;
    double inputSince_ = -1;       // when the first input not yet delivered arrived
    double pictureOwedSince_ = -1; // input delivered: when it arrived, until its frame is shown
    bool launched_ = false;
    bool quit_ = false;
    bool minimized_ = false;
    bool screenshotPending_ = false;
    bool lateServicesStarted_ = false;
    bool cursorHidden_ = false;
};

} // namespace vf
