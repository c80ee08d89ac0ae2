#include "game/data/DeviceHelper.h"

#include "game/data/HostMethods.h"

void DeviceHelper::ShowFullScreenAd(bool) {
    JniShowChaPingAd();
}

// The host names its leaderboard method after a coin tip; the name is the host's, not ours.
void DeviceHelper::ShowLeaderBoard() {
    JniShowNotEnoughGold();
}

void DeviceHelper::alertExit() {
    JniAlertExit();
}
