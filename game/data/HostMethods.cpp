#include "game/data/HostMethods.h"

#include "engine/services/HostServices.h"

namespace {
void callHost(vf::HostCall call, const std::vector<double>& args = {}) {
    vf::HostBridge::instance().call(call.name, call.signature, args);
}
} // namespace

extern "C" {

// A failed look-up leaves nothing to release and nothing to report: the call is fire and forget.
void JniShowChaPingAd() {
    callHost(vf::HostCalls::kShowFullScreenAd);
}

void JniShowNotEnoughGold() {
    callHost(vf::HostCalls::kShowRecords);
}

void JniAlertExit() {
    callHost(vf::HostCalls::kAlertExit);
}

void JniDoVibrate(float seconds) {
    callHost(vf::HostCalls::kVibrate, {double(seconds)});
}

void JniShowMoreApp() {
    callHost(vf::HostCalls::kShowMoreApps);
}

} // extern "C"
