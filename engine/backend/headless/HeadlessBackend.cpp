/*
 * Drives the process-wide stage, clock and audio without a window, one fixed step at a time.
 * Construction takes over the clock and the audio device and destruction hands them back, so two
 * of these alive at once would disturb each other. The input methods only queue events on the
 * stage, and nothing reacts until a later stepFrame. Pictures are drawn from the stage's current
 * state and move no time.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/backend/headless/Image.h"
#include "engine/backend/headless/SoftwareRenderer.h"
#include "engine/core/Application.h"
#include "engine/core/DrawList.h"
#include "engine/core/Stage.h"
#include "engine/services/Audio.h"
#include "engine/services/Clock.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace vf {

HeadlessBackend::HeadlessBackend(Size windowPixels, double clockStart)
    : window_(windowPixels), audio_(std::make_shared<RecordingAudioDevice>()) {
    Stage::instance().setFrameSize(windowPixels);
    Clock::useVirtual(clockStart);
    Audio::instance().setDevice(audio_);
}

HeadlessBackend::~HeadlessBackend() {
    // Another device may have been installed since; only this backend's own is taken out.
    if (&Audio::instance().device() == audio_.get()) Audio::instance().setDevice(nullptr);
    Clock::useReal();
}

bool HeadlessBackend::launch(Application& app) {
    // Stored before the call, so application() already answers while the game is launching. The
    // application is borrowed and must outlive its use here.
    app_ = &app;
    return app.applicationDidFinishLaunching();
}

void HeadlessBackend::stepFrame() {
    // The clock moves first, so code run by the stage's frame reads the time at the end of that
    // step.
    Clock::advance(kFrameSeconds);
    ++frames_;
    Stage::instance().frame(float(kFrameSeconds));
}

int HeadlessBackend::run(double seconds, const std::function<bool()>& perFrame) {
    // A hair below a whole frame counts as that frame (1.5 * 60 may be 89.99999).
    // The count is held to what an int returns, so no number of seconds (1e300, infinity)
    // overflows the conversion; NaN runs nothing.
    const double wanted = seconds > 0 ? std::ceil(seconds / kFrameSeconds - 1e-6) : 0;
    const long n = long(std::min(wanted, double(INT_MAX)));
    Stage& stage = Stage::instance();
    int done = 0;
    for (long i = 0; i < n; ++i) {
        stepFrame();
        ++done;
        // The frame just run is already counted when either check stops the loop, and `perFrame`
        // is not called for a frame in which the stage is ending.
        if (stage.isEnding()) break;
        if (perFrame && !perFrame()) break;
    }
    return done;
}

void HeadlessBackend::enterBackground() {
    // The loop stops before the game is told, and in enterForeground the game is told before the
    // loop starts again. Before launch there is no application, and only the stage is switched.
    Stage::instance().stopAnimation();
    if (app_) app_->applicationDidEnterBackground();
}

void HeadlessBackend::enterForeground() {
    if (app_) app_->applicationWillEnterForeground();
    Stage::instance().startAnimation();
}

namespace {
void queueTouch(InputEvent::Kind kind, int id, Vec2 p) {
    InputEvent e{};
    e.kind = kind;
    e.touchId = id;
    e.location = p;
    Stage::instance().queueInput(e);
}
void queueKey(InputEvent::Kind kind, KeyCode key) {
    InputEvent e{};
    e.kind = kind;
    e.key = key;
    Stage::instance().queueInput(e);
}
void queueValue(InputEvent::Kind kind, GamepadAxis axis, Vec2 p, float value) {
    InputEvent e{};
    e.kind = kind;
    e.axis = axis;
    e.location = p;
    e.value = value;
    Stage::instance().queueInput(e);
}
} // namespace

void HeadlessBackend::touchDown(int id, Vec2 p) {
    queueTouch(InputEvent::Kind::TouchBegan, id, p);
}
void HeadlessBackend::touchMove(int id, Vec2 p) {
    queueTouch(InputEvent::Kind::TouchMoved, id, p);
}
void HeadlessBackend::touchUp(int id, Vec2 p) {
    queueTouch(InputEvent::Kind::TouchEnded, id, p);
}
void HeadlessBackend::touchCancel(int id, Vec2 p) {
    queueTouch(InputEvent::Kind::TouchCancelled, id, p);
}
void HeadlessBackend::keyPress(KeyCode key) {
    queueKey(InputEvent::Kind::KeyPressed, key);
}
void HeadlessBackend::keyRelease(KeyCode key) {
    queueKey(InputEvent::Kind::KeyReleased, key);
}
void HeadlessBackend::stick(GamepadAxis axis, float value) {
    queueValue(InputEvent::Kind::AxisMoved, axis, {}, value);
}
void HeadlessBackend::wheel(Vec2 p, float dy) {
    // The axis is only a filler for the shared helper; the wheel's amount travels in `value` and
    // its point in `location`.
    queueValue(InputEvent::Kind::Wheel, GamepadAxis::LeftX, p, dy);
}
void HeadlessBackend::gamepadRemoved() {
    // Borrows the touch helper for its kind alone; the id 0 and the empty point carry nothing.
    queueTouch(InputEvent::Kind::GamepadRemoved, 0, {});
}

Image HeadlessBackend::renderImage() const {
    DrawList list;
    Stage::instance().render(list);
    SoftwareRenderer renderer;
    return renderer.render(list, Stage::instance());
}

bool HeadlessBackend::screenshot(const std::string& pngPath) const {
    return renderImage().writePng(pngPath);
}

} // namespace vf
