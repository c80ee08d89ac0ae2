/*
 * Answers what the game asks of its host on a desktop: advertisements and further apps only leave
 * a log line, the exit question and the leaderboard go to the callbacks given at construction, and
 * vibration goes to the open controllers. controllers_ holds the open SDL handles;
 * controllerAdded() and controllerRemoved() keep it in step with what is plugged in.
 */
#include "engine/backend/sdl/DesktopHost.h"

#include "engine/services/HostBridge.h"
#include "engine/services/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace vf {

DesktopHost::DesktopHost(std::function<void()> showLeaderboard, std::function<void()> askToLeave,
                         bool dialogs)
    : showLeaderboard_(std::move(showLeaderboard)), askToLeave_(std::move(askToLeave)),
      dialogs_(dialogs) {}

// The handles belong to SDL's controller subsystem, so this must run before that is shut down.
DesktopHost::~DesktopHost() {
    for (SDL_GameController* c : controllers_)
        SDL_GameControllerClose(c);
}

bool DesktopHost::dialogsDisabledByEnvironment() {
    const char* v = std::getenv("VANTAFLUX_NO_DIALOGS");
    // Unset, empty and exactly "0" leave dialogs on; other values, even "false", turn them off.
    return v && *v && std::strcmp(v, "0") != 0;
}

void DesktopHost::install() {
    // weak_from_this() is empty until a shared_ptr owns the object, so this cannot be called from
    // the constructor.
    bindHostServices(HostBridge::instance(), weak_from_this());
}

void DesktopHost::showFullScreenAd() {
    logInfo("full-screen advertisement: none on the desktop");
}

void DesktopHost::showMoreApps() {
    logInfo("more apps: none on the desktop");
}

void DesktopHost::alertExit() {
    if (!dialogs_) {
        logInfo("exit dialog: dialogs are off, staying");
        return;
    }
    // Drawn by the game inside the window: nothing blocks the loop, and its Leave ends the
    // stage, which ends the session the way closing the window does.
    if (askToLeave_)
        askToLeave_();
    else
        logInfo("exit dialog: nothing answers it on this desktop, staying");
}

void DesktopHost::showRecords() {
    // Drawn by the game inside the window, with or without dialogs: nothing blocks the loop.
    if (showLeaderboard_)
        showLeaderboard_();
    else
        logInfo("leaderboard: nothing answers it on this desktop");
}

void DesktopHost::vibrate(double seconds) {
    if (controllers_.empty()) return;
    // std::clamp would let NaN through to the rounding. Infinity is dropped here too, not cut to
    // 10 seconds.
    if (!std::isfinite(seconds)) return;
    // Limited to 0..10 seconds, then to milliseconds: 0.25 gives 250, 60 gives 10000.
    const auto ms = Uint32(std::lround(std::clamp(seconds, 0.0, 10.0) * 1000));
    for (SDL_GameController* c : controllers_)
        SDL_GameControllerRumble(c, 0xC000, 0xFFFF, ms);
}

void DesktopHost::controllerAdded(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // A device index is just a place in SDL's current list, while the instance id stays with the
    // controller as long as it is connected. Comparing ids keeps a controller announced twice from
    // being opened and stored twice.
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* c : controllers_)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == instance) return;
    if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) {
        controllers_.push_back(c);
        logInfo("game controller: %s", SDL_GameControllerName(c));
    }
}

// Takes the instance id, not a device index. An id that was never opened here, such as a plain
// joystick's, is ignored.
void DesktopHost::controllerRemoved(SDL_JoystickID instance) {
    auto it = std::find_if(controllers_.begin(), controllers_.end(), [&](SDL_GameController* c) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == instance;
    });
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(*it);
    controllers_.erase(it);
}

} // namespace vf
