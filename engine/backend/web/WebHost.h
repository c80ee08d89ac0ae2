#pragma once
// The host services as a page provides them: the records panel by the given callback (the
// game's own), vibration through the browser, the advertisement and "more apps" as log lines.
// A page cannot close its own tab, so the exit confirmation only logs: the player leaves by
// closing the tab, and the store was flushed when the game said so.
#include "engine/services/HostServices.h"

#include <functional>

namespace vf {

class WebHost : public HostServices {
  public:
    explicit WebHost(std::function<void()> showRecords) : showRecords_(std::move(showRecords)) {}
    void showFullScreenAd() override;
    void showRecords() override;
    void alertExit() override;
    void vibrate(double seconds) override;
    void showMoreApps() override;

  private:
    std::function<void()> showRecords_;
};

// Answers the game's host calls with a WebHost the page keeps for its lifetime.
void installWebHost(std::function<void()> showRecords);

} // namespace vf
