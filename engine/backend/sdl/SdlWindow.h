#pragma once
// The program's window and its renderer: portrait, resizable, high-DPI aware; accelerated with
// vsync where possible, else the software renderer.
#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/core/Geometry.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace vf {

class SdlWindow {
  public:
    // Null (one log line) when the window or every renderer fails. Size in screen points.
    static std::unique_ptr<SdlWindow> create(const std::string& title, DesktopSize size,
                                             bool fullscreen);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    Uint32 id() const { return SDL_GetWindowID(window_); }

    // Screen points (what mouse events use) and drawable pixels (what the renderer fills).
    DesktopSize pointSize() const;
    DesktopSize pixelSize() const;
    // The windowed size, kept while fullscreen, for remembering.
    DesktopSize windowedSize() const { return windowed_; }
    // Called on every resize event.
    void noteResize();

    bool isFullscreen() const;
    void toggleFullscreen();
    bool isMinimized() const;
    void setTitle(const std::string& title);

    const char* rendererName() const { return info_.name; }
    bool hasVsync() const { return (info_.flags & SDL_RENDERER_PRESENTVSYNC) != 0; }

  private:
    struct Created {};

  public:
    explicit SdlWindow(Created) {}

  private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_RendererInfo info_{};
    DesktopSize windowed_;
};

} // namespace vf
