#pragma once
// The services a platform's host offers the game, one named method each. A backend implements
// this and hands it to bindHostServices(), which answers the game's host calls (looked up by
// name and signature in HostBridge) with these methods. The call names are the host's own and
// live only here (HostCalls), so neither a backend nor the game spells them twice.
#include "engine/services/HostBridge.h"

#include <memory>

namespace vf {

class HostServices {
  public:
    virtual ~HostServices() = default;
    virtual void showFullScreenAd() = 0;
    // The leaderboard: the game's own records panel on every platform so far.
    virtual void showRecords() = 0;
    // Ask the player whether to leave the application.
    virtual void alertExit() = 0;
    virtual void vibrate(double seconds) = 0;
    virtual void showMoreApps() = 0;
};

// The host's name and signature for each service.
struct HostCall {
    const char* name;
    const char* signature;
};
namespace HostCalls {
inline constexpr HostCall kShowFullScreenAd{"JniShowChaPingAd", "()V"};
// The host names its leaderboard after a coin tip; the name is the host's, not ours.
inline constexpr HostCall kShowRecords{"JniShowNotEnoughGold", "()V"};
inline constexpr HostCall kAlertExit{"JniAlertExit", "()V"};
inline constexpr HostCall kVibrate{"JniDoVibrate", "(F)V"};
inline constexpr HostCall kShowMoreApps{"JniShowMoreApp", "()V"};
} // namespace HostCalls

// Registers every host call in the bridge, each answered by its method of `services`. The
// bridge holds the services weakly: once they are gone a call only logs that nothing answers.
void bindHostServices(HostBridge& bridge, std::weak_ptr<HostServices> services);

} // namespace vf
