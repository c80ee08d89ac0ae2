#include "engine/backend/web/WebBackend.h"

#include "engine/assets/FileSystem.h"
#include "engine/backend/web/WebAudioDevice.h"
#include "engine/backend/web/WebFileOps.h"
#include "engine/backend/web/WebHost.h"
#include "engine/backend/web/WebRenderer.h"
#include "engine/core/Application.h"
#include "engine/core/Stage.h"
#include "engine/input/KeyFocus.h"
#include "engine/services/Audio.h"
#include "engine/services/Clock.h"
#include "engine/services/FrameLog.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Log.h"
#include "engine/services/NotificationCenter.h"
#include "engine/time/FramePacer.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

extern "C" {
void vf_page_first_frame();
void vf_page_cursor(int hidden);
void vf_asset_wait(const char* path);
}

namespace vf {
namespace {

constexpr double kStep = FramePacer::kStep;
// The page's ?speed=N runs N steps of 1/60 s for every 1/60 s of the browser's time (a demo
// round to its end in a test); the game's own time per step is unchanged.
constexpr int kMaxSpeed = 16;

// One run of the game in the page. The browser calls tick() on every animation frame, and every
// one is drawn: the pacer says how many fixed steps are due and how far between the last two the
// frame shows the game. The page's event handlers call the exported functions below between two
// frames.
class WebSession {
  public:
    WebSession(Application& app, const WebOptions& options, int speed)
        : app_(app), options_(options), speed_(std::clamp(speed, 1, kMaxSpeed)) {}

    bool start() {
        // The game's clock moves by its steps, as the desktop's does, so a round replays exactly;
        // the frames are paced on the real clock.
        Clock::useVirtual(Clock::realNow());
        Audio::instance().setDevice(std::make_shared<WebAudioDevice>());
        KeyValueStore::shared().setFileOps(&WebFileOps::instance());
        installWebHost(options_.showLeaderboard);
        // The later screens' pictures arrive after the first frame: a screen opened before
        // its own are in sleeps until they are (the page shows that it is loading).
        FileSystem::instance().setArrivalWait([](const std::string& path) { vf_asset_wait(path.c_str()); });
        // The launch's writes wait until its first frame is up, as on the desktop.
        KeyValueStore::shared().holdFlushes();
        if (!app_.applicationDidFinishLaunching()) {
            logError("the game could not start");
            return false;
        }
        if (options_.onSceneEntered) {
            Stage::instance().onSceneEntered = [this](Scene*) { options_.onSceneEntered(); };
        }
        return true;
    }

    void tick() {
        const double began = emscripten_get_now();
        work();
        busyMs_ += emscripten_get_now() - began;
    }

    // Milliseconds spent in frames so far (the steps, the draw list and handing it to WebGL).
    double busyMs() const { return busyMs_; }

    // The page's frame-times key: on, the frames from now on are kept (in memory only) for
    // frameReport(); off, they are dropped.
    void setFrameTimes(bool on) {
        frameLog_ = on ? std::make_unique<FrameLog>() : nullptr;
        lastTimes_ = FrameTimes{};
    }

    // The last frame's times and the summary of those kept, as lines of text; empty when off.
    std::string frameReport() const {
        if (!frameLog_) return {};
        char line[200];
        std::snprintf(line, sizeof line,
                      "# last frame: steps %d update %.2f draw_list %.2f draw %.2f wait %.2f ms, a frame every %.2f ms\n",
                      lastTimes_.steps, lastTimes_.update * 1e3, lastTimes_.drawList * 1e3, lastTimes_.draw * 1e3,
                      lastTimes_.wait * 1e3, pacer_.period() * 1e3);
        return line + FrameLog::describe(frameLog_->summary(pacer_.period()));
    }

  private:
    void work() {
        Stage& stage = Stage::instance();
        FrameTimes times;
        const double begin = Clock::realNow();
        // The browser's own time between two frames: composing the page, and idle.
        if (frameEnded_ > 0) {
            times.interval = begin - frameBegan_;
            times.wait = std::max(0.0, begin - frameEnded_);
        }
        frameBegan_ = begin;
        const FramePacer::Frame frame = pacer_.beginFrame(begin);
        const int due = frame.steps * speed_;
        times.steps = options_.stepsToRun ? std::max(0, options_.stepsToRun(due)) : due;
        for (int i = 0; i < times.steps; ++i) {
            // The input waiting now is delivered by this step: this frame shows it.
            if (inputSince_ >= 0 && pictureOwedSince_ < 0) pictureOwedSince_ = inputSince_;
            inputSince_ = -1;
            if (options_.beforeStep) options_.beforeStep();
            Clock::advance(kStep);
            stage.frame(float(kStep));
            if (options_.afterStep) options_.afterStep();
        }
        const double listBegins = Clock::realNow();
        times.update = listBegins - begin;
        if (stage.isCursorHidden() != cursorHidden_) {
            cursorHidden_ = stage.isCursorHidden();
            vf_page_cursor(cursorHidden_ ? 1 : 0);
        }
        // A stopped stage shows its last step, not a blend that would rock to and fro; so does a
        // game run faster than the browser's time, whose frames lie many steps apart.
        stage.render(list_, stage.isAnimating() && speed_ == 1 ? frame.blend : 1);
        const double drawBegins = Clock::realNow();
        times.drawList = drawBegins - listBegins;
        renderer_.draw(list_, stage, canvas_.width, canvas_.height);
        frameEnded_ = Clock::realNow();
        times.draw = frameEnded_ - drawBegins;
        // The browser shows what was drawn when this callback returns.
        if (pictureOwedSince_ >= 0) {
            times.inputToPicture = frameEnded_ - pictureOwedSince_;
            pictureOwedSince_ = -1;
        }
        if (frameLog_) {
            frameLog_->add(times);
            lastTimes_ = times;
        }
        if (!firstFrameShown_) {
            firstFrameShown_ = true;
            KeyValueStore::shared().releaseFlushes();
            vf_page_first_frame();
            pacer_.restart(); // the start-up was not the game's time
        }
    }

    void noteInputArrived() {
        if (inputSince_ < 0 && firstFrameShown_) inputSince_ = Clock::realNow();
    }

  public:
    void resize(int width, int height) {
        if (width <= 0 || height <= 0) return;
        if (width == canvas_.width && height == canvas_.height) return;
        canvas_ = {width, height};
        Stage::instance().setFrameSize({float(width), float(height)});
    }

    // False when a press is refused: it began on a bar, and the page forgets that finger.
    bool pointer(int phase, int id, float x, float y) {
        static constexpr InputEvent::Kind kinds[] = {
            InputEvent::Kind::TouchBegan, InputEvent::Kind::TouchMoved,
            InputEvent::Kind::TouchEnded, InputEvent::Kind::TouchCancelled};
        if (phase < 0 || phase > 3) return false;
        // The bars take no presses; a drag begun in the game area is followed anywhere.
        if (phase == 0 && !Stage::instance().isInGameArea({x, y})) return false;
        if (phase == 0 && options_.onPlayerPress) options_.onPlayerPress();
        noteInputArrived();
        InputEvent e{};
        e.kind = kinds[phase];
        e.touchId = id;
        e.location = Stage::instance().pixelToDesign({x, y});
        Stage::instance().queueInput(e);
        return true;
    }

    // The mouse moved with no button down: news only while a key focus shows (the move takes
    // the highlight away).
    void pointerMoved(float x, float y) {
        Stage& stage = Stage::instance();
        const KeyFocus* focus = stage.events().keyFocus();
        if (!focus || !focus->isShowing()) return;
        InputEvent e{};
        e.kind = InputEvent::Kind::PointerMoved;
        e.location = stage.pixelToDesign({x, y});
        stage.queueInput(e);
    }

    // Lines of the mouse wheel over the game area (positive scrolls the content up).
    void wheel(float x, float y, float lines) {
        Stage& stage = Stage::instance();
        if (lines == 0 || !std::isfinite(lines) || !stage.isInGameArea({x, y})) return;
        InputEvent e{};
        e.kind = InputEvent::Kind::Wheel;
        e.location = stage.pixelToDesign({x, y});
        e.value = lines;
        stage.queueInput(e);
    }

    // The left stick of a controller: axis 0 is x (to the right), 1 is y (upwards).
    void stick(int axis, float value) {
        if ((axis != 0 && axis != 1) || !std::isfinite(value)) return;
        InputEvent e{};
        e.kind = InputEvent::Kind::AxisMoved;
        e.axis = axis == 0 ? GamepadAxis::LeftX : GamepadAxis::LeftY;
        e.value = std::clamp(value, -1.0f, 1.0f);
        Stage::instance().queueInput(e);
    }

    void gamepadRemoved() {
        InputEvent e{};
        e.kind = InputEvent::Kind::GamepadRemoved;
        Stage::instance().queueInput(e);
    }

    // The window lost the focus (the page has cancelled its fingers): keys held now would never
    // see their release, and the round pauses, as on the desktop.
    void focusLost() {
        if (options_.onFocusLost) options_.onFocusLost();
        // A replay's own input and pauses are the tape's.
        if (replaying()) return;
        Stage::instance().events().releaseHeldInput();
        NotificationCenter::instance().post("applicationWillResignActive");
    }

    void key(bool pressed, const std::string& name) {
        const KeyCode code = keyCode(name);
        if (code == KeyCode::Unknown) return;
        if (pressed && options_.onPlayerPress) options_.onPlayerPress();
        noteInputArrived();
        InputEvent e{};
        e.kind = pressed ? InputEvent::Kind::KeyPressed : InputEvent::Kind::KeyReleased;
        e.key = code;
        Stage::instance().queueInput(e);
    }

    // A hidden tab: the round pauses as on a lost focus and is written down (the tab may never
    // show again: closed or discarded), and the frame loop stops until the tab shows again (the
    // page also stops asking for frames).
    void setVisible(bool visible) {
        if (visible == visible_) return;
        visible_ = visible;
        if (!visible) {
            focusLost();
            app_.applicationDidEnterBackground();
            emscripten_pause_main_loop();
        } else {
            // No step ran while the tab was hidden: the game's clock catches up with the real
            // one (the calendar's day turns), between two steps, where a replay can do the same.
            if (const double behind = Clock::realNow() - Clock::now(); behind > kStep && !replaying()) {
                Clock::advance(behind);
                if (options_.onClockCaughtUp) options_.onClockCaughtUp(behind);
            }
            app_.applicationWillEnterForeground();
            pacer_.restart(); // the hidden time is not the game's
            frameEnded_ = 0;
            emscripten_resume_main_loop();
        }
    }

    // The page is going away (closed, reloaded, navigated from): a round in play ends as END GAME
    // would, as when a window closes, and what the game has not flushed yet is written now. The
    // browser may end the page before the storage confirms that write; the round was written
    // down when the tab was hidden (RoundCheckpoint), so the next launch credits it then.
    void leave() {
        KeyValueStore& store = KeyValueStore::shared();
        store.releaseFlushes();
        app_.applicationWillTerminate();
        if (store.isDirty()) store.flush();
    }

    WebCanvas canvas() const { return canvas_; }

    void setSpeed(int speed) { speed_ = std::clamp(speed, 1, kMaxSpeed); }

  private:
    bool replaying() const { return options_.replaying && options_.replaying(); }

    static KeyCode keyCode(const std::string& name) {
        // The page's names: the browser's key names (letters in lower case) and, for the
        // controller's buttons of the standard mapping, the engine's own.
        static const std::map<std::string, KeyCode> keys = {
            {"Escape", KeyCode::Back},          {"GoBack", KeyCode::Back},
            {"BrowserBack", KeyCode::Back},     {"Backspace", KeyCode::Backspace},
            {"ContextMenu", KeyCode::Menu},     {"Enter", KeyCode::Enter},
            {" ", KeyCode::Space},              {"ArrowUp", KeyCode::Up},
            {"ArrowDown", KeyCode::Down},       {"ArrowLeft", KeyCode::Left},
            {"ArrowRight", KeyCode::Right},     {"F11", KeyCode::F11},
            {"w", KeyCode::W},                  {"a", KeyCode::A},
            {"s", KeyCode::S},                  {"d", KeyCode::D},
            {"p", KeyCode::P},                  {"z", KeyCode::Z},
            {"x", KeyCode::X},                  {"c", KeyCode::C},
            {"1", KeyCode::Num1},               {"2", KeyCode::Num2},
            {"3", KeyCode::Num3},               {"Tab", KeyCode::Tab},
            {"Shift", KeyCode::Shift},          {"GamepadA", KeyCode::GamepadA},
            {"GamepadB", KeyCode::GamepadB},    {"GamepadX", KeyCode::GamepadX},
            {"GamepadY", KeyCode::GamepadY},    {"GamepadStart", KeyCode::GamepadStart},
            {"GamepadBack", KeyCode::GamepadBack}, {"GamepadUp", KeyCode::GamepadUp},
            {"GamepadDown", KeyCode::GamepadDown}, {"GamepadLeft", KeyCode::GamepadLeft},
            {"GamepadRight", KeyCode::GamepadRight},
        };
        auto it = keys.find(name);
        return it == keys.end() ? KeyCode::Unknown : it->second;
    }

    Application& app_;
    WebOptions options_;
    int speed_ = 1;
    WebRenderer renderer_;
    DrawList list_;
    WebCanvas canvas_{768, 1136};
    // The browser's animation frames follow the display: the pacer finds its period.
    FramePacer pacer_{kStep, true};
    std::unique_ptr<FrameLog> frameLog_; // only while the page shows the frame times
    FrameTimes lastTimes_;
    double frameBegan_ = 0, frameEnded_ = 0;
    double inputSince_ = -1, pictureOwedSince_ = -1;
    bool visible_ = true;
    bool firstFrameShown_ = false;
    bool cursorHidden_ = false;
    double busyMs_ = 0;
};

WebSession* g_session = nullptr;

void tickSession(void*) {
    if (g_session) g_session->tick();
}

} // namespace

bool runWeb(Application& app, const WebOptions& options) {
    static std::unique_ptr<WebSession> session;
    const int speed = EM_ASM_INT({ return Module.vfSpeed ? Module.vfSpeed() : 1; });
    session = std::make_unique<WebSession>(app, options, speed);
    const int width = EM_ASM_INT({ return Module.vfCanvasWidth(); });
    const int height = EM_ASM_INT({ return Module.vfCanvasHeight(); });
    session->resize(width, height);
    if (!session->start()) return false;
    g_session = session.get();
    // The browser's animation frames drive the loop from here on; this call does not return.
    emscripten_set_main_loop_arg(&tickSession, nullptr, 0, 1);
    return true;
}

WebCanvas webCanvasSize() { return g_session ? g_session->canvas() : WebCanvas{}; }

} // namespace vf

// ---- called by the page (WebLibrary.js and web/page.js) ----
extern "C" {

EMSCRIPTEN_KEEPALIVE void vf_web_resize(int width, int height) {
    if (vf::g_session) vf::g_session->resize(width, height);
}

EMSCRIPTEN_KEEPALIVE int vf_web_pointer(int phase, int id, float x, float y) {
    return vf::g_session && vf::g_session->pointer(phase, id, x, y) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void vf_web_pointer_moved(float x, float y) {
    if (vf::g_session) vf::g_session->pointerMoved(x, y);
}

EMSCRIPTEN_KEEPALIVE void vf_web_wheel(float x, float y, float lines) {
    if (vf::g_session) vf::g_session->wheel(x, y, lines);
}

EMSCRIPTEN_KEEPALIVE void vf_web_stick(int axis, float value) {
    if (vf::g_session) vf::g_session->stick(axis, value);
}

EMSCRIPTEN_KEEPALIVE void vf_web_gamepad_removed() {
    if (vf::g_session) vf::g_session->gamepadRemoved();
}

EMSCRIPTEN_KEEPALIVE void vf_web_focus_lost() {
    if (vf::g_session) vf::g_session->focusLost();
}

// A touch screen turned sideways (1) or upright again (0): a round asks for it upright.
EMSCRIPTEN_KEEPALIVE void vf_web_turned(int sideways) {
    if (vf::g_session)
        vf::NotificationCenter::instance().post(sideways ? "window_turned_sideways" : "window_turned_upright");
}

EMSCRIPTEN_KEEPALIVE void vf_web_key(int pressed, const char* name) {
    if (vf::g_session) vf::g_session->key(pressed != 0, name);
}

EMSCRIPTEN_KEEPALIVE void vf_web_visible(int visible) {
    if (vf::g_session) vf::g_session->setVisible(visible != 0);
}

// The page's ?speed=N, changed while the game runs (a test's round to its end).
EMSCRIPTEN_KEEPALIVE void vf_web_speed(int speed) {
    if (vf::g_session) vf::g_session->setSpeed(speed);
}

EMSCRIPTEN_KEEPALIVE double vf_web_busy_ms() { return vf::g_session ? vf::g_session->busyMs() : 0; }

EMSCRIPTEN_KEEPALIVE void vf_web_frame_times(int on) {
    if (vf::g_session) vf::g_session->setFrameTimes(on != 0);
}

// Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* vf_web_frame_report() {
    static std::string report;
    report = vf::g_session ? vf::g_session->frameReport() : std::string();
    return report.c_str();
}

EMSCRIPTEN_KEEPALIVE void vf_web_leave() {
    if (vf::g_session) vf::g_session->leave();
}
}
