#include "engine/backend/sdl/DesktopSession.h"

#include "engine/backend/sdl/DesktopHost.h"
#include "engine/backend/sdl/DesktopSelfTest.h"
#include "engine/backend/sdl/DesktopWindowSize.h"
#include "engine/backend/sdl/ScreenshotNotice.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlScreenshot.h"
#include "engine/backend/sdl/SdlStartupLoader.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/assets/Texture.h"
#include "engine/core/Application.h"
#include "engine/core/Stage.h"
#include "engine/services/Audio.h"
#include "engine/services/Clock.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Language.h"
#include "engine/services/Log.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/StopSignals.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace vf {

namespace {

std::string joinPath(const std::string& dir, const char* name) {
    if (dir.empty() || dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

void passPreferredLocales() {
    std::vector<std::string> names;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        for (SDL_Locale* l = locales; l->language; ++l)
            names.push_back(l->country ? std::string(l->language) + "_" + l->country
                                       : std::string(l->language));
        SDL_free(locales);
    }
    setSystemLocales(std::move(names));
}

} // namespace

DesktopSession::DesktopSession(Application& app, const DesktopOptions& options)
    : app_(app), options_(options) {}

DesktopSession::~DesktopSession() {
    if (WindowDisplay::current() == this) WindowDisplay::install(nullptr);
}

bool DesktopSession::isFullscreen() const {
    return window_ && window_->isFullscreen();
}

void DesktopSession::setFullscreen(bool on) {
    if (!window_) return;
    window_->setFullscreen(on);
    if (options_.onFullscreenChanged) options_.onFullscreenChanged(on);
}

bool DesktopSession::canChooseVsync() const {
    return window_ && window_->canChooseVsync();
}

bool DesktopSession::hasVsync() const {
    return window_ && window_->hasVsync();
}

void DesktopSession::setVsync(bool on) {
    if (!window_ || !window_->canChooseVsync() || on == window_->hasVsync()) return;
    window_->setVsync(on);
    // The rhythm is the display's again, or the game's own sleeps.
    pacer_ = FramePacer(displayPeriod(), window_->hasVsync());
    logInfo("desktop: vsync %s", window_->hasVsync() ? "on" : "off");
}

int DesktopSession::run() {
    StopSignals signals;
    if (!start()) {
        finish();
        return 1;
    }
    loop();
    return finish() ? 0 : 1;
}

DesktopSize DesktopSession::initialWindowSize() const {
    // The window fits whatever it is given into the display (SdlWindow::create).
    if (options_.window) return *options_.window;
    if (auto remembered = readRememberedSize(dataDir_)) return *remembered;
    SDL_Rect usable{0, 0, 768, 1136};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    return fitPortrait({usable.w, usable.h});
}

bool DesktopSession::start() {
    dataDir_ = options_.dataDir;
    if (dataDir_.empty()) dataDir_ = KeyValueStore::shared().directory();
    if (dataDir_.empty()) dataDir_ = desktopDataDirectory();

    // The game's time moves by its steps (loop()), from the real time now: a round played here
    // reads the clock as its replay will.
    Clock::useVirtual(Clock::realNow());
    passPreferredLocales();

    const bool selftest = DesktopSelfTest::enabledByEnvironment();
    // The sound device opens after the first frame (startLateServices); until then the game
    // talks to the silent device, and what it set up is handed over.
    Audio::instance().setDevice(nullptr);

    if (!options_.frameLog.empty()) {
        std::string error;
        if (!frameLog_.open(options_.frameLog, error)) {
            logError("cannot write the frame log %s: %s", options_.frameLog.c_str(), error.c_str());
            return false;
        }
    }
    const std::string title = options_.title.empty() ? "Vantaflux" : options_.title;
    window_ = SdlWindow::create(title, initialWindowSize(), options_.fullscreen, options_.renderer);
    if (!window_) return false;
    if (!options_.vsync && window_->canChooseVsync()) window_->setVsync(false);
    renderer_ = std::make_unique<SdlRenderer>(window_->renderer());
    updateGeometry();
    input_.setPointerNews([] {
        const KeyFocus* focus = Stage::instance().events().keyFocus();
        return focus && focus->isShowing();
    });

    const bool dialogs = !selftest && !DesktopHost::dialogsDisabledByEnvironment();
    host_ = std::make_shared<DesktopHost>(options_.showLeaderboard, options_.askToLeave, dialogs);
    host_->install();
    WindowDisplay::install(this);

    const DesktopSize points = window_->pointSize();
    logInfo("desktop: window %dx%d (%dx%d pixels), %s renderer%s (%s)", points.width, points.height,
            pixels_.width, pixels_.height, window_->rendererName(),
            window_->hasVsync() ? " with vsync" : "", window_->rendererReason().c_str());

    // The launch's disk writes wait until its first frame is up (releasing them in render()).
    KeyValueStore::shared().holdFlushes();
    if (!app_.applicationDidFinishLaunching()) {
        logError("the game could not start");
        return false;
    }
    launched_ = true;
    const Stage& stage = Stage::instance();
    if (options_.title.empty() && stage.hasView() && !stage.getViewTitle().empty())
        window_->setTitle(stage.getViewTitle());
    if (selftest) selftest_ = std::make_unique<DesktopSelfTest>(Clock::realNow());
    return true;
}

void DesktopSession::startLateServices() {
    lateServicesStarted_ = true;
    KeyValueStore::shared().releaseFlushes();
    // Decoded and converted on the loader's worker while the first screen is up.
    preparePicturesAhead(app_.laterPictures());
    // Controllers found now arrive as device-added events, like ones plugged in later.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        logInfo("no game controllers: %s", SDL_GetError());
    if (options_.noSound) {
        logInfo("sound is off (--no-sound)");
        return;
    }
    Audio::instance().setDevice(SdlAudioDevice::open());
}

double DesktopSession::prepareAhead() {
    // A few milliseconds of the time left before the next frame; the splash gives plenty.
    constexpr double kBudget = 0.004;
    // Real time: the game's clock moves only by its steps.
    const double begin = Clock::realNow();
    while (const std::optional<std::string> name = nextPreparedPicture()) {
        if (const Ref<Texture> texture = TextureCache::instance().get(*name)) renderer_->prepare(*texture);
        if (Clock::realNow() - begin >= kBudget) break;
    }
    return Clock::realNow() - begin;
}

double DesktopSession::displayPeriod() const {
    SDL_DisplayMode mode{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_->window()));
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate >= 24 && mode.refresh_rate <= 300)
        return 1.0 / mode.refresh_rate;
    return kStep;
}

void DesktopSession::loop() {
    Stage& stage = Stage::instance();
    pacer_ = FramePacer(displayPeriod(), window_->hasVsync());
    logInfo("desktop: frames every %.2f ms%s", pacer_.period() * 1e3,
            window_->hasVsync() ? ", as the display's vsync gives them" : ", paced by the game");
    double frameBegan = Clock::realNow();
    while (true) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            handle(event);
        if (const int signal = StopSignals::pending()) {
            logInfo("stopping on signal %d", signal);
            return;
        }
        if (quit_ || stage.isEnding()) return;
        if (selftest_) selftest_->tick(Clock::realNow(), *window_);
        if (minimized_) {
            pacer_.restart();
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }

        FrameTimes times;
        const double begin = Clock::realNow();
        times.interval = begin - frameBegan;
        frameBegan = begin;
        const FramePacer::Frame frame = pacer_.beginFrame(begin);
        times.steps = options_.stepsToRun ? std::max(0, options_.stepsToRun(frame.steps)) : frame.steps;
        for (int i = 0; i < times.steps; ++i) {
            // The input waiting now is delivered by this step: this frame shows it.
            if (inputSince_ >= 0 && pictureOwedSince_ < 0) pictureOwedSince_ = inputSince_;
            inputSince_ = -1;
            if (options_.beforeStep) options_.beforeStep();
            Clock::advance(kStep);
            stage.frame(float(kStep));
            if (options_.afterStep) options_.afterStep();
            if (stage.isEnding()) return;
        }
        times.update = Clock::realNow() - begin;
        // A stopped stage shows its last step, not a blend that would rock to and fro.
        render(stage.isAnimating() && times.steps == frame.steps ? frame.blend : 1, times);
        if (!window_->hasVsync()) {
            // Nothing waits for the display: sleep until the next frame is due.
            const double before = Clock::realNow();
            const double rest = pacer_.nextFrameDue() - before;
            if (rest > 0) std::this_thread::sleep_for(std::chrono::duration<double>(std::min(rest, 0.1)));
            times.wait = Clock::realNow() - before;
        }
        if (frameLog_.isOpen()) frameLog_.add(times);
    }
}

void DesktopSession::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        quit_ = true;
        return;
    case SDL_WINDOWEVENT:
        if (event.window.windowID == window_->id()) handleWindowEvent(event.window);
        return;
    case SDL_CONTROLLERDEVICEADDED:
        host_->controllerAdded(event.cdevice.which);
        return;
    case SDL_CONTROLLERDEVICEREMOVED:
        host_->controllerRemoved(event.cdevice.which);
        break; // the game hears of it too: its buttons are let go and a round pauses
    case SDL_MOUSEBUTTONDOWN:
    case SDL_FINGERDOWN:
    case SDL_KEYDOWN:
    case SDL_CONTROLLERBUTTONDOWN:
        if (options_.onPlayerPress) options_.onPlayerPress();
        noteInputArrived();
        break;
    case SDL_MOUSEMOTION:
    case SDL_FINGERMOTION:
        noteInputArrived();
        break;
    default:
        break;
    }
    switch (input_.handle(event)) {
    case SdlInput::Command::ToggleFullscreen:
        setFullscreen(!window_->isFullscreen());
        break;
    case SdlInput::Command::Screenshot:
        screenshotPending_ = true;
        break;
    case SdlInput::Command::AskToLeave:
        host_->alertExit();
        break;
    case SdlInput::Command::None:
        break;
    }
}

void DesktopSession::noteInputArrived() {
    // Input before the first frame waits for the start-up, which is not what a player feels later.
    if (inputSince_ < 0 && lateServicesStarted_) inputSince_ = Clock::realNow();
}

void DesktopSession::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        window_->noteResize();
        updateGeometry();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        enterBackground();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        enterForeground();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (options_.onFocusLost) options_.onFocusLost();
        input_.cancelAll();
        if (options_.replaying && options_.replaying()) break;
        // Keys held now would never see their release.
        Stage::instance().events().releaseHeldInput();
        NotificationCenter::instance().post("applicationWillResignActive");
        break;
    case SDL_WINDOWEVENT_CLOSE:
        quit_ = true;
        break;
    default:
        break;
    }
}

void DesktopSession::enterBackground() {
    if (minimized_) return;
    minimized_ = true;
    input_.cancelAll();
    if (!options_.replaying || !options_.replaying()) Stage::instance().events().releaseHeldInput();
    app_.applicationDidEnterBackground();
}

void DesktopSession::enterForeground() {
    if (!minimized_ || window_->isMinimized()) return;
    minimized_ = false;
    // No step ran while the window was away: the game's clock catches up with the real one
    // (the calendar's day turns), between two steps, where a replay can do the same.
    const bool replaying = options_.replaying && options_.replaying();
    if (const double behind = Clock::realNow() - Clock::now(); behind > kStep && !replaying) {
        Clock::advance(behind);
        if (options_.onClockCaughtUp) options_.onClockCaughtUp(behind);
    }
    app_.applicationWillEnterForeground();
    pacer_.restart();
}

void DesktopSession::updateGeometry() {
    const DesktopSize pixels = window_->pixelSize();
    input_.setWindowGeometry(window_->pointSize(), pixels);
    if (pixels == pixels_ || pixels.width <= 0 || pixels.height <= 0) return;
    pixels_ = pixels;
    // A new game area for the new shape; the screen on show is drawn whole inside it.
    Stage::instance().setFrameSize({float(pixels.width), float(pixels.height)});
}

void DesktopSession::applyCursor() {
    const bool hidden = Stage::instance().isCursorHidden();
    if (hidden == cursorHidden_) return;
    cursorHidden_ = hidden;
    SDL_ShowCursor(hidden ? SDL_DISABLE : SDL_ENABLE);
}

void DesktopSession::render(float blend, FrameTimes& times) {
    window_->settleOnScreen();
    applyCursor();
    updateGeometry();
    const double listBegins = Clock::realNow();
    Stage::instance().render(list_, blend);
    const double now = Clock::realNow();
    times.drawList = now - listBegins;
    if (!screenshotPending_) notice_.draw(list_, now); // a picture shows the game alone
    renderer_->draw(list_);
    // SDL may only queue the drawing until the present; flushed here, the frame log's draw is
    // the drawing and its present the hand-over alone.
    SDL_RenderFlush(window_->renderer());
    if (screenshotPending_) {
        screenshotPending_ = false;
        const std::string path = nextScreenshotPath(dataDir_);
        const SDL_Rect area = SdlRenderer::gameAreaPixels(); // the game, not the bars
        if (path.empty())
            logWarn("screenshot: no data folder");
        else if (saveScreenshot(window_->renderer(), path, &area))
            notice_.show(now);
    }
    if (selftest_ && selftest_->takeCaptureDue())
        saveScreenshot(window_->renderer(), joinPath(dataDir_, DesktopSelfTest::kPictureName));
    const double presentBegins = Clock::realNow();
    times.draw = presentBegins - now;
    SDL_RenderPresent(window_->renderer());
    const double shown = Clock::realNow();
    times.present = shown - presentBegins;
    if (pictureOwedSince_ >= 0) {
        times.inputToPicture = shown - pictureOwedSince_;
        pictureOwedSince_ = -1;
    }
    if (!lateServicesStarted_) {
        if (options_.onFirstFrameShown) options_.onFirstFrameShown();
        startLateServices();
        pacer_.restart(); // starting them was not the game's time
    } else {
        times.prepare = prepareAhead();
    }
}

bool DesktopSession::finish() {
    if (frameLog_.isOpen()) {
        const double period = pacer_.period();
        logInfo("frame log %s, the display's frame %.2f ms:", options_.frameLog.c_str(), period * 1e3);
        const std::string text = FrameLog::describe(frameLog_.summary(period));
        for (size_t from = 0, to; from < text.size(); from = to + 1) {
            to = text.find('\n', from);
            if (to == std::string::npos) to = text.size();
            logInfo("%s", text.substr(from, to - from).c_str());
        }
        frameLog_.finish(period);
    }
    // Every way out comes here: the game settles what is in flight (a round ends as its END
    // GAME would) while its scenes exist, and the flush below writes it.
    if (launched_) app_.applicationWillTerminate();
    // Only a windowed size that fits the display is kept: never a fullscreen one.
    if (window_ && !dataDir_.empty())
        if (auto size = window_->sizeToRemember(); size && !rememberSize(dataDir_, *size))
            logWarn("cannot remember the window size in %s", dataDir_.c_str());
    KeyValueStore& store = KeyValueStore::shared();
    // A store without a usable folder said so when it opened; anything else must be written.
    // A write still held from the launch (no frame was shown) goes now, and only once.
    const bool released = store.releaseFlushes();
    const bool saved = store.isMemoryOnly() || (released && store.flush());
    // The scenes go now, while the services their destructors talk to still exist; left to
    // static destruction they would outlive them.
    Stage::instance().reset();
    if (WindowDisplay::current() == this) WindowDisplay::install(nullptr);
    Audio::instance().setDevice(nullptr);
    host_.reset();
    notice_.release();
    renderer_.reset();
    window_.reset();
    Clock::useReal();
    return saved;
}

} // namespace vf
