#pragma once
// The host methods the game calls through HostBridge, as a desktop provides them: the exit
// confirmation as a message box, the leaderboard by the caller's answer (the game's records
// panel), vibration as game-controller rumble, the
// advertisement and "more apps" as log lines. With dialogs off (VANTAFLUX_NO_DIALOGS=1, or the
// self test) every dialog answers its default at once: the exit confirmation stays.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vf {

class DesktopHost : public std::enable_shared_from_this<DesktopHost> {
  public:
    DesktopHost(SDL_Window* parent, std::function<void()> showLeaderboard, bool dialogs);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Registers the methods; once this host is gone they only log that nothing answers.
    void install();

    // SDL_CONTROLLERDEVICEADDED / REMOVED.
    void controllerAdded(int deviceIndex);
    void controllerRemoved(SDL_JoystickID instance);
    size_t controllerCount() const { return controllers_.size(); }

    // The player chose to leave in the exit dialog (the store is already flushed).
    bool leaveRequested() const { return leave_; }
    // Something blocked the frame loop (a dialog): its clock should not catch up.
    bool takeStall() {
        bool s = stalled_;
        stalled_ = false;
        return s;
    }

    void alertExit();
    void showLeaderboard();
    void vibrate(double seconds);

    // True when VANTAFLUX_NO_DIALOGS is set to something other than "" or "0".
    static bool dialogsDisabledByEnvironment();

  private:
    SDL_Window* parent_;
    std::function<void()> showLeaderboard_;
    bool dialogs_;
    bool leave_ = false;
    bool stalled_ = false;
    std::vector<SDL_GameController*> controllers_;
};

} // namespace vf
