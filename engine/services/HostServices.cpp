/*
 * Ties each host call's name and signature to one HostServices method by registering a small
 * function in the bridge. Each function locks its weak pointer anew on every call, so the services
 * cannot be destroyed while their method runs.
 */
#include "engine/services/HostServices.h"

#include "engine/services/Log.h"

#include <vector>

namespace vf {

void bindHostServices(HostBridge& bridge, std::weak_ptr<HostServices> services) {
    const auto bind = [&bridge, services](HostCall call, auto action) {
        bridge.registerMethod(call.name, call.signature,
                              [services, name = call.name, action](const std::vector<double>& a) {
                                  if (auto host = services.lock())
                                      action(*host, a);
                                  else
                                      logWarn("%s: the host has closed", name);
                              });
    };
    bind(HostCalls::kShowFullScreenAd, [](HostServices& h, const auto&) { h.showFullScreenAd(); });
    bind(HostCalls::kShowRecords, [](HostServices& h, const auto&) { h.showRecords(); });
    bind(HostCalls::kAlertExit, [](HostServices& h, const auto&) { h.alertExit(); });
    bind(HostCalls::kVibrate, [](HostServices& h, const std::vector<double>& a) {
        // A call without arguments becomes a vibration of 0 seconds instead of a read past the end
        // of the list.
        h.vibrate(a.empty() ? 0 : a[0]);
    });
    bind(HostCalls::kShowMoreApps, [](HostServices& h, const auto&) { h.showMoreApps(); });
}

} // namespace vf
