#pragma once
// The program's window and its renderer: portrait, resizable, high-DPI aware; the renderer as
// RendererChoice picks it. The window opens wholly on its display's
// usable area, frame included, and is never smaller than kMinWindowSize. Fullscreen is SDL's
// desktop-sized mode; on a desktop without a window manager (where that mode is only a
// request nobody grants) the window itself is moved and sized to cover the display.
#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/core/Geometry.h"

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

namespace vf {

class SdlWindow {
  public:
    // Null (one log line) when the window or every renderer fails. Size in screen points.
    static std::unique_ptr<SdlWindow> create(const std::string& title, DesktopSize size,
                                             bool fullscreen, RendererPreference renderer);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    Uint32 id() const { return SDL_GetWindowID(window_); }

    // Screen points (what mouse events use) and drawable pixels (what the renderer fills).
    DesktopSize pointSize() const;
    DesktopSize pixelSize() const;
    // The last windowed size, kept while fullscreen or maximised.
    DesktopSize windowedSize() const { return windowed_; }
    // The windowed size when it fits the usable area of the display the window is on: the
    // only size worth remembering for the next launch.
    std::optional<DesktopSize> sizeToRemember() const;
    // Called on every resize event.
    void noteResize();
    // Called every frame: once the window manager has told the frame's size, which may take a
    // few frames after the window shows, the window is fitted on screen again, frame and all.
    void settleOnScreen();

    bool isFullscreen() const;
    void toggleFullscreen();
    void setFullscreen(bool on);
    bool isMinimized() const;
    void setTitle(const std::string& title);

    const char* rendererName() const { return info_.name; }
    // Why that renderer (for the start-up line).
    const std::string& rendererReason() const { return rendererReason_; }
    // Whether a present waits for the display (SDL's software renderer claims it, never does).
    bool hasVsync() const {
        return (info_.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info_.flags & SDL_RENDERER_SOFTWARE) == 0;
    }

  private:
    struct Created {};

  public:
    explicit SdlWindow(Created) {}

    // A software renderer presenting through the window's surface never waits: no choice there.
    bool canChooseVsync() const { return (info_.flags & SDL_RENDERER_SOFTWARE) == 0; }
    void setVsync(bool on);

  private:
    // Without a window manager: the window itself covers the display, or goes back.
    void coverDisplay(bool on);
    // Shrinks and moves the shown window until it and its frame lie on the usable area.
    void keepOnScreen();
    SDL_Rect usableBounds() const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_RendererInfo info_{};
    std::string rendererReason_;
    DesktopSize windowed_;
    SDL_Point windowedAt_{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED};
    bool managed_ = true;   // a window manager grants fullscreen
    bool covering_ = false; // covering the display by hand
    int settleChecks_ = 0;  // frames left to wait for the frame's size; 0: settled
};

} // namespace vf
