/*
 * Answers the game's host requests inside a web page: a request either goes to the browser, goes
 * to the given callback or becomes a log line. installWebHost binds the host to the bridge.
 */
#include "engine/backend/web/WebHost.h"

#include "engine/services/Log.h"

#include <algorithm>
#include <cmath>
#include <memory>

extern "C" {
void vf_page_vibrate(int milliseconds);
}

namespace vf {

void WebHost::showFullScreenAd() {
    logInfo("full-screen advertisement: none in the browser");
}

void WebHost::showRecords() {
    if (showRecords_)
        showRecords_();
    else
        logInfo("leaderboard: nothing answers it on this page");
}

void WebHost::alertExit() {
    logInfo("exit dialog: a page leaves when its tab is closed");
}

void WebHost::vibrate(double seconds) {
    // NaN or infinity is dropped here, since neither has a usable integer value. What remains is
    // held to 0 to 10 seconds and sent as milliseconds: 0.25 gives 250, 60 gives 10000, -1 gives
    // 0.
    if (!std::isfinite(seconds)) return;
    vf_page_vibrate(int(std::lround(std::clamp(seconds, 0.0, 10.0) * 1000)));
}

void WebHost::showMoreApps() {
    logInfo("more apps: none in the browser");
}

void installWebHost(std::function<void()> showRecords) {
    // The page runs one session until its tab closes, so the host lives as long.
    static std::shared_ptr<WebHost> host;
    host = std::make_shared<WebHost>(std::move(showRecords));
    bindHostServices(HostBridge::instance(), host);
}

} // namespace vf
