#pragma once
// One function per static method of the host activity, with plain C linkage and the method's
// own name. Each looks the method up by name and signature and does nothing when the host
// lacks it.
extern "C" {
void JniShowChaPingAd();
void JniShowNotEnoughGold();
void JniAlertExit();
void JniDoVibrate(float seconds);
void JniShowMoreApp();
}
