#pragma once
// The game's only door to the host's services. Everything is static and fire-and-forget: no
// result or callback comes back.
class DeviceHelper {
  public:
    DeviceHelper() = delete;

    // The argument makes no difference.
    static void ShowFullScreenAd(bool);
    static void ShowLeaderBoard();
    static void alertExit();
    // Seconds; a desktop controller rumbles, a phone's browser vibrates.
    static void DoVibrate(float seconds);

    // The host offers nothing for these; they do nothing.
    static void hintRateApp() {}
    static void postHighScore(int) {}
    static void postDistance(int) {}
    static void hintDailyReward(int) {}
    static void doShare() {}
    static void showBannerAd() {}
    static void hideBannerAd() {}
};
