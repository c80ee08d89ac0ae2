#include "game/data/HostMethods.h"

#include "engine/services/HostBridge.h"

extern "C" {

// A failed look-up leaves nothing to release and nothing to report: the call is fire and forget.
void JniShowChaPingAd() {
    vf::HostBridge::instance().call("JniShowChaPingAd", "()V");
}

void JniShowNotEnoughGold() {
    vf::HostBridge::instance().call("JniShowNotEnoughGold", "()V");
}

void JniAlertExit() {
    vf::HostBridge::instance().call("JniAlertExit", "()V");
}

void JniDoVibrate(float seconds) {
    vf::HostBridge::instance().call("JniDoVibrate", "(F)V", {double(seconds)});
}

void JniShowMoreApp() {
    vf::HostBridge::instance().call("JniShowMoreApp", "()V");
}

} // extern "C"
