#pragma once
// One run of the game in a window: start-up, the fixed-step frame loop and an orderly end.
#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/backend/sdl/ScreenshotNotice.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/core/DrawList.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace vf {

class Application;
class DesktopHost;
class DesktopSelfTest;
class SdlRenderer;
class SdlWindow;

class DesktopSession {
  public:
    static constexpr double kStep = 1.0 / 60;
    static constexpr int kMaxStepsPerFrame = 4;

    DesktopSession(Application& app, const DesktopOptions& options);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // SDL's video must be initialised. The exit code.
    int run();

  private:
    bool start();
    void loop();
    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void enterBackground();
    void enterForeground();
    void updateGeometry();
    void render();
    // Shows or hides the mouse cursor as the game asks.
    void applyCursor();
    // Sound and game controllers: started once the first frame is on screen.
    void startLateServices();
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
    double last_ = 0;
    bool launched_ = false;
    bool quit_ = false;
    bool minimized_ = false;
    bool redraw_ = true;
    bool screenshotPending_ = false;
    bool lateServicesStarted_ = false;
    bool cursorHidden_ = false;
};

} // namespace vf
