/*
 * Passes each request straight to its host function; the leaderboard's is JniShowNotEnoughGold,
 * whose host call is kShowRecords.
 */
#include "game/data/DeviceHelper.h"

#include "game/data/HostMethods.h"

void DeviceHelper::ShowFullScreenAd(bool) {
    JniShowChaPingAd();
}

void DeviceHelper::ShowLeaderBoard() {
    JniShowNotEnoughGold();
}

void DeviceHelper::alertExit() {
    JniAlertExit();
}

void DeviceHelper::DoVibrate(float seconds) {
    JniDoVibrate(seconds);
}
