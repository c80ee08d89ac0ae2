/*
 * Registers the browser's answers to the game's host calls on the shared HostBridge. Each handler
 * is stored under a method name and a signature, and receives its arguments as a list of doubles.
 * The leaderboard callback is moved into its handler, so it lives as long as that handler does.
 */
#include "engine/backend/web/WebHost.h"

#include "engine/services/HostBridge.h"
#include "engine/services/Log.h"

#include <algorithm>
#include <cmath>
#include <vector>

extern "C" {
void vf_page_vibrate(int milliseconds);
}

namespace vf {

void installWebHost(std::function<void()> showLeaderboard) {
    HostBridge& bridge = HostBridge::instance();
    bridge.registerMethod("JniShowChaPingAd", "()V", [](const std::vector<double>&) {
        logInfo("full-screen advertisement: none in the browser");
    });
    bridge.registerMethod("JniShowNotEnoughGold", "()V",
                          [show = std::move(showLeaderboard)](const std::vector<double>&) {
                              if (show)
                                  show();
                              else
                                  logInfo("leaderboard: nothing answers it on this page");
                          });
    bridge.registerMethod("JniAlertExit", "()V", [](const std::vector<double>&) {
        logInfo("exit dialog: a page leaves when its tab is closed");
    });
    bridge.registerMethod("JniDoVibrate", "(F)V", [](const std::vector<double>& a) {
        const double seconds = a.empty() ? 0 : a[0];
        // NaN would pass through the clamp below and has no meaningful integer value.
        if (!std::isfinite(seconds)) return;
        // Seconds to milliseconds, held to 0..10 s: 0.05 gives 50, -1 gives 0, 15 gives 10000.
        vf_page_vibrate(int(std::lround(std::clamp(seconds, 0.0, 10.0) * 1000)));
    });
    bridge.registerMethod("JniShowMoreApp", "()V", [](const std::vector<double>&) {
        logInfo("more apps: none in the browser");
    });
}

} // namespace vf
