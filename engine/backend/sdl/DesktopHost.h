#pragma once
// The host services as a desktop provides them: the exit
// confirmation and the records panel by the caller's answers (the game's own leave question and
// records panel, drawn in the window), vibration as game-controller rumble, the advertisement
// and "more apps" as log lines. With dialogs off (VANTAFLUX_NO_DIALOGS=1, or the self test)
// every dialog answers its default at once: the exit confirmation stays.
#include "engine/services/HostServices.h"

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vf {

class DesktopHost : public HostServices, public std::enable_shared_from_this<DesktopHost> {
  public:
    DesktopHost(std::function<void()> showLeaderboard, std::function<void()> askToLeave,
                bool dialogs);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Answers the game's host calls; once this host is gone they only log that nothing answers.
    void install();

    // SDL_CONTROLLERDEVICEADDED / REMOVED.
    void controllerAdded(int deviceIndex);
    void controllerRemoved(SDL_JoystickID instance);
    size_t controllerCount() const { return controllers_.size(); }

    // The exit confirmation: the game's leave question (Back on home, Ctrl+Q), whose Leave ends
    // the stage; with dialogs off it answers Stay at once.
    void alertExit() override;
    void showRecords() override;
    // Rumble on every plugged-in controller that has it; nothing without one.
    void vibrate(double seconds) override;
    void showFullScreenAd() override;
    void showMoreApps() override;

    // True when VANTAFLUX_NO_DIALOGS is set to something other than "" or "0".
    static bool dialogsDisabledByEnvironment();

  private:
    std::function<void()> showLeaderboard_;
    std::function<void()> askToLeave_;
    bool dialogs_;
    std::vector<SDL_GameController*> controllers_;
};

} // namespace vf
