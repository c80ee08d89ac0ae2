#include "engine/backend/sdl/SdlWindow.h"

#include "engine/assets/PictureHeader.h"
#include "engine/services/Log.h"

#include <algorithm>

namespace vf {

std::unique_ptr<SdlWindow> SdlWindow::create(const std::string& title, DesktopSize size,
                                             bool fullscreen) {
    auto w = std::make_unique<SdlWindow>(Created{});
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  size.width, size.height, flags);
    if (!w->window_) {
        logError("cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    w->windowed_ = size;
    w->renderer_ =
        SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!w->renderer_) {
        logInfo("no accelerated renderer (%s); drawing in software", SDL_GetError());
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!w->renderer_) {
        logError("cannot draw into the window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_GetRendererInfo(w->renderer_, &w->info_);
    // Pictures this renderer cannot hold are refused from their headers.
    if (w->info_.max_texture_width > 0 && w->info_.max_texture_height > 0)
        limitPictureSide(std::min(w->info_.max_texture_width, w->info_.max_texture_height));
    if (fullscreen) SDL_SetWindowFullscreen(w->window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowWindow(w->window_);
    return w;
}

SdlWindow::~SdlWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

DesktopSize SdlWindow::pointSize() const {
    DesktopSize s;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

DesktopSize SdlWindow::pixelSize() const {
    DesktopSize s;
    if (SDL_GetRendererOutputSize(renderer_, &s.width, &s.height) != 0) return pointSize();
    return s;
}

void SdlWindow::noteResize() {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
    const DesktopSize s = pointSize();
    if (s.width > 0 && s.height > 0) windowed_ = s;
}

bool SdlWindow::isFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::toggleFullscreen() {
    if (SDL_SetWindowFullscreen(window_, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        logWarn("cannot switch fullscreen: %s", SDL_GetError());
}

bool SdlWindow::isMinimized() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void SdlWindow::setTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

} // namespace vf
