/*
 * Opens a window with its renderer, keeps it within the display's usable area and switches it in
 * and out of fullscreen. Creation fits the size, makes the renderer while the window is hidden,
 * shows it and fits it again with its frame; per-frame checks repeat that once the frame's size is
 * known. The last windowed size is shared state: fitting and resize events write it, while
 * fullscreen, minimised and maximised sizes are kept out, so that leaving fullscreen by hand and
 * remembering the size can rely on it.
 */
#include "engine/backend/sdl/SdlWindow.h"

#include "engine/assets/PictureHeader.h"
#include "engine/backend/sdl/DesktopWindowSize.h"
#include "engine/backend/sdl/RendererChoice.h"
#include "engine/backend/sdl/X11WindowManager.h"
#include "engine/services/Log.h"

#include <algorithm>

namespace vf {

namespace {

// The display's area free of panels and docks; empty when SDL cannot tell.
SDL_Rect usableBoundsOf(int display) {
    SDL_Rect r{0, 0, 0, 0};
    // The whole display stands in when the usable area is unknown; only if both calls fail is the
    // result empty.
    if (SDL_GetDisplayUsableBounds(display, &r) != 0 && SDL_GetDisplayBounds(display, &r) != 0)
        return {0, 0, 0, 0};
    return r;
}

} // namespace

std::unique_ptr<SdlWindow> SdlWindow::create(const std::string& title, DesktopSize size,
                                             bool fullscreen, RendererPreference renderer) {
    auto w = std::make_unique<SdlWindow>(Created{});
    const SDL_Rect usable = usableBoundsOf(0);
    const DesktopSize fitted = fitInto(size, {usable.w, usable.h});
    // Centred on the usable area rather than on the whole display, clear of panels.
    const int x = usable.w > 0 ? usable.x + (usable.w - fitted.width) / 2 : SDL_WINDOWPOS_CENTERED;
    // With a usable area from y 40, 1000 high, and a window 800 high, y is 40 + 200 / 2 = 140.
    const int y = usable.h > 0 ? usable.y + (usable.h - fitted.height) / 2 : SDL_WINDOWPOS_CENTERED;
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    w->window_ = SDL_CreateWindow(title.c_str(), x, y, fitted.width, fitted.height, flags);
    if (!w->window_) {
        logError("cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    w->windowed_ = fitted;
    ChosenRenderer chosen = createRenderer(w->window_, renderer);
    w->renderer_ = chosen.renderer;
    w->rendererReason_ = std::move(chosen.reason);
    // Returning drops w, whose destructor closes the window already opened.
    if (!w->renderer_) {
        logError("cannot draw into the window: %s", SDL_GetError());
        return nullptr;
    }
    // The smaller of the two limits applies to both sides: 8192 x 4096 gives 4096. A limit of 0
    // sets none.
    SDL_GetRendererInfo(w->renderer_, &w->info_);
    // Pictures this renderer cannot hold are refused from their headers.
    if (w->info_.max_texture_width > 0 && w->info_.max_texture_height > 0)
        limitPictureSide(std::min(w->info_.max_texture_width, w->info_.max_texture_height));
    SDL_ShowWindow(w->window_);
    // Has to be known before setFullscreen() below, which chooses its method by it.
    w->managed_ = hasFullscreenWindowManager(w->window_);
    // The frame around the window is known once it is shown.
    w->keepOnScreen();
    // Counted in calls of settleOnScreen(): about five seconds at 60 frames a second.
    w->settleChecks_ = 300;
    SDL_SetWindowMinimumSize(w->window_, kMinWindowSize.width, kMinWindowSize.height);
    // Comes last, so that the fitted size and position are already there to go back to.
    if (fullscreen) w->setFullscreen(true);
    return w;
}

// The renderer draws into the window, so it goes first. Either may be null after a failed
// create().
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
    // Without an answer from the renderer, a point is taken as a pixel.
    if (SDL_GetRendererOutputSize(renderer_, &s.width, &s.height) != 0) return pointSize();
    return s;
}

SDL_Rect SdlWindow::usableBounds() const {
    // SDL returns a negative index on failure; the first display is used then.
    return usableBoundsOf(std::max(0, SDL_GetWindowDisplayIndex(window_)));
}

void SdlWindow::keepOnScreen() {
    const SDL_Rect u = usableBounds();
    if (u.w <= 0 || u.h <= 0) return;
    int top = 0, left = 0, bottom = 0, right = 0; // stay 0 where the frame is unknown
    SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
    const DesktopSize now = pointSize();
    // The window's size excludes its frame, so the frame is taken off the room: 1040 high with
    // borders of 30 and 5 leaves 1005.
    const DesktopSize fitted = fitInto(now, {u.w - left - right, u.h - top - bottom});
    if (!(fitted == now)) SDL_SetWindowSize(window_, fitted.width, fitted.height);
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    // The position is that of the content, so the frame's left and top are added to the lower
    // bound. std::max keeps the upper bound from falling below the lower, which std::clamp
    // requires; a window too large for the area then sits at its top left. With an area 1040 high
    // from 0, borders of 30 and 5 and a height of 900, y stays within 30 to 135.
    const int nx =
        std::clamp(x, u.x + left, std::max(u.x + left, u.x + u.w - right - fitted.width));
    const int ny =
        std::clamp(y, u.y + top, std::max(u.y + top, u.y + u.h - bottom - fitted.height));
    if (nx != x || ny != y) SDL_SetWindowPosition(window_, nx, ny);
    windowed_ = fitted;
}

void SdlWindow::settleOnScreen() {
    if (settleChecks_ <= 0) return;
    --settleChecks_;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) {
        settleChecks_ = 0; // this platform never tells
        return;
    }
    // All zeros means the frame is not known yet, so the wait goes on. Fullscreen waits too, as
    // fitting would shrink the window; the count runs down in both cases.
    if (isFullscreen() || (top == 0 && left == 0 && bottom == 0 && right == 0)) return;
    // The fit happens once; after it the user may move the window partly off the screen.
    settleChecks_ = 0;
    keepOnScreen();
}

std::optional<DesktopSize> SdlWindow::sizeToRemember() const {
    if (windowed_.width <= 0 || windowed_.height <= 0) return std::nullopt;
    const SDL_Rect u = usableBounds();
    // When the usable area is unknown, the size is accepted unchecked.
    if (u.w > 0 && u.h > 0 && !fits(windowed_, {u.w, u.h})) return std::nullopt;
    return windowed_;
}

void SdlWindow::noteResize() {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    // These sizes are not the user's windowed size; storing one would lose the size to go back to.
    if (covering_ ||
        (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)))
        return;
    DesktopSize s = pointSize();
    if (s.width <= 0 || s.height <= 0) return;
    // A window manager keeps to the minimum size; without one, nothing else would.
    if (s.width < kMinWindowSize.width || s.height < kMinWindowSize.height) {
        // Each side is raised on its own: with a minimum of 300 x 400, 200 x 600 becomes 300 x
        // 600.
        s = {std::max(s.width, kMinWindowSize.width), std::max(s.height, kMinWindowSize.height)};
        SDL_SetWindowSize(window_, s.width, s.height);
    }
    windowed_ = s;
}

bool SdlWindow::isFullscreen() const {
    // SDL's flag knows nothing of a window that coverDisplay() has enlarged.
    return covering_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::toggleFullscreen() {
    setFullscreen(!isFullscreen());
}

void SdlWindow::setFullscreen(bool on) {
    // Also protects windowedAt_: a second request for fullscreen would overwrite it with the
    // covering position.
    if (on == isFullscreen()) return;
    if (on) SDL_GetWindowPosition(window_, &windowedAt_.x, &windowedAt_.y);
    if (!managed_) {
        coverDisplay(on);
        return;
    }
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        logWarn(on ? "cannot go fullscreen, staying in a window: %s"
                   : "cannot leave fullscreen: %s",
                SDL_GetError());
}

void SdlWindow::setVsync(bool on) {
    if (SDL_RenderSetVSync(renderer_, on ? 1 : 0) != 0)
        logWarn("cannot turn vsync %s: %s", on ? "on" : "off", SDL_GetError());
    // hasVsync() reads these flags, so they are fetched again even after a failure, to show what
    // the renderer really does.
    SDL_GetRendererInfo(renderer_, &info_);
}

void SdlWindow::coverDisplay(bool on) {
    if (!on) {
        covering_ = false;
        SDL_SetWindowBordered(window_, SDL_TRUE);
        // noteResize() left windowed_ alone while covering, so it still holds the size from
        // before.
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_, windowedAt_.x, windowedAt_.y);
        return;
    }
    SDL_Rect b;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &b) != 0) {
        logWarn("cannot go fullscreen, staying in a window: %s", SDL_GetError());
        return;
    }
    // Set only once the bounds are known, so a failure leaves the window counted as windowed, and
    // before the resize, so that noteResize() ignores the display's size.
    covering_ = true;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, b.x, b.y);
    SDL_SetWindowSize(window_, b.w, b.h);
}

bool SdlWindow::isMinimized() const {
    // A hidden window counts as minimised too.
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void SdlWindow::setTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

} // namespace vf
